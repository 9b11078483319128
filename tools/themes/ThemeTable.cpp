/*
 * Loads the themes and the environment list from JSON, refusing malformed input. Theme files are
 * read first, because each environment must name a theme already in the table. Every file gets its
 * own Reader, whose checks throw BadFile at the first problem; loadThemes catches it and returns
 * the error it holds. The finished table is then searched by theme name or by environment index.
 */
#include "tools/themes/ThemeTable.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace themes {

namespace {

using Json = nlohmann::json;

constexpr const char* kThemeSuffix = ".theme.json";
constexpr const char* kEnvironmentsFile = "environments.json";

// A problem in a file, at a JSON pointer.
struct BadFile {
    ef::Error error;
};

// A value as the file has it, cut short for a message.
std::string shortText(const Json& value) {
    constexpr std::size_t kLongest = 40;  // characters
    // The replace handler keeps invalid UTF-8 in the value from making dump throw while an error
    // is being reported.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

// Checks and converts the parts of one file. Each method takes the JSON pointer of the value it is
// given, so a failure names both the file and the place in it.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Callers rely on this not returning: the code after a check reads the value as if it had
    // passed. An empty place means the document's root and is shown as "/".
    [[noreturn]] void fail(const std::string& place, const std::string& message) const {
        throw BadFile{ef::Error{file_, place.empty() ? "/" : place, message}};
    }

    Json parse(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        if (!in) fail("", "cannot read the file");
        std::ostringstream text;
        text << in.rdbuf();
        // A theme file is a few hundred bytes of colours and numbers.
        constexpr ef::JsonLimits kThemeLimits{std::size_t{1} << 20, 16};
        ef::Result<Json> document = ef::parseJsonText<Json>(text.str(), kThemeLimits);
        if (!document) fail(document.error().place, "not valid JSON: " + document.error().message);
        return std::move(document).value();
    }

    // The reference points into `object`, which must outlive it. A missing key is reported at the
    // object's own place.
    const Json& member(const Json& object, const std::string& place, const char* key) const {
        if (!object.is_object()) fail(place, "expected an object");
        if (!object.contains(key)) fail(place, std::string("missing \"") + key + "\"");
        return object.at(key);
    }

    // Catches misspelt keys, which would otherwise be ignored; whether a key is present is left to
    // member. Null and an empty array have no items, so they pass here and are refused by the
    // member call that follows.
    void onlyKeys(const Json& object, const std::string& place,
                  std::initializer_list<const char*> keys) const {
        for (const auto& item : object.items()) {
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; }))
                fail(place + "/" + item.key(), "unknown key");
        }
    }

    Colour colour(const Json& value, const std::string& place) const {
        Colour c;
        // The type is tested first because get would throw a JSON exception on a non-string, and
        // loadThemes catches only BadFile.
        if (!value.is_string() || !parseColour(value.get<std::string>(), c))
            fail(place, "expected a colour \"#RRGGBB\", got " + shortText(value));
        return c;
    }

    std::vector<Colour> colours(const Json& value, const std::string& place) const {
        if (!value.is_array() || value.empty()) fail(place, "expected a non-empty array of colours");
        std::vector<Colour> out;
        for (std::size_t i = 0; i < value.size(); ++i)
            out.push_back(colour(value[i], place + "/" + std::to_string(i)));
        return out;
    }

    int enemySkin(const Json& value, const std::string& place) const {
        // The range is tested in 64 bits before narrowing to int, so a value such as 4294967296 is
        // refused rather than cut down to a skin number that looks valid.
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
            value.get<std::int64_t>() >= kEnemySkinCount)
            fail(place, "expected an enemy skin from 0 to " + std::to_string(kEnemySkinCount - 1));
        return value.get<int>();
    }

    double positive(const Json& value, const std::string& place) const {
        if (!value.is_number() || value.get<double>() <= 0.0)
            fail(place, "expected a positive number of metres");
        return value.get<double>();
    }

    // Any non-empty pattern name passes; it is not compared with a list of known patterns here.
    Surface surface(const Json& object, const std::string& place) const {
        onlyKeys(object, place, {"pattern", "colours", "metres"});
        Surface s;
        const Json& pattern = member(object, place, "pattern");
        if (!pattern.is_string() || pattern.get<std::string>().empty())
            fail(place + "/pattern", "expected a pattern name");
        s.pattern = pattern.get<std::string>();
        s.colours = colours(member(object, place, "colours"), place + "/colours");
        s.metres = positive(member(object, place, "metres"), place + "/metres");
        return s;
    }

    // The name comes from the caller, since the document has no key for it. Everything but the
    // light's direction is required.
    Theme theme(const Json& document, std::string name) const {
        onlyKeys(document, "", {"floor", "trim", "backdrop", "light", "accents"});
        Theme t;
        t.name = std::move(name);
        t.floor = surface(member(document, "", "floor"), "/floor");
        t.trim = surface(member(document, "", "trim"), "/trim");
        const Json& backdrop = member(document, "", "backdrop");
        onlyKeys(backdrop, "/backdrop", {"zenith", "horizon"});
        t.zenith = colour(member(backdrop, "/backdrop", "zenith"), "/backdrop/zenith");
        t.horizon = colour(member(backdrop, "/backdrop", "horizon"), "/backdrop/horizon");
        const Json& light = member(document, "", "light");
        onlyKeys(light, "/light", {"sun", "sky", "ground", "direction"});
        t.sun = colour(member(light, "/light", "sun"), "/light/sun");
        t.sky = colour(member(light, "/light", "sky"), "/light/sky");
        t.ground = colour(member(light, "/light", "ground"), "/light/ground");
        // When absent, the theme keeps the direction it was constructed with. When present, the
        // three numbers are stored as written, without normalising.
        if (light.contains("direction")) {
            const Json& d = light.at("direction");
            if (!d.is_array() || d.size() != 3 || !d[0].is_number() || !d[1].is_number() || !d[2].is_number())
                fail("/light/direction", "expected [x, y, z]");
            t.lightDirection = {d[0].get<double>(), d[1].get<double>(), d[2].get<double>()};
        }
        t.accents = colours(member(document, "", "accents"), "/accents");
        return t;
    }

