#pragma once
// What a test compares of a result: an empty string for success, else the error's one line. Lets a
// table of cases expect "" and a message alike.

#include <string>

#include "platform/core/Result.h"

namespace eftest {

template <class T>
std::string failureOf(const ef::Result<T>& result) {
    return result ? std::string() : result.error().line();
}

}  // namespace eftest
