/*
 * Rewrites text so that it can be shown on one line. A loop asks a UTF-8 decoder for the length of
 * the printable character at the front; a nonzero length copies those bytes unchanged, while zero
 * escapes a single byte and decoding resumes at the next. Each pass consumes at least one byte, so
 * the loop ends, and the decoder relies on being given non-empty text.
 */
#include "platform/core/PrintableText.h"

#include <cstdint>

namespace ef {

namespace {

// Length of the well-formed UTF-8 sequence of a printable character at the start of `text`, or 0.
std::size_t printableSequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : 0;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0u) != 0x80u) return 0;
        code = (code << 6) | (byte(i) & 0x3fu);
    }
    // Indexed by length, the smallest code that needs that many bytes: e0 80 af decodes to 0x2f,
    // below 0x800, and is refused as overlong.
    const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool wellFormed = code >= shortest[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
    // The bytes c2 9b decode to 0x9b, so they are refused here and come out as \xc2\x9b.
    const bool control = code >= 0x80 && code <= 0x9f;  // the second set of control characters
    return wellFormed && !control ? length : 0;
}

}  // namespace

std::string printableText(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        if (const std::size_t length = printableSequence(text)) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        const char c = text.front();
        text.remove_prefix(1);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 15];
        }
    }
    return out;
}

}  // namespace ef
