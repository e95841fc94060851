#include "framework/editor/BarsTestSupport.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/support/TextInk.h"

#include <gtest/gtest.h>

using vantel::test::TextInk;

namespace
{
    TextInk inkOf (juce::TextButton& button)     { return TextInk (TextInk::drawnText (button)); }

    class MarkedNameTest : public vantel::test::BarsTest
    {
    protected:
        vantel::PresetFileManager& midiManager()     { return *processor->getMidiPresetManager(); }

        static bool shows (juce::Button& button, const juce::String& text)
        {
            return movra_test::waitUntil ([&] { return button.getButtonText() == text; }, 10000);
        }
    };

    const juce::String longName ("Warm Bit Crusher Distortion Lead Sound");   // no descenders
}

//==============================================================================
// A name too long for the bar keeps the size a short one has and stays on one line: it is
// shortened with an ellipsis, and the unsaved-changes mark after it always shows.
TEST_F (MarkedNameTest, LongNamesInTheBarsStayOnOneLineAtTheirSizeAndKeepTheMark)
{
    const auto shortPreset = writePreset (userFolder().getChildFile ("Lead.olpreset"), 1.0);
    const auto longPreset = writePreset (userFolder().getChildFile (longName + ".olpreset"), 2.0);
    const auto longMapping = writeMidiPreset (userMidiFolder().getChildFile ("Warm Bit Crusher Distortion.olpreset"), 30);
    openEditor();

    auto& name = dynamic_cast<juce::TextButton&> (header().getPresetNameButton());
    auto& midi = footer().getMidiMenuButton();
    ASSERT_EQ (name.getBounds(), juce::Rectangle<int> (300, 13, 150, 22));
    ASSERT_EQ (midi.getBounds(), juce::Rectangle<int> (569, 5, 81, 19));

    // The height of a short name's line: the size every name keeps.
    manager().loadPresetFile (shortPreset, nullptr);
    ASSERT_TRUE (shows (name, "Lead"));
    const auto shortLines = inkOf (name).lines();
    ASSERT_EQ (shortLines.size(), 1u) << inkOf (name).describe();
    const int normalHeight = shortLines[0].getLength();

    manager().loadPresetFile (longPreset, nullptr);
    midiManager().loadPresetFile (longMapping, nullptr);

    struct Case
    {
        const char* name;
        juce::TextButton& button;
        juce::String text;
        bool dirty;
        int minimumLineHeight;
    };

    // The footer's button is 81 px wide: its names shrink, to no less than 0.6 x 19 px high
    // (capitals about 6 px), before they are shortened.
    const Case cases[] { { "header, clean", name, longName, false, normalHeight },
                         { "header, dirty", name, longName + " *", true, normalHeight },
                         { "footer, dirty", midi, "MIDI : Warm Bit Crusher Distortion *", true, 6 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        if (c.dirty)
        {
            setAlpha (alphaValue() + 1.0);
            midiManager().stateChanged (nullptr);
        }

        ASSERT_TRUE (shows (c.button, c.text));
        const auto ink = inkOf (c.button);
        const auto lines = ink.lines();
        ASSERT_EQ (lines.size(), 1u) << ink.describe();
        ASSERT_GE (ink.clusters.size(), 4u) << ink.describe();

        const auto line = lines[0];
        EXPECT_GE (line.getLength(), c.minimumLineHeight) << ink.describe();

        if (c.minimumLineHeight == normalHeight)
        {
            EXPECT_LE (line.getLength(), normalHeight) << ink.describe();
        }

        // Nothing is cut or touches either end of the button.
        EXPECT_GT (ink.clusters.front().left, 1) << ink.describe();
        EXPECT_LT (ink.clusters.back().right, c.button.getWidth() - 2) << ink.describe();

        const auto count = ink.clusters.size();

        if (c.dirty)
        {
            EXPECT_TRUE (TextInk::isRaised (ink.clusters.back(), line)) << "no mark at the end: " << ink.describe();
            EXPECT_TRUE (ink.ellipsisEndsAt (count - 1, line)) << "no ellipsis before the mark: " << ink.describe();
        }
        else
        {
            EXPECT_TRUE (ink.ellipsisEndsAt (count, line)) << "no ellipsis at the end: " << ink.describe();
        }
    }

    // The framework's base look-and-feel, which a product may give the bars, keeps the mark too.
    {
        vantel::VantelLookAndFeel plain;
        name.setLookAndFeel (&plain);
        const auto ink = inkOf (name);
        name.setLookAndFeel (nullptr);

        ASSERT_EQ (ink.lines().size(), 1u) << ink.describe();
        ASSERT_GE (ink.clusters.size(), 4u) << ink.describe();
        const auto line = ink.lines()[0];
        EXPECT_TRUE (TextInk::isRaised (ink.clusters.back(), line)) << ink.describe();
        EXPECT_TRUE (ink.ellipsisEndsAt (ink.clusters.size() - 1, line)) << ink.describe();
    }

    // A name that fits shows in full before its mark.
    manager().loadPresetFile (shortPreset, nullptr);
    setAlpha (alphaValue() + 1.0);
    ASSERT_TRUE (shows (name, "Lead *"));
    const auto ink = inkOf (name);
    ASSERT_EQ (ink.lines().size(), 1u) << ink.describe();
    const auto line = ink.lines()[0];
    EXPECT_EQ (line.getLength(), normalHeight) << ink.describe();
    EXPECT_TRUE (TextInk::isRaised (ink.clusters.back(), line)) << ink.describe();
    EXPECT_FALSE (ink.ellipsisEndsAt (ink.clusters.size() - 1, line)) << ink.describe();
}
