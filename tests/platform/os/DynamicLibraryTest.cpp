// Libraries opened at run time: functions are found and called, and what cannot be opened or found is
// named in the error.

#include <gtest/gtest.h>

#include "platform/os/DynamicLibrary.h"

namespace {

// One opened library takes a series of binds and remembers whether any of them failed, so a caller
// can bind everything first and ask bound() once at the end. A failed bind leaves its pointer null
// and raises nothing at the call itself.
TEST(DynamicLibrary, FindsFunctionsAndNamesWhatIsMissing) {
    ef::Result<ef::DynamicLibrary> maths = ef::DynamicLibrary::open("libm.so.6");
    ASSERT_TRUE(maths) << maths.error().line();
    // A symbol looked up by name carries no type, so this pointer's signature has to match the C
    // function exactly.
    double (*root)(double) = nullptr;
    maths.value().bind(root, "sqrt");
    ASSERT_NE(root, nullptr);
    EXPECT_DOUBLE_EQ(root(9.0), 3.0);
    EXPECT_TRUE(maths.value().bound());

    void (*none)() = nullptr;
    maths.value().bind(none, "no_such_function");
    EXPECT_EQ(none, nullptr);
    maths.value().bind(root, "cbrt");
    EXPECT_NE(root, nullptr);
    // The cbrt bind succeeded after the failure, yet the failure stands: a later success does not
    // clear it.
    ASSERT_FALSE(maths.value().bound());
    EXPECT_EQ(maths.value().bound().error().line(), "libm.so.6 has no function no_such_function");

    const ef::Result<ef::DynamicLibrary> missing = ef::DynamicLibrary::open("libno-such-library.so.9");
    ASSERT_FALSE(missing);
    // rfind with position 0 tests only for a prefix; the loader's own reason follows the bracket
    // and differs between systems.
    EXPECT_EQ(missing.error().line().rfind("libno-such-library.so.9 cannot be loaded (", 0), 0u)
        << missing.error().line();
}

// Two functions of the maths library, as a table of them is kept.
struct Roots {
    double (*square)(double) = nullptr;
    double (*cube)(double) = nullptr;
};

TEST(DynamicLibrary, FillsATableOfFunctionsOrSaysWhyNot) {
    const ef::Result<Roots> roots =
        ef::DynamicLibrary::openFunctions<Roots>("libm.so.6", [](ef::DynamicLibrary& library, Roots& f) {
            library.bind(f.square, "sqrt");
            library.bind(f.cube, "cbrt");
        });
    ASSERT_TRUE(roots) << roots.error().line();
    EXPECT_DOUBLE_EQ(roots.value().square(9.0), 3.0);
    EXPECT_DOUBLE_EQ(roots.value().cube(27.0), 3.0);

    const ef::Result<Roots> lacking =
        ef::DynamicLibrary::openFunctions<Roots>("libm.so.6", [](ef::DynamicLibrary& library, Roots& f) {
            // The first bind fails and the second succeeds, and the caller gets the error rather
            // than a half-filled table.
            library.bind(f.square, "no_such_root");
            library.bind(f.cube, "cbrt");
        });
    ASSERT_FALSE(lacking);
    EXPECT_EQ(lacking.error().line(), "libm.so.6 has no function no_such_root");

    const ef::Result<Roots> missing = ef::DynamicLibrary::openFunctions<Roots>(
        "libno-such-library.so.9", [](ef::DynamicLibrary&, Roots&) {});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().line().rfind("libno-such-library.so.9 cannot be loaded (", 0), 0u)
        << missing.error().line();
}

}  // namespace
