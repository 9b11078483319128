// Files and folders through the operating-system seam: what each call answers, the durable append taken
// back when a write is cut short, and the atomic replace that leaves the old file whole when the new one
// cannot be written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/os/AtomicReplace.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
namespace os = ef::os;

// SetUp matters to the tests that lower the file size limit: by default a write past that limit
// raises SIGXFSZ, which ends the process, and only with the signal out of the way does the write
// fail with an error that can be checked. GoogleTest builds a new fixture for each test, so each
// starts with its own folder.
struct FilesTest : ::testing::Test {
    void SetUp() override { os::reportFileSizeLimitAsError(); }
    eftest::TempFolder folder;
};

TEST_F(FilesTest, ReadWriteListRenameAndRemoveNameTheFileWhenTheyFail) {
    const fs::path file = folder.path() / "a.txt";
    EXPECT_EQ(os::pathKind(file).value(), os::PathKind::Missing);
    // Asking about a path that is not there is an answer, not an error, even when its parent is
    // absent too.
    EXPECT_EQ(os::pathKind(file / "below").value(), os::PathKind::Missing);
    // The length is given because the text holds a zero byte; built from the literal alone, the
    // string would stop after "one".
    ASSERT_TRUE(os::writeFile(file, std::string("one\0two", 7)));
    EXPECT_EQ(os::pathKind(file).value(), os::PathKind::File);
    EXPECT_EQ(os::readFile(file).value(), std::string("one\0two", 7));

    ASSERT_TRUE(os::createFolders(folder.path() / "b" / "c"));
    ASSERT_TRUE(os::createFolders(folder.path() / "b" / "c")) << "done when it is there already";
    EXPECT_EQ(os::pathKind(folder.path() / "b").value(), os::PathKind::Folder);
    ASSERT_TRUE(os::renamePath(file, folder.path() / "b" / "moved.txt"));
    std::vector<std::string> names = os::listFolder(folder.path() / "b").value();
    // A folder is listed in no guaranteed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"c", "moved.txt"}));
    ASSERT_TRUE(os::removeFile(folder.path() / "b" / "moved.txt"));
    ASSERT_TRUE(os::removeFile(folder.path() / "b" / "moved.txt")) << "done when there is none";

    const ef::Result<std::string> missing = os::readFile(file);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().line(), file.string() + ": cannot be opened: No such file or directory");
    ASSERT_TRUE(os::writeFile(folder.path() / "plain", "x"));
    // A regular file stands where a parent folder is needed. The error names the whole path asked
    // for, not the part that blocked it.
    const ef::Result<ef::Done> underAFile = os::createFolders(folder.path() / "plain" / "data");
    ASSERT_FALSE(underAFile);
    EXPECT_EQ(underAFile.error().file, (folder.path() / "plain" / "data").string());
    EXPECT_FALSE(os::listFolder(folder.path() / "none"));
}

TEST_F(FilesTest, AnAppendCutShortIsTakenBackSoTheFileNeverEndsInsideIt) {
    const fs::path file = folder.path() / "queue.jsonl";
    ASSERT_TRUE(os::appendToFile(file, "first line\n")) << "creates the file";
    ASSERT_TRUE(os::appendToFile(file, "second line\n"));
    EXPECT_EQ(eftest::readText(file), "first line\nsecond line\n");
    ef::Result<ef::Done> appended = ef::Done{};
    {
        // The file holds 11 + 12 = 23 bytes, so 7 of the new line's 31 fit under the limit. The
        // append has to cut the file back to 23 bytes, or the next line would be joined to the
        // fragment "a third".
        eftest::FileSizeLimit limit(30);  // bytes: the next line fits only in part
        appended = os::appendToFile(file, "a third line that does not fit\n");
    }
    ASSERT_FALSE(appended) << "and the process is still here: the limit's signal did not end it";
    EXPECT_EQ(appended.error().line(), file.string() + ": cannot be appended to: File too large");
    EXPECT_EQ(eftest::readText(file), "first line\nsecond line\n") << "the part that fitted is gone";
    ASSERT_TRUE(os::appendToFile(file, "third\n"));
    EXPECT_EQ(eftest::readText(file), "first line\nsecond line\nthird\n");
}

TEST_F(FilesTest, AtomicReplacePutsTheWholeNewFileInPlaceOrLeavesTheOldOne) {
    const fs::path file = folder.path() / "prefs.json";
    const fs::path temporary = os::temporaryFileFor(file);
    EXPECT_EQ(temporary, folder.path() / "prefs.json.tmp");
    ASSERT_TRUE(os::replaceFileAtomically(file, "old contents"));
    ASSERT_TRUE(os::replaceFileAtomically(file, "the new, longer contents"));
    EXPECT_EQ(eftest::readText(file), "the new, longer contents");
    EXPECT_FALSE(fs::exists(temporary));

    ef::Result<ef::Done> replaced = ef::Done{};
    {
        // The 31 new bytes go to the temporary file first and stop at 10. The old file is not
        // opened for writing, so its 24 bytes survive, and the error names the temporary file.
        eftest::FileSizeLimit limit(10);  // bytes
        replaced = os::replaceFileAtomically(file, "contents that outgrow the limit");
    }
    ASSERT_FALSE(replaced);
    EXPECT_EQ(replaced.error().line(), temporary.string() + ": cannot be written: File too large");
    EXPECT_EQ(eftest::readText(file), "the new, longer contents");
    EXPECT_FALSE(fs::exists(temporary));

    const fs::path occupied = folder.path() / "settings.json";  // a folder with something in it
    fs::create_directories(occupied / "inside");
    // Here the temporary file is written in full and the rename fails, since a file cannot take
    // the place of a folder. The temporary file must be removed on this path as well.
    replaced = os::replaceFileAtomically(occupied, "{}");
    ASSERT_FALSE(replaced);
    EXPECT_NE(replaced.error().line().find("settings.json.tmp: cannot be renamed to " + occupied.string()),
              std::string::npos)
        << replaced.error().line();
    EXPECT_FALSE(fs::exists(os::temporaryFileFor(occupied)));
    EXPECT_FALSE(os::flushFolder(folder.path() / "none"));
}

}  // namespace
