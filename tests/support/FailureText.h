#pragma once
// What a test compares of a result: an empty string for success, else the error's one line. Lets a
// table of cases expect "" and a message alike.

#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace eftest {

template <class T>
std::string failureOf(const ef::Result<T>& result) {
    return result ? std::string() : result.error().line();
}

// Whether a message is one line a terminal shows as it is: no control character (a newline, an escape,
// a NUL) in it. Fuzz targets check every refusal with it.
inline bool isOnePrintableLine(std::string_view message) {
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

}  // namespace eftest
