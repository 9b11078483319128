/*
 * Saves a recorded run as lines of text and reads it back to the same values. The header lines
 * give the scene, the start time and the two saved files; after them comes one line for each
 * frame, pause or resume, in the order they happened. writeFrame and readFrame must agree on the
 * order of the fields, since most of them carry no name. Loading stops at the first line it cannot
 * accept and names that line in the error.
 */
#include "app/InputTimeline.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

namespace edgefall {

namespace {

constexpr const char* kMagic = "edgefall-input-timeline";
constexpr int kVersion = 1;
// Bounds only what is read back; the writer does not check it.
constexpr float kLongestFrameSeconds = 1.0f;

// Hexadecimal floating point shows the exact bits, with no decimal rounding: 1.5 becomes 0x1.8p+0.
// A replay therefore gets the very same numbers as the recording.
std::string hexFloat(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(value));
    return buffer;
}

// A finite float: what the input of a real frame always is.
bool readFloat(std::istringstream& in, float& value) {
    std::string word;
    if (!(in >> word)) return false;
    // strtod sets errno on failure but never clears it, so an old error would otherwise look like
    // a bad number.
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(word.c_str(), &end);
    // `end` must reach the end of the word, or "1.5abc" would pass as 1.5.
    if (errno != 0 || end != word.c_str() + word.size()) return false;
    // strtod also accepts the words "inf" and "nan", which are refused here. The size is checked
    // before the cast because a double beyond the range of float has no defined result.
    if (!std::isfinite(parsed) || std::fabs(parsed) > std::numeric_limits<float>::max()) return false;
    value = static_cast<float>(parsed);  // written from a float, so exact
    return true;
}

// Parses as long long and then checks the range of the wanted type, so a number too large for
// `Int` is an error and not a different, shortened number.
template <class Int>
bool readInt(std::istringstream& in, Int& value) {
    std::string word;
    if (!(in >> word)) return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(word.c_str(), &end, 10);
    if (errno != 0 || end != word.c_str() + word.size()) return false;
    if (parsed < std::numeric_limits<Int>::min() || parsed > std::numeric_limits<Int>::max()) return false;
    value = static_cast<Int>(parsed);
    return true;
}

std::string toHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Through unsigned char first: where char is signed, a byte above 127 would be negative
        // and index before the start of `digits`. The byte 74 gives 4 and 10, so "4a".
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The reverse of toHex, and as strict: capital letters and an odd number of digits are refused.
// After a false return `bytes` may hold the part read so far; the loader then gives up the whole
// timeline.
bool fromHex(const std::string& text, std::string& bytes) {
    if (text.size() % 2 != 0) return false;
    const auto value = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = value(text[i]), low = value(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

// Names that read back as one word; a leading '@' marks the frame's edges instead.
bool validButtonName(const std::string& name) {
    // '=' is barred because it separates a name from its state, and white space because the reader
    // splits the line at it. save() and readFrame use this same test.
    return !name.empty() && name.front() != '@' && std::none_of(name.begin(), name.end(), [](char c) {
        return c == '=' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
    });
}

void writeFrame(std::ostream& out, const TimelineEntry& e) {
    const ef::InputState& s = e.input;
    out << "frame " << hexFloat(e.frameSeconds) << ' ' << e.localTime << ' ' << hexFloat(s.pointerPosition.x)
        << ' ' << hexFloat(s.pointerPosition.y) << ' ' << (s.pointerHeld ? 1 : 0) << ' '
        << hexFloat(s.screenSize.x) << ' ' << hexFloat(s.screenSize.y) << ' ' << hexFloat(s.moveAxes.x) << ' '
        << hexFloat(s.moveAxes.y);
    // Sorted, so the same state always writes the same line.
    const std::map<std::string, bool> sorted(s.buttons.begin(), s.buttons.end());
    for (const auto& [name, held] : sorted) out << ' ' << name << '=' << (held ? 1 : 0);
    // Left out when there are no insets, and readFrame then leaves the entry's safe area at its
    // default.
    if (s.safeArea != ef::ScreenInsets{}) {
        out << " @safe=" << hexFloat(s.safeArea.left) << ',' << hexFloat(s.safeArea.top) << ','
            << hexFloat(s.safeArea.right) << ',' << hexFloat(s.safeArea.bottom);
    }
    if (s.pointerWentDown) out << " @down";
    if (s.pointerWentUp) out << " @up";
    for (const std::string& name : s.tapped) out << " @tap=" << name;
    out << '\n';
}

// Reads the rest of a "frame" line; an error says what was expected.
ef::Result<> readFrame(std::istringstream& in, TimelineEntry& e) {
    ef::InputState& s = e.input;
    int held = 0;
    // Finite and at most a second: the world advances by it at once, and an endless or astronomic frame
    // would never finish its step.
    if (!readFloat(in, e.frameSeconds) || !(e.frameSeconds > 0.0f && e.frameSeconds <= kLongestFrameSeconds))
        return ef::Error::because("a frame length above 0 and at most 1 second");
    if (!readInt(in, e.localTime)) return ef::Error::because("the local time in whole seconds");
    if (!readFloat(in, s.pointerPosition.x) || !readFloat(in, s.pointerPosition.y))
        return ef::Error::because("the pointer position");
    // Only 0 and 1 are taken, so a line whose fields have slipped by one is likely to be caught
    // here.
    if (!readInt(in, held) || (held != 0 && held != 1))
        return ef::Error::because("the pointer held flag (0 or 1)");
    s.pointerHeld = held == 1;
    if (!readFloat(in, s.screenSize.x) || !readFloat(in, s.screenSize.y) || !(s.screenSize.x >= 1.0f) ||
        !(s.screenSize.y >= 1.0f))
        return ef::Error::because("the screen size (at least a pixel each way)");
    if (!readFloat(in, s.moveAxes.x) || !readFloat(in, s.moveAxes.y))
        return ef::Error::because("the move axes");
    std::string button;
    // The words after the fixed fields may come in any order and number, even none.
    while (in >> button) {
        if (button == "@down" || button == "@up") {
            (button == "@down" ? s.pointerWentDown : s.pointerWentUp) = true;
            continue;
        }
        // rfind from position 0 is a test for the prefix; the 6 below is its length.
        if (button.rfind("@safe=", 0) == 0) {
            std::string insets = button.substr(6);
            // With spaces for commas the four values can be read by the same readFloat as the rest
            // of the line.
            std::replace(insets.begin(), insets.end(), ',', ' ');
            std::istringstream values(insets);
            // Inside this block `in` is the insets and hides the stream of the same name; the
            // numbers come from `values`.
            ef::ScreenInsets& in = s.safeArea;
            std::string extra;
            // Reading `extra` must fail: a fifth value makes the word an error.
            if (!readFloat(values, in.left) || !readFloat(values, in.top) || !readFloat(values, in.right) ||
                !readFloat(values, in.bottom) || values >> extra)
                return ef::Error::because("the safe area as @safe=LEFT,TOP,RIGHT,BOTTOM, got '" + button +
                                          "'");
            continue;
        }
        if (button.rfind("@tap=", 0) == 0) {
            const std::string name = button.substr(5);
            if (!validButtonName(name))
                return ef::Error::because("a button name after '@tap=', got '" + button + "'");
            s.tapped.insert(name);
            continue;
        }
        // Split at the last '=', so "a=b=1" gives the name "a=b", which validButtonName refuses.
        // With no '=' at all the name is empty and is refused the same way.
        const auto equals = button.rfind('=');
        const std::string name = equals == std::string::npos ? "" : button.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : button.substr(equals + 1);
        if (!validButtonName(name) || (value != "0" && value != "1"))
            return ef::Error::because("buttons as name=0 or name=1, got '" + button + "'");
        // If a name appears twice on the line, the later state stays.
        s.buttons[name] = value == "1";
    }
    return ef::Done{};
}

}  // namespace

// Pauses and resumes are entries too but take no frame, so this can be less than `entries.size()`.
std::size_t InputTimeline::frameCount() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const TimelineEntry& e) {
        return e.kind == TimelineEntry::Kind::Frame;
    }));
}

