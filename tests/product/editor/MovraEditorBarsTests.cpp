#include "MovraPanelsTestSupport.h"

#include "framework/editor/PluginFooterComponent.h"
#include "framework/editor/PluginHeaderComponent.h"
#include "framework/editor/PluginToolWindows.h"
#include "framework/gui/PluginHeaderLookAndFeel.h"
#include "framework/gui/VantelColourIds.h"
#include "support/WaitUntil.h"

using juce::Rectangle;
using movra_test::MovraPanelsFixture;
using vantel::VantelColourIds;

namespace
{
    /** Pixels of the area whose red, green and blue all lie at or above the level. */
    int countBrightPixels (const juce::Image& image, Rectangle<int> area, int level)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                count += (c.getRed() >= level && c.getGreen() >= level && c.getBlue() >= level) ? 1 : 0;
            }

        return count;
    }

    struct RecordingWindows : public vantel::PluginToolWindows
    {
        void showSavePresetWindow() override                    {}
        void showPresetsBrowser() override                      {}
        void showFreezerWindow() override                       {}
        void showSaveMidiPresetWindow() override                {}
        void showMidiPresetsBrowser() override                  {}
        void showUpdatePresetConfirmation (const juce::String&) override {}
        void showAboutWindow (int tab) override                 { tabs.add (tab); }
        void showSavePresetFailed() override                    {}
        void showSaveMidiPresetFailed() override                {}

        juce::Array<int> tabs;
    };

    class AboutCountingEditor : public MovraEditor
    {
    public:
        using MovraEditor::MovraEditor;
        void showAboutOverlay() override    { ++aboutRequests; }

        int aboutRequests = 0;
    };
}

// At 750 x 316 the header is 44 px and the footer 28 px high; the bars place their children as
// fractions of their size, rounding ties to even (0.15 x 750 = 112.5 -> 112, 0.75 x 22 = 16.5
// -> 16, 0.25 x 18 = 4.5 -> 4).
TEST_F (MovraPanelsFixture, BarsLayoutAtTheDefaultSize)
{
    ASSERT_EQ (editor->getBounds(), Rectangle<int> (0, 0, 750, 316));
    auto& header = editor->getHeader();
    auto& footer = editor->getFooter();
    EXPECT_EQ (header.getBounds(), Rectangle<int> (0, 0, 750, 44));
    EXPECT_EQ (footer.getBounds(), Rectangle<int> (0, 288, 750, 28));

    struct Part { const char* name; juce::Component* component; Rectangle<int> expected; };

    for (const auto& p : { Part { "preset name", &header.getPresetNameButton(),  { 300, 13, 150, 22 } },
                           Part { "next",        header.getNextPresetButton(),     { 454, 13, 22, 22 } },
                           Part { "previous",    header.getPreviousPresetButton(), { 274, 13, 22, 22 } },
                           Part { "undo",        header.getUndoButton(),           { 208, 13, 22, 22 } },
                           Part { "redo",        header.getRedoButton(),           { 230, 13, 22, 22 } },
                           Part { "A",           &header.getStateAButton(),        { 498, 15, 20, 20 } },
                           Part { "B",           &header.getStateBButton(),        { 518, 19, 16, 16 } },
                           Part { "copy",        &header.getCopyStateButton(),     { 534, 15, 20, 20 } },
                           Part { "left logo",   &header.getLeftLogoButton(),      { 16, 4, 112, 35 } },
                           Part { "right logo",  &header.getRightLogoButton(),     { 600, 11, 150, 26 } },
                           Part { "tooltips",    &footer.getTooltipDisplay(),      { 0, 1, 525, 27 } },
                           Part { "preferences", &footer.getPreferencesButton(),   { 705, 5, 18, 18 } },
                           Part { "freezer",     &footer.getFreezerButton(),       { 686, 5, 18, 18 } },
                           Part { "MIDI switch", &footer.getMidiSwitch(),          { 659, 5, 18, 18 } },
                           Part { "MIDI menu",   &footer.getMidiMenuButton(),      { 569, 5, 81, 19 } },
                           Part { "stop learn",  &footer.getStopLearnButton(),     { 569, 5, 81, 19 } } })
    {
        ASSERT_NE (p.component, nullptr) << p.name;
        EXPECT_EQ (p.component->getBounds(), p.expected) << p.name << " " << p.component->getBounds().toString();
    }
}