private:
    std::string file_;
};

}  // namespace

// Turns "#FF8000" into 1.0, 128/255 (about 0.502) and 0.0. `out` is written only once all three
// pairs have parsed, so a failure leaves it unchanged.
bool parseColour(const std::string& text, Colour& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const std::string pair = text.substr(1 + 2 * static_cast<std::size_t>(i), 2);
        // Both digits are tested because stoi alone would accept a pair such as "+5" and throw on
        // "zz". The casts matter too: isxdigit is undefined for negative char values.
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1])))
            return false;
        channels[i] = static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2]};
    return true;
}

// The pointer leads into `themes`, so it holds only while that list is neither changed nor
// destroyed. An unknown name gives null.
const Theme* ThemeTable::find(const std::string& name) const {
    for (const Theme& t : themes) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

// The index must be in range, which is only asserted. The lookup succeeds for a table from
// loadThemes, which refuses an environment whose theme is not loaded.
const Theme& ThemeTable::forEnvironment(int environment) const {
    assert(environment >= 0 && static_cast<std::size_t>(environment) < environments.size());
    const Theme* theme = find(environments[static_cast<std::size_t>(environment)]);
    assert(theme);
    return *theme;
}

ef::Result<ThemeTable> loadThemes(const std::filesystem::path& dataFolder) {
    const std::filesystem::path folder = dataFolder / "themes";
    try {
        ThemeTable table;
        std::vector<std::filesystem::path> files;
        std::error_code error;
        // With the error code, a missing folder gives an empty loop instead of an exception, and
        // is reported after it.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            // The name must be longer than the suffix, so a file called just ".theme.json" does
            // not become a theme with an empty name.
            if (name.size() > std::string(kThemeSuffix).size() && name.ends_with(kThemeSuffix))
                files.push_back(entry.path());
        }
        if (error) throw BadFile{ef::Error{folder.string(), "", "cannot list the theme files"}};
        std::sort(files.begin(), files.end());  // the same order on every machine
        for (const auto& path : files) {
            const std::string fileName = path.filename().string();
            const Reader reader("themes/" + fileName);
            // The file name without its suffix is the theme's name: "meadow.theme.json" gives
            // "meadow".
            table.themes.push_back(reader.theme(
                reader.parse(path), fileName.substr(0, fileName.size() - std::string(kThemeSuffix).size())));
        }
        const Reader reader(std::string("themes/") + kEnvironmentsFile);
        const Json document = reader.parse(folder / kEnvironmentsFile);
        reader.onlyKeys(document, "", {"environments"});
        const Json& list = reader.member(document, "", "environments");
        if (!list.is_array() || list.empty())
            reader.fail("/environments", "expected an array of environments");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string place = "/environments/" + std::to_string(i);
            if (!list[i].is_object()) reader.fail(place, "expected {\"theme\": NAME, \"enemySkin\": N}");
            reader.onlyKeys(list[i], place, {"theme", "enemySkin"});
            const Json& theme = reader.member(list[i], place, "theme");
            if (!theme.is_string()) reader.fail(place + "/theme", "expected a theme name");
            const std::string name = theme.get<std::string>();
            if (!table.find(name))
                reader.fail(place + "/theme", "no theme file themes/" + name + kThemeSuffix);
            // The two lists run in parallel: entry i of each belongs to environment i, so both
            // must grow together. If the skin is refused, the whole table is dropped, so a
            // half-added environment is not seen.
            table.environments.push_back(name);
            table.enemySkins.push_back(
                reader.enemySkin(reader.member(list[i], place, "enemySkin"), place + "/enemySkin"));
        }
        return table;
    } catch (const BadFile& bad) {
        return bad.error;
    }
}

}  // namespace themes
