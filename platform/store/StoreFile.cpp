#include "platform/store/StoreFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/store/AtomicFile.h"

namespace ef {

namespace {

// Moves `file` to the first free `NAME.damaged-N`; returns the new name.
Result<std::filesystem::path> moveAside(const std::filesystem::path& file) {
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec) || ec) continue;
        std::filesystem::rename(file, aside, ec);
        if (!ec) return aside;
        return Error::because(ec.message());
    }
    return Error::because("no free name");
}

}  // namespace

Result<std::optional<std::string>> readStoreFile(const std::filesystem::path& file, std::size_t longest) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return std::optional<std::string>();
    if (ec) return Error::because("cannot be examined: " + ec.message());
    if (!std::filesystem::is_regular_file(status)) return Error::because("is not a regular file");
    if (const std::uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > longest)
        return Error::because("is longer than " + std::to_string(longest) + " bytes (" +
                              std::to_string(size) + ")");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error::because(std::string("cannot be read: ") + std::strerror(errno));
    // Read up to one byte past the limit: a file that grew since it was measured is refused all the same.
    std::string text;
    char buffer[1 << 16];
    while (text.size() <= longest && in.read(buffer, sizeof buffer).gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return Error::because("cannot be read to the end");
    if (text.size() > longest) return Error::because("is longer than " + std::to_string(longest) + " bytes");
    return std::optional<std::string>(std::move(text));
}

std::optional<std::filesystem::path> openStoreFolder(std::string_view owner,
                                                     const std::filesystem::path& folder,
                                                     std::string_view fileName, std::string_view what) {
    std::error_code ec;
    if (folder.empty() || (!std::filesystem::create_directories(folder, ec) && ec)) {
        log::warning(std::string(owner) + ": cannot use the data folder \"" + folder.string() + "\"" +
                     (ec ? ": " + ec.message() : std::string()) + "; " + std::string(what) +
                     " stays in memory");
        return std::nullopt;
    }
    const std::filesystem::path file = folder / fileName;
    std::filesystem::remove(temporaryFileFor(file), ec);
    return file;
}

bool saveStoreFile(std::string_view owner, const std::filesystem::path& file, std::string_view contents,
                   const std::function<void(const std::filesystem::path&)>& beforeReplace) {
    if (const Result<> replaced = replaceFileAtomically(file, contents, beforeReplace); !replaced) {
        log::warning(std::string(owner) + ": saving failed: " + replaced.error().line());
        return false;
    }
    return true;
}

void setDamagedFileAside(std::string_view owner, const std::filesystem::path& file,
                         const std::string& problem) {
    const Result<std::filesystem::path> aside = moveAside(file);
    log::warning(printableText(std::string(owner) + ": " + file.string() + " " + problem + "; " +
                               (aside ? "kept as " + aside.value().string()
                                      : "could not be moved aside (" + aside.error().message + ")") +
                               "; starting from defaults"));
}

}  // namespace ef