// Drawn in memory: both bars in a shade darker than the panels (0x15 x 0.8696 = 0x12), a faint
// separator line on the edge they share with the panels, light logos, texts and icons.
TEST_F (MovraPanelsFixture, BarsRenderInTheProductsColours)
{
    const auto shot = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f)
                          .convertedToFormat (juce::Image::ARGB);
    const juce::Colour bar (0xff121212);

    for (auto [x, y] : { std::pair { 170, 5 }, std::pair { 170, 42 }, std::pair { 740, 40 },
                         std::pair { 100, 289 }, std::pair { 620, 314 }, std::pair { 550, 300 } })
        EXPECT_EQ (shot.getPixelAt (x, y), bar) << x << ", " << y;

    // 0x09ffffff over the bar colour.
    for (auto [x, y] : { std::pair { 170, 43 }, std::pair { 5, 43 }, std::pair { 100, 288 }, std::pair { 745, 288 } })
    {
        const auto c = shot.getPixelAt (x, y);
        EXPECT_NEAR (c.getRed(), 26, 1) << x << ", " << y;
        EXPECT_EQ (c.getRed(), c.getBlue()) << x << ", " << y;
    }

    EXPECT_EQ (shot.getPixelAt (170, 44), juce::Colour (0xff151515));
    EXPECT_EQ (shot.getPixelAt (100, 287), juce::Colour (0xff151515));

    auto& header = editor->getHeader();
    auto& footer = editor->getFooter();

    struct Area { const char* name; Rectangle<int> bounds; int minBright; };

    for (const auto& a : { Area { "left logo",   header.getLeftLogoButton().getBounds(), 150 },
                           Area { "right logo",  header.getRightLogoButton().getBounds(), 150 },
                           Area { "preset name", header.getPresetNameButton().getBounds(), 30 },
                           Area { "B",           header.getStateBButton().getBounds(), 15 },
                           Area { "copy",        header.getCopyStateButton().getBounds(), 15 },
                           Area { "preferences", footer.getPreferencesButton().getBounds().translated (0, 288), 15 },
                           Area { "MIDI switch", footer.getMidiSwitch().getBounds().translated (0, 288), 15 } })
        EXPECT_GE (countBrightPixels (shot, a.bounds, 120), a.minBright) << a.name;

    // Undo, disabled for now, is drawn dimmed.
    const auto undoArea = shot.getClippedImage (header.getUndoButton()->getBounds());
    EXPECT_GE (vantel::test::countPixelsDifferentFrom (undoArea, bar), 15);

    // The active state's icon shows in the accent colour, the red of the pressed icons.
    int accent = 0;
    const auto aArea = header.getStateAButton().getBounds();

    for (int y = aArea.getY(); y < aArea.getBottom(); ++y)
        for (int x = aArea.getX(); x < aArea.getRight(); ++x)
            accent += (shot.getPixelAt (x, y).getRed() - shot.getPixelAt (x, y).getBlue() > 60) ? 1 : 0;

    EXPECT_GE (accent, 15);
    EXPECT_EQ (vantel::test::strongestInkIn (shot, aArea), juce::Colour (0xffb91b18));
}

TEST_F (MovraPanelsFixture, BarsTakeTheProductsColoursLogosAndActions)
{
    auto& headerLook = editor->getHeaderLookAndFeel();
    const auto accent = editor->getMovraLookAndFeel().findColour (VantelColourIds::iconDownColourId);

    for (auto id : { (int) juce::PopupMenu::highlightedTextColourId, (int) VantelColourIds::accentColourId,
                     (int) juce::TextButton::textColourOnId, (int) VantelColourIds::barActiveColourId })
        EXPECT_EQ (headerLook.findColour (id), accent) << juce::String::toHexString (id);

    EXPECT_EQ (headerLook.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff121212));
    EXPECT_EQ (headerLook.findColour (juce::PopupMenu::textColourId), juce::Colour (0xff121212).contrasting (0.8f));
    EXPECT_EQ (editor->getHeader().findColour (VantelColourIds::barTextColourId), juce::Colour (0xff121212).contrasting (1.0f));
    EXPECT_EQ (editor->getFooter().findColour (VantelColourIds::iconDownColourId), accent);

    EXPECT_TRUE (editor->getHeader().getLeftLogoButton().isVisible());
    EXPECT_TRUE (editor->getHeader().getRightLogoButton().isVisible());

    // The footer's preferences button opens the about window on "Preferences", its first tab.
    auto windows = std::make_unique<RecordingWindows>();
    auto* recorder = windows.get();
    editor->setToolWindows (std::move (windows));
    editor->getFooter().getPreferencesButton().triggerClick();
    EXPECT_TRUE (movra_test::waitUntil ([&] { return recorder->tabs.size() == 1; }));
    EXPECT_EQ (recorder->tabs[0], 0);
}

TEST (MovraEditorLogos, EitherLogoAsksForTheAboutOverlay)
{
    vantel::test::FixedDisplay display { { 0, 0, 1920, 1050 } };
    auto processor = movra_test::createProcessor();
    AboutCountingEditor editor (*processor);
    editor.initialise();

    editor.getHeader().getLeftLogoButton().triggerClick();
    editor.getHeader().getRightLogoButton().triggerClick();
    EXPECT_TRUE (movra_test::waitUntil ([&] { return editor.aboutRequests == 2; }));
}