ef::Result<> InputTimeline::save(const std::string& path) const {
    // The whole text is built in memory before the file is opened, so a button name that cannot be
    // recorded returns an error while an existing file at `path` is still untouched.
    std::ostringstream out;
    out << kMagic << ' ' << kVersion << '\n'
        << "scene " << scene << '\n'
        << "start " << startLocalTime << '\n'
        << "store " << (initialStore.empty() ? std::string("-") : toHex(initialStore)) << '\n'
        << "settings " << (initialSettings.empty() ? std::string("-") : toHex(initialSettings)) << '\n';
    if (!recordedBy.empty()) out << "build " << recordedBy << '\n';
    for (const TimelineEntry& e : entries) {
        switch (e.kind) {
            case TimelineEntry::Kind::Frame:
                // Checked before writeFrame, which writes names as they are; a name with a space
                // would read back as two words.
                for (const auto& [name, held] : e.input.buttons) {
                    if (!validButtonName(name))
                        return ef::Error{path, "", "cannot record the button named '" + name + "'"};
                }
                for (const std::string& name : e.input.tapped) {
                    if (!validButtonName(name))
                        return ef::Error{path, "", "cannot record the button named '" + name + "'"};
                }
                writeFrame(out, e);
                break;
            case TimelineEntry::Kind::Pause:
                out << "pause " << e.localTime << '\n';
                break;
            case TimelineEntry::Kind::Resume:
                out << "resume " << e.localTime << '\n';
                break;
        }
    }
    // Binary mode keeps each line end a single '\n' on every platform, which the loader, also in
    // binary, compares exactly.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return ef::Error{path, "", "cannot open for writing"};
    file << out.str();
    // Pushes the buffered text out first, so that a full disk shows in the test below and not
    // unnoticed when the file closes.
    file.flush();
    if (!file) return ef::Error{path, "", "write failed"};
    return ef::Done{};
}

