// Libraries opened at run time: functions are found and called, and what cannot be opened or found is
// named in the error.

#include <gtest/gtest.h>

#include "platform/os/DynamicLibrary.h"

namespace {

TEST(DynamicLibrary, FindsFunctionsAndNamesWhatIsMissing) {
    ef::DynamicLibrary maths("libm.so.6");
    ASSERT_TRUE(maths.isOpen()) << maths.error();
    double (*root)(double) = nullptr;
    maths.bind(root, "sqrt");
    ASSERT_NE(root, nullptr);
    EXPECT_DOUBLE_EQ(root(9.0), 3.0);
    EXPECT_EQ(maths.error(), "");

    void (*none)() = nullptr;
    maths.bind(none, "no_such_function");
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(maths.error(), "libm.so.6 has no function no_such_function");

    ef::DynamicLibrary missing("libno-such-library.so.9");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.error().rfind("libno-such-library.so.9 cannot be loaded (", 0), 0u) << missing.error();
    missing.bind(root, "sqrt");
    EXPECT_EQ(root, nullptr);
}

}  // namespace
