#pragma once
// Parsing a file's JSON text so that every refusal of the JSON library (bad syntax, a number too large for
// a double, bad UTF-8) comes back as an Error with a place ("line L, column C") and a reason rather than
// as an exception. For the loaders of the engine layer that already link the JSON library; header-only,
// so platform_core itself does not.
//
// Text from outside is held to limits, and refused like any other damage past them: a longest text (a
// file of a gigabyte is not read into memory to be parsed) and a deepest nesting of arrays and objects
// (the library's copies, comparisons and writers recurse once per level: 100,000 levels overflow the
// stack). Objects are built in time linear in their keys, also for the key-ordered document type, whose
// own parser searches every key already read before it adds one.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

namespace ef {

// How much JSON text a loader takes from outside.
struct JsonLimits {
    std::size_t longestText = std::size_t{1} << 20;  // bytes
    int deepestNesting = 128;                        // arrays and objects inside one another
};

namespace json_text_detail {

// Why a text is not JSON, and where.
struct JsonTextProblem {
    std::size_t byte = 0;    // offset of the byte the parser stopped at (from 1), or 0 for an empty text
    std::size_t line = 1;    // of that byte, from 1
    std::size_t column = 1;  // of that byte, from 1
    std::string reason;      // the parser's words, without its exception prefix

