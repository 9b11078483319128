#include "platform/scene/PlainJsonReader.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace ef {

namespace {

// Deeper documents go to the library's parser.
constexpr int kMaxDepth = 64;

class Reader {
public:
    explicit Reader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    std::optional<Json> document() {
        Json value;
        if (!read(value, 0)) return std::nullopt;
        skipSpace();
        if (at_ != end_) return std::nullopt;
        return value;
    }

private:
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }
    bool take(char c) {
        skipSpace();
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    bool read(Json& out, int depth) {
        skipSpace();
        if (at_ == end_ || depth > kMaxDepth) return false;
        switch (*at_) {
            case '{': return object(out, depth);
            case '[': return array(out, depth);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': return literal("true", out, Json(true));
            case 'f': return literal("false", out, Json(false));
            case 'n': return literal("null", out, Json(nullptr));
            default: return number(out);
        }
    }

    bool object(Json& out, int depth) {
        ++at_;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        if (take('}')) return true;
        do {
            skipSpace();
            std::string key;
            if (!string(key) || !take(':')) return false;
            if (members.find(key) != members.end()) return false;  // the library keeps the last of them
            Json value;
            if (!read(value, depth + 1)) return false;
            members.emplace_back(std::move(key), std::move(value));
        } while (take(','));
        return take('}');
    }

    bool array(Json& out, int depth) {
        ++at_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        if (take(']')) return true;
        do {
            Json value;
            if (!read(value, depth + 1)) return false;
            items.push_back(std::move(value));
        } while (take(','));
        return take(']');
    }

    // Printable ASCII only, no escapes: the library validates and decodes everything else.
    bool string(std::string& out) {
        if (at_ == end_ || *at_ != '"') return false;
        const char* start = ++at_;
        while (at_ != end_ && *at_ != '"') {
            const auto c = static_cast<unsigned char>(*at_);
            if (c < 0x20 || c >= 0x7F || c == '\\') return false;
            ++at_;
        }
        if (at_ == end_) return false;
        out.assign(start, at_);
        ++at_;
        return true;
    }

    bool literal(std::string_view word, Json& out, Json value) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
        at_ += word.size();
        out = std::move(value);
        return true;
    }

    // JSON's number grammar exactly; integers as the library stores them (unsigned unless negative), a
    // number with a fraction or an exponent as a double (correctly rounded, as the library's is).
    bool number(Json& out) {
        const char* start = at_;
        const bool negative = at_ != end_ && *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_ || !digit(*at_)) return false;
        if (*at_ == '0') {
            ++at_;
        } else {
            while (at_ != end_ && digit(*at_)) ++at_;
        }
        bool integer = true;
        if (at_ != end_ && *at_ == '.') {
            integer = false;
            ++at_;
            if (at_ == end_ || !digit(*at_)) return false;
            while (at_ != end_ && digit(*at_)) ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            integer = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !digit(*at_)) return false;
            while (at_ != end_ && digit(*at_)) ++at_;
        }
        if (integer && negative) {
            std::int64_t v = 0;
            if (std::from_chars(start, at_, v).ec == std::errc()) {
                out = v;
                return true;
            }
        } else if (integer) {
            std::uint64_t v = 0;
            if (std::from_chars(start, at_, v).ec == std::errc()) {
                out = v;
                return true;
            }
        }
        double d = 0.0;  // also integers too large for 64 bits, as the library reads them
        const auto result = std::from_chars(start, at_, d);
        if (result.ec != std::errc() || result.ptr != at_) return false;
        out = d;
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    const char* at_;
    const char* end_;
};

}  // namespace

std::optional<Json> readPlainJson(std::string_view text) { return Reader(text).document(); }

}  // namespace ef
