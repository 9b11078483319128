#pragma once
// ef::bitCast: the bits of one trivially copyable value read as another type of the same size, as
// std::bit_cast, which libc++ 13 (the WebAssembly toolchain's) lacks; the compilers' builtin does the same.

#include <bit>
#include <type_traits>

namespace ef {

template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bitCast needs types of the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace ef
