#pragma once
// What a load or a save returns: a value, or one error naming the file, the place in it and what was
// expected there. Nothing throws out of the scene loader.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

#include "platform/core/PrintableText.h"

namespace ef {

struct LoadError {
    std::string file;     // the file as opened (or the name a test gave its text)
    std::string place;    // JSON pointer of the offending value ("/entities/3/components/1/fields/mass"),
                          // or "line L, column C" for a syntax error; empty when the whole file is meant
    std::string message;  // what was expected, or what is wrong

    // The one line a person reads: "FILE: PLACE: MESSAGE", with any control character from the file
    // (a key holding a newline) escaped.
    std::string line() const {
        std::string text = file;
        if (!place.empty()) text += ": " + place;
        return printableText(text + ": " + message);
    }
};

// The value of a load that has none.
struct Loaded {};

template <class T = Loaded>
class LoadResult {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): implicit, like a value
    LoadResult(T value) : state_(std::move(value)) {}
    // NOLINTNEXTLINE(google-explicit-constructor): implicit, like an error
    LoadResult(LoadError error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    const T& value() const& {
        assert(ok());
        return std::get<T>(state_);
    }
    T&& value() && {
        assert(ok());
        return std::get<T>(std::move(state_));
    }
    const LoadError& error() const {
        assert(!ok());
        return std::get<LoadError>(state_);
    }

private:
    std::variant<T, LoadError> state_;
};

}  // namespace ef
