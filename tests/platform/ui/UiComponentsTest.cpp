// The interface components and their enumerations are known to the registry that scene files use.

#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace {

TEST(UiComponents, RegistryKnowsTheTypesAndEnumerations) {
    ef::ComponentRegistry registry;
    ef::registerUiComponents(registry);
    // A scene file refers to a component by such a name, so renaming one breaks the files that use
    // it.
    for (const char* name : {"Canvas", "RectTransform", "Image", "Text", "Button", "Joystick"}) {
        EXPECT_NE(registry.find(name), nullptr) << name;
    }
    const auto* imageType = registry.findEnum(typeid(ef::ImageType));
    ASSERT_NE(imageType, nullptr);
    ef::Image image;
    // The value is written through a plain pointer to the field, so the number 1 has to stay
    // matched to Filled.
    imageType->assign(&image.imageType, 1);
    EXPECT_EQ(image.imageType, ef::ImageType::Filled);
    const auto* alignment = registry.findEnum(typeid(ef::TextAlignment));
    ASSERT_NE(alignment, nullptr);
    // Three rows of three columns. Index 4 is the middle one, and its name must carry the same
    // number.
    EXPECT_EQ(alignment->names.size(), 9u);
    EXPECT_EQ(alignment->names[4], (std::pair<std::string, int>{"MiddleCenter", 4}));
}

}  // namespace
