#pragma once
// Floating-point numbers to and from text in the "C" locale's notation, as std::to_chars and
// std::from_chars do. Standard libraries without their floating-point overloads (libc++ 13, the
// WebAssembly toolchain's) get the same results from the C library instead.

#include <optional>
#include <string>
#include <string_view>

namespace ef {

// The shortest text that reads back as exactly `value` ("0.1", "1e+20", "-3.25").
std::string shortestText(float value);

// The double that the whole of `text` spells ("-12.5e3"), or nothing when the text is not such a number
// or its value lies beyond a double's range.
std::optional<double> parseDouble(std::string_view text);
// The same for a float: the float nearest the number the text spells.
std::optional<float> parseFloat(std::string_view text);

}  // namespace ef