ef::Result<InputTimeline> loadInputTimeline(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return ef::Error{path, "", "cannot open the input timeline"};
    InputTimeline timeline;
    std::string line;
    int lineNumber = 0;
    // Captures by reference, so each error names the line reached at that moment.
    const auto fail = [&](const std::string& expected) {
        // "FILE:LINE", the way compilers name a line of a file.
        return ef::Error{path + ":" + std::to_string(lineNumber), "", "expected " + expected};
    };
    // Counted before each read, so a file that ends too early names the line that should have been
    // there.
    ++lineNumber;
    if (!std::getline(file, line) || line != std::string(kMagic) + " " + std::to_string(kVersion))
        return fail(std::string("the header '") + kMagic + " " + std::to_string(kVersion) + "'");
    ++lineNumber;
    // "scene " is 6 characters long, so a line of that length or less has no name.
    if (!std::getline(file, line) || line.rfind("scene ", 0) != 0 || line.size() <= 6)
        return fail("'scene NAME'");
    timeline.scene = line.substr(6);
    ++lineNumber;
    if (!std::getline(file, line)) return fail("'start LOCALTIME'");
    {
        std::istringstream in(line);
        std::string word, extra;
        // A failed readInt and a further word after the number are both refused.
        if (!(in >> word) || word != "start" || !readInt(in, timeline.startLocalTime) || (in >> extra))
            return fail("'start LOCALTIME'");
    }
    ++lineNumber;
    if (!std::getline(file, line) || line.rfind("store ", 0) != 0) return fail("'store HEX' or 'store -'");
    // '-' stands for an empty store and leaves `initialStore` empty; written as hex it would be no
    // digits at all.
    if (const std::string hex = line.substr(6); hex != "-" && !fromHex(hex, timeline.initialStore))
        return fail("the store file as lower-case hexadecimal bytes");
    // True until the first line that is not blank. A settings line is accepted only there; further
    // down it is taken for an unknown word and refused.
    bool first = true;
    while (std::getline(file, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        if (first && line.rfind("settings ", 0) == 0) {  // older timelines have no settings line
            first = false;
            if (const std::string hex = line.substr(9); hex != "-" && !fromHex(hex, timeline.initialSettings))
                return fail("the settings file as lower-case hexadecimal bytes");
            continue;
        }
        first = false;
        // Accepted once and only before the first entry; a second build line, or one among the
        // frames, ends at the error for unknown words.
        if (timeline.entries.empty() && timeline.recordedBy.empty() && line.rfind("build ", 0) == 0) {
            timeline.recordedBy = line.substr(6);
            if (timeline.recordedBy.empty()) return fail("'build VERSION CHECKSUM'");
            continue;
        }
        std::istringstream in(line);
        std::string word;
        in >> word;
        // A frame line never sets `kind`, so the default kind of TimelineEntry has to be Frame.
        TimelineEntry entry;
        if (word == "frame") {
            // readFrame knows only what it expected; fail() adds the file and the line.
            if (const ef::Result<> read = readFrame(in, entry); !read) return fail(read.error().message);
        } else if (word == "pause" || word == "resume") {
            entry.kind = word == "pause" ? TimelineEntry::Kind::Pause : TimelineEntry::Kind::Resume;
            std::string extra;
            if (!readInt(in, entry.localTime) || (in >> extra)) return fail("'" + word + " LOCALTIME'");
        } else {
            return fail("'frame', 'pause' or 'resume', got '" + word + "'");
        }
        // Kept in file order, so each pause stays between the same two frames as in the recording.
        timeline.entries.push_back(std::move(entry));
    }
    return timeline;
}

}  // namespace edgefall
