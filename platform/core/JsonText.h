#pragma once
// Parsing a file's JSON text so that every refusal of the JSON library (bad syntax, a number too large for
// a double, bad UTF-8) comes back as a place and a reason rather than as an exception. For the loaders of
// the engine layer that already link the JSON library; header-only, so platform_core itself does not.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ef {

// Why a text is not JSON, and where.
struct JsonTextProblem {
    std::size_t byte = 0;    // offset of the byte the parser stopped at (from 1), or 0 for an empty text
    std::size_t line = 1;    // of that byte, from 1
    std::size_t column = 1;  // of that byte, from 1
    std::string reason;      // the parser's words, without its exception prefix
};

namespace json_text_detail {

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

}  // namespace json_text_detail

// The document in `text`, or nothing with `problem` filled in.
template <class Json>
std::optional<Json> parseJsonText(std::string_view text, JsonTextProblem& problem) {
    try {
        Json document = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (!document.is_discarded()) return document;
    } catch (const typename Json::exception&) {
        // Whatever it was, the pass below names it with its place.
    }
    json_text_detail::ProblemFinder<Json> finder;
    try {
        Json::sax_parse(text.begin(), text.end(), &finder);
    } catch (const typename Json::exception& e) {
        finder.reason = e.what();
    }
    problem = JsonTextProblem{};
    problem.byte = text.empty() ? 0 : finder.byte;
    problem.reason = json_text_detail::plainReason(finder.reason.empty() ? "not valid JSON" : finder.reason);
    const std::size_t before = std::min(problem.byte == 0 ? 0 : problem.byte - 1, text.size());
    for (std::size_t i = 0; i < before; ++i) {
        if (text[i] == '\n') {
            ++problem.line;
            problem.column = 1;
        } else {
            ++problem.column;
        }
    }
    return std::nullopt;
}

}  // namespace ef