    Error error() const {
        return Error{"", "line " + std::to_string(line) + ", column " + std::to_string(column), reason};
    }
};

// Reads a text through the parser without keeping anything, to learn where it stops.
template <class Json>
class ProblemFinder final : public nlohmann::json_sax<Json> {
    using Sax = nlohmann::json_sax<Json>;

public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(typename Sax::number_integer_t) override { return true; }
    bool number_unsigned(typename Sax::number_unsigned_t) override { return true; }
    bool number_float(typename Sax::number_float_t, const typename Sax::string_t&) override { return true; }
    bool string(typename Sax::string_t&) override { return true; }
    bool binary(typename Sax::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(typename Sax::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        // A number out of range is reported after its last digit; its place is its first.
        constexpr int kNumberOverflow = 406;
        byte = e.id == kNumberOverflow && token.size() <= position ? position + 1 - token.size() : position;
        reason = e.what();
        return false;
    }

    std::size_t byte = 0;
    std::string reason;
};

// Builds the document of a text; unlike the library's own builder, it adds a key to a key-ordered object
// without searching the keys before it (a key seen twice in one object keeps its first place and its
// last value, as the library has it).
template <class Json>
// NOLINTNEXTLINE(bugprone-exception-escape): the library's destructor of the document may allocate
class LinearBuilder final : public nlohmann::json_sax<Json> {
    using Sax = nlohmann::json_sax<Json>;
    using Object = typename Json::object_t;
    static constexpr bool kOrdered = requires { typename Object::Container; };

public:
    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(typename Sax::number_integer_t value) override { return add(Json(value)); }
    bool number_unsigned(typename Sax::number_unsigned_t value) override { return add(Json(value)); }
    bool number_float(typename Sax::number_float_t value, const typename Sax::string_t&) override {
        return add(Json(value));
    }
    bool string(typename Sax::string_t& value) override { return add(Json(std::move(value))); }
    bool binary(typename Sax::binary_t&) override { return false; }  // JSON text has no binary values
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(typename Sax::string_t& name) override {
        Json& object = *open_.back();
        if constexpr (kOrdered) {
            auto& items = static_cast<typename Object::Container&>(*object.template get_ptr<Object*>());
            auto& seen = keys_.back();
            const auto [at, added] = seen.try_emplace(name, items.size());
            if (added) items.emplace_back(std::move(name), Json());
            slot_ = &items[at->second].second;
        } else {
            slot_ = &object[std::move(name)];
        }
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    Json document;

private:
    // Puts a value where the text has it: the document, the next element of an array, or the slot of
    // the key just read.
    Json* place(Json value) {
        if (open_.empty()) {
            document = std::move(value);
            return &document;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            auto& elements = container.template get_ref<typename Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool add(Json value) {
        place(std::move(value));
        return true;
    }
    bool open(Json container) {
        const bool isObject = container.is_object();
        open_.push_back(place(std::move(container)));
        if (kOrdered && isObject) keys_.emplace_back();
        return true;
    }
    bool close() {
        if (kOrdered && open_.back()->is_object()) keys_.pop_back();
        open_.pop_back();
        return true;
    }

    std::vector<Json*> open_;  // the arrays and objects being read, outermost first
    std::vector<std::unordered_map<std::string, std::size_t>> keys_;  // per open ordered object: key -> index
    Json* slot_ = nullptr;                                            // the value of the key just read
};

// The offset (from 1) of the first bracket that opens more than `deepest` arrays and objects, or 0.
inline std::size_t firstTooDeep(std::string_view text, int deepest) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> "syntax error ..."
inline std::string plainReason(std::string what) {
    if (what.rfind("[json.exception.", 0) == 0) {
        const std::size_t close = what.find("] ");
        if (close != std::string::npos) what.erase(0, close + 2);
    }
    if (what.rfind("parse error", 0) == 0) {
        const std::size_t colon = what.find(": ");
        if (colon != std::string::npos) what.erase(0, colon + 2);
    }
    return what;
}

// Fills in the line and column of `problem.byte`.
inline void locate(std::string_view text, JsonTextProblem& problem) {
    const std::size_t before = std::min(problem.byte == 0 ? 0 : problem.byte - 1, text.size());
    for (std::size_t i = 0; i < before; ++i) {
        if (text[i] == '\n') {
            ++problem.line;
            problem.column = 1;
        } else {
            ++problem.column;
        }
    }
}

// Why `text` breaks `limits`, or nothing.
inline std::optional<JsonTextProblem> beyondLimits(std::string_view text, const JsonLimits& limits) {
    JsonTextProblem problem;
    if (text.size() > limits.longestText) {
        problem.byte = limits.longestText + 1;
        problem.reason = "longer than " + std::to_string(limits.longestText) + " bytes";
    } else if (const std::size_t deep = firstTooDeep(text, limits.deepestNesting); deep != 0) {
        problem.byte = deep;
        problem.reason =
            "nested deeper than " + std::to_string(limits.deepestNesting) + " arrays and objects";
    } else {
        return std::nullopt;
    }
    locate(text, problem);
    return problem;
}

}  // namespace json_text_detail

// Whether `text` keeps to `limits`; an error has the place where it crosses them.
inline Result<> checkJsonLimits(std::string_view text, const JsonLimits& limits) {
    if (auto beyond = json_text_detail::beyondLimits(text, limits)) return beyond->error();
    return Done{};
}

// The document in `text`, or why it is none (an error without a file: the caller names it).
template <class Json>
Result<Json> parseJsonText(std::string_view text, const JsonLimits& limits = {}) {
    if (auto beyond = json_text_detail::beyondLimits(text, limits)) return beyond->error();
    try {
        json_text_detail::LinearBuilder<Json> builder;
        if (Json::sax_parse(text.begin(), text.end(), &builder))
            return Result<Json>(std::move(builder.document));
    } catch (const typename Json::exception&) {
        // Whatever it was, the pass below names it with its place.
    }
    json_text_detail::ProblemFinder<Json> finder;
    try {
        Json::sax_parse(text.begin(), text.end(), &finder);
    } catch (const typename Json::exception& e) {
        finder.reason = e.what();
    }
    json_text_detail::JsonTextProblem problem;
    problem.byte = text.empty() ? 0 : finder.byte;
    problem.reason = json_text_detail::plainReason(finder.reason.empty() ? "not valid JSON" : finder.reason);
    json_text_detail::locate(text, problem);
    return problem.error();
}

}  // namespace ef
