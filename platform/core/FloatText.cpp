#include "platform/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <version>

namespace ef {

namespace {

#if defined(__cpp_lib_to_chars)

std::string shortest(float value) {
    char buffer[32];  // holds any float's shortest text ("-1.17549435e-38" is among the longest)
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

template <class Number>
std::optional<Number> parse(std::string_view text) {
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

#else

// The fewest significant digits that read back as the same float: a float needs at most 9.
std::string shortest(float value) {
    constexpr int kMostDigits = 9;
    char buffer[32];
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

float readNumber(const char* text, char** end, float) {
    return std::strtof(text, end);
}
double readNumber(const char* text, char** end, double) {
    return std::strtod(text, end);
}

template <class Number>
std::optional<Number> parse(std::string_view text) {
    // strtod also reads leading white space, a plus sign and hexadecimal numbers; from_chars does not.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+' ||
        text.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    const std::string copy(text);  // strtod reads up to a terminating zero
    char* end = nullptr;
    errno = 0;
    const Number value = readNumber(copy.c_str(), &end, Number{});
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

#endif

}  // namespace

std::string shortestText(float value) {
    return shortest(value);
}

std::optional<double> parseDouble(std::string_view text) {
    return parse<double>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parse<float>(text);
}

}  // namespace ef
