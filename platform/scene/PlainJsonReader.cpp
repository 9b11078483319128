/*
 * Parses JSON text in one pass by recursive descent and gives up with an empty optional on
 * whatever it does not handle. One cursor runs through the text: document() starts read(), which
 * picks a reader by the next character, and the object and array readers call read() again one
 * level deeper. A reader that returns false may leave the cursor and its output half done, and
 * nothing backs up, so a false has to end the whole parse. The cursor points into the caller's
 * text, which must stay alive during the call.
 */
#include "platform/scene/PlainJsonReader.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/FloatText.h"

namespace ef {

namespace {

// Deeper documents, and objects of more keys (each key is looked for among those before it), go to the
// library's parser.
constexpr int kMaxDepth = 64;
constexpr std::size_t kMostKeys = 64;

// Holds the cursor for a single text; a second document needs a new Reader, because document()
// leaves the cursor where it stopped.
class Reader {
public:
    explicit Reader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    // Space may follow the value, but any other character left over refuses the text. Empty text
    // fails in read().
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

    // The outermost value has depth 0, so a value at depth 64 is still read and one at depth 65 is
    // refused. This bounds the recursion and with it the stack used.
    bool read(Json& out, int depth) {
        skipSpace();
        if (at_ == end_ || depth > kMaxDepth) return false;
        switch (*at_) {
            case '{':
                return object(out, depth);
            case '[':
                return array(out, depth);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                return literal("true", out, Json(true));
            case 'f':
                return literal("false", out, Json(false));
            case 'n':
                return literal("null", out, Json(nullptr));
            default:
                // Every other character lands here, stray ones included: number() refuses whatever
                // does not begin with a digit or a minus sign followed by one.
                return number(out);
        }
    }

    bool object(Json& out, int depth) {
        ++at_;
        out = Json::object();
        // Refers to the storage inside out, so members go straight into the result; out must not
        // be reassigned while the loop runs.
        auto& members = out.get_ref<Json::object_t&>();
        if (take('}')) return true;
        do {
            // string() expects the quote right at the cursor and skips no space itself, unlike
            // take() and read().
            skipSpace();
            std::string key;
            if (!string(key) || !take(':')) return false;
            // Tested before the insertion, so 64 keys pass and the 65th refuses the object. The
            // searches below then cost at most 0 + 1 + ... + 63 = 2016 key comparisons.
            if (members.size() == kMostKeys) return false;
            if (members.find(key) != members.end()) return false;  // the library keeps the last of them
            Json value;
            if (!read(value, depth + 1)) return false;
            members.emplace_back(std::move(key), std::move(value));
        } while (take(','));
        // A trailing comma never gets this far: after a comma the loop demands another key, so
        // {"a":1,} fails in string().
        return take('}');
    }

    bool array(Json& out, int depth) {
        ++at_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        if (take(']')) return true;
        do {
            Json value;
            // For [1,] this meets the closing bracket as a value, and number() refuses it.
            if (!read(value, depth + 1)) return false;
            items.push_back(std::move(value));
        } while (take(','));
        return take(']');
    }

    // A string: runs of plain characters copied whole, escapes decoded, UTF-8 checked as the library
    // checks it (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF).
    bool string(std::string& out) {
        if (at_ == end_ || *at_ != '"') return false;
        ++at_;
        out.clear();
        for (;;) {
            const char* run = at_;
            // The casts make bytes from 0x80 up compare as 128 to 255 even where char is signed.
            // The run ends at a quote, a backslash, a control character or the first byte of a
            // multi-byte sequence.
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20 &&
                   static_cast<unsigned char>(*at_) < 0x80) {
                ++at_;
            }
            out.append(run, at_);
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;  // a raw control character: the library refuses it
            // Both helpers start on the byte that ended the run and move the cursor past what they
            // accept, so each turn of the loop makes progress.
            if (c == '\\' ? !escape(out) : !utf8(out)) return false;
        }
    }

    bool escape(std::string& out) {
        // Steps over the backslash; a text that ends right after it is refused.
        if (++at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        std::uint32_t code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate alone
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        encode(code, out);
        return true;
    }

    // Shifts four digits into code, which must be zero on entry: 00e9 gives 14, then 14 * 16 + 9 =
    // 233.
    bool hex4(std::uint32_t& code) {
        if (end_ - at_ < 4) return false;
        for (int i = 0; i < 4; ++i) {
            const char h = *at_++;
            int v;
            if (h >= '0' && h <= '9') {
                v = h - '0';
            } else if (h >= 'a' && h <= 'f') {
                v = h - 'a' + 10;
            } else if (h >= 'A' && h <= 'F') {
                v = h - 'A' + 10;
            } else {
                return false;
            }
            code = code * 16 + static_cast<std::uint32_t>(v);
        }
        return true;
    }

    // Needs a code point that is no surrogate and at most 0x10FFFF, which escape() ensures. For
    // 0xE9 the two-byte form is 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
    static void encode(std::uint32_t code, std::string& out) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One UTF-8 sequence, copied as it is if it is well formed.
    bool utf8(std::string& out) {
        const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(at_[i]); };
        const unsigned char lead = byte(0);
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        // 0xC0 and 0xC1 could only start overlong forms of ASCII, so two-byte leads begin at 0xC2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 9F BF would spell U+07FF, which fits in two bytes; ED A0 80 would spell the
            // surrogate U+D800. Narrowing the second byte rules out both.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // The same for four bytes: below F0 90 the value fits in three, and above F4 8F it
            // passes U+10FFFF.
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The length test comes first, so the later bytes are not read beyond the end of the text.
        if (end_ - at_ < length || byte(1) < low || byte(1) > high) return false;
        for (int i = 2; i < length; ++i) {
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        }
        out.append(at_, at_ + length);
        at_ += length;
        return true;
    }

    // Does not look at what follows the word: in truex the x stays unread and fails the caller,
    // which expects a comma, a closing bracket or the end.
    bool literal(std::string_view word, Json& out, Json value) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        out = std::move(value);
        return true;
    }

    // JSON's number grammar exactly; integers as the library stores them (unsigned unless negative), a
    // number with a fraction or an exponent as a double (correctly rounded, as the library's is).
    bool number(Json& out) {
        // The grammar is walked before any conversion because from_chars alone would take forms
        // JSON forbids, such as 012. Here the 0 ends the number and the leftover 1 fails the
        // caller.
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
            // A value out of range is no failure but falls through to the double below:
            // -9223372036854775808 stays an integer, -9223372036854775809 does not.
            if (std::from_chars(start, at_, v).ec == std::errc()) {
                out = v;
                return true;
            }
        } else if (integer) {
            std::uint64_t v = 0;
            // 18446744073709551615 is the largest value kept as an integer; one more becomes a
            // double.
            if (std::from_chars(start, at_, v).ec == std::errc()) {
                out = v;
                return true;
            }
        }
        // Also integers too large for 64 bits, as the library reads them.
        const std::optional<double> d =
            parseDouble(std::string_view(start, static_cast<std::size_t>(at_ - start)));
        if (!d) return false;
        out = *d;
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // The next unread character; it equals end_ when the text is used up and must be compared with
    // it before being read.
    const char* at_;
    const char* end_;
};

}  // namespace

std::optional<Json> readPlainJson(std::string_view text) {
    return Reader(text).document();
}

}  // namespace ef
