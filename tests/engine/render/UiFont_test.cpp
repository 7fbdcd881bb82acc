#include "engine/render/UiFont.h"

#include <gtest/gtest.h>

#include "engine/base/Settings.h"
#include "tests/support/TestSupport.h"

namespace {

class UiFontTest : public test::EngineTest {};

// The font is kept between calls; a changed setting must still be followed at once, both ways.
TEST_F(UiFontTest, FollowsTheFontSettingsAsTheyChange) {
    eng::Settings::Set("ui_font_fallback", "");
    eng::Font* shipped = eng::UiFont::Measuring();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(eng::UiFont::Measuring(), shipped);

    const std::string setFont = eng::Settings::GetString("ui_font", "");
    eng::Settings::Set("ui_font", "/nonexistent/NoSuchFont.ttf");
    EXPECT_EQ(eng::UiFont::Measuring(), nullptr) << "a font file that cannot be read gives no font";

    if (setFont.empty())
        eng::Settings::Reset();
    else
        eng::Settings::Set("ui_font", setFont);
    eng::Settings::Set("ui_font_fallback", "");
    EXPECT_EQ(eng::UiFont::Measuring(), shipped);
}

}  // namespace
