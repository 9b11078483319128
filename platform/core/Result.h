#pragma once
// What an operation that can fail with a reason returns: a value, or one error. Loading a file, saving
// it, replacing it, opening a library or reading a command line: every such call returns a Result, so a
// caller reads success and the reason for a failure the same way everywhere. Nothing throws across it.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

#include "platform/core/PrintableText.h"

namespace ef {

// Why something failed, in words a person reads: what went wrong and, for bad data, where.
struct Error {
    std::string file;     // the file as opened (or the name a test gave its text); empty when no file
    std::string place;    // JSON pointer of the offending value ("/entities/3/components/1/fields/mass"),
                          // or "line L, column C" for a syntax error; empty when the whole file is meant
    std::string message;  // what was expected, or what is wrong

    // An error about no file in particular.
    static Error because(std::string message) { return Error{{}, {}, std::move(message)}; }

    // The one line a person reads: "FILE: PLACE: MESSAGE" (the parts that are set), with any control
    // character from the file (a key holding a newline) escaped.
    std::string line() const {
        std::string text = file;
        if (!place.empty()) text += text.empty() ? place : ": " + place;
        if (!text.empty()) text += ": ";
        return printableText(text + message);
    }
};

// The value of an operation that has none.
struct Done {};

template <class T = Done>
class Result {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): implicit, like a value
    Result(T value) : state_(std::move(value)) {}
    // NOLINTNEXTLINE(google-explicit-constructor): implicit, like an error
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    // The value of a result that is ok (asked of one that is not, a programmer error: asserted).
    const T& value() const& {
        assert(ok());
        return *std::get_if<T>(&state_);
    }
    T& value() & {
        assert(ok());
        return *std::get_if<T>(&state_);
    }
    T&& value() && {
        assert(ok());
        return std::move(*std::get_if<T>(&state_));
    }
    // The error of a result that is not ok (asserted).
    const Error& error() const {
        assert(!ok());
        return *std::get_if<Error>(&state_);
    }

private:
    std::variant<T, Error> state_;
};

}  // namespace ef
