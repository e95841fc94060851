/*
 * Checks the header look-and-feel. It covers the popup-menu colours, which must match fixed ARGB
 * values. It covers how the popup font height follows referenceWidth through popupMenuFontScale,
 * with a lower limit. It also covers menu items, which are sized from that font and draw light
 * text on the dark background. Each test builds its own look-and-feel and sets referenceWidth
 * directly, so the tests share no state.
 */
#include <gtest/gtest.h>

#include "framework/gui/PluginHeaderLookAndFeel.h"
#include "framework/gui/support/GuiTestSupport.h"

using vantel::PluginHeaderLookAndFeel;
using vantel::VantelColourIds;

TEST (PluginHeaderLookAndFeel, DarkPopupMenuColours)
{
    PluginHeaderLookAndFeel lf;

    // Background, highlighted background and header text are all expected at 0xff191919, so a
    // highlighted row has the same fill as the rest of the menu.
    const std::pair<int, juce::uint32> cases[] = {
        { juce::PopupMenu::backgroundColourId, 0xff191919 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xff191919 },
        { juce::PopupMenu::headerTextColourId, 0xff191919 },
        { juce::PopupMenu::textColourId, 0xffaeaeae },
        { VantelColourIds::popupMenuSectionHeaderColourId, 0xffaaaaaa },
        // Left as the flat table has them.
        { juce::PopupMenu::highlightedTextColourId, 0xffff0000 },
        { VantelColourIds::accentColourId, 0xff94b3d4 },
        { juce::Label::textColourId, 0xffd3d3d3 },
    };

    for (auto& [colourId, argb] : cases)
        EXPECT_EQ (lf.findColour (colourId).getARGB(), argb) << std::hex << colourId;
}

TEST (PluginHeaderLookAndFeel, PopupMenuFontGrowsWithTheEditorHeight)
{
    PluginHeaderLookAndFeel lf;
    EXPECT_FLOAT_EQ (lf.popupMenuFontScale, 1.0f / 30.0f);

    // referenceWidth holds the editor's height; 100 until the editor's first resize.
    const std::pair<int, float> cases[] = { { 100, 11.0f }, { 329, 11.0f }, { 330, 11.0f }, { 450, 15.0f }, { 600, 20.0f } };

    for (auto [reference, height] : cases)
    {
        lf.referenceWidth = reference;
        const auto font = lf.getPopupMenuFont();
        EXPECT_NEAR (font.getHeight(), height, 1.0e-4f) << reference;
        // Only the height changes; the menu font keeps the regular font's typeface.
        EXPECT_EQ (font.getTypefaceName(), lf.getRegularFont().getTypefaceName());
    }
}

TEST (PluginHeaderLookAndFeel, MenuItemsAreSizedByTheFontAndDrawLightOnDark)
{
    PluginHeaderLookAndFeel lf;

    auto idealHeight = [&] (int reference)
    {
        lf.referenceWidth = reference;
        int width = 0, height = 0;
        lf.getIdealPopupMenuItemSize ("Init", false, 0, width, height);
        return height;
    };

    // Item height follows the font: 12 at reference 100 (font 11) and 22 at reference 600 (font
    // 20).
    EXPECT_EQ (idealHeight (100), 12);
    EXPECT_EQ (idealHeight (600), 22);

    juce::Image image (juce::Image::ARGB, 200, 24, true);
    {
        juce::Graphics g (image);
        lf.drawPopupMenuBackground (g, 200, 24);
        // The arguments describe an item that is not a separator, is active, not highlighted, not
        // ticked and has no submenu, with text "Init", no shortcut, no icon and no colour
        // override.
        lf.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, true, false, false, false, "Init", {}, nullptr, nullptr);
    }

    // The top-left pixel lies outside the text, so it shows the menu background.
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), 0xff191919u);

    int light = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            light += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;

    // Pixels brighter than 0.5 can only come from the item text on the dark fill, so more than 10
    // of them means the text was drawn.
    EXPECT_GT (light, 10) << "the item text";
}
