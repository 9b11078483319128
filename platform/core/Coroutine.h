#pragma once
// The library types of C++20 coroutines, as ef::co::coroutine_handle and the two awaitables: the standard
// library's <coroutine> where it has one; otherwise the same types from <experimental/coroutine>, which is
// all that libc++ 13 (the WebAssembly toolchain's) has, and which clang 14 still builds coroutines on.

#if __has_include(<coroutine>)
#include <coroutine>

namespace ef::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace ef::co

#else
#include <experimental/coroutine>

// Clang warns at every coroutine of this file that the experimental traits are going away; in this library
// they are the only ones.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"

namespace ef::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace ef::co

#endif
