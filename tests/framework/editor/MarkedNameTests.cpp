#include "framework/editor/BarsTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    /** Where a button's text leaves ink, as its look-and-feel draws it into a clear image. */
    struct Ink
    {
        struct Cluster
        {
            int left, right, top, bottom;   // inclusive pixel bounds of one run of inked columns
        };

        explicit Ink (juce::TextButton& button)
            : image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true)
        {
            {
                juce::Graphics g (image);
                button.getLookAndFeel().drawButtonText (g, button, false, false);
            }

            for (int x = 0; x < image.getWidth(); ++x)
            {
                int top = -1, bottom = -1;

                for (int y = 0; y < image.getHeight(); ++y)
                {
                    if (isInk (x, y))
                    {
                        top = top < 0 ? y : top;
                        bottom = y;
                        rowHasInk.setBit (y);
                    }
                }

                if (top < 0)
                    continue;

                if (! clusters.empty() && clusters.back().right == x - 1)
                {
                    auto& c = clusters.back();
                    c.right = x;
                    c.top = juce::jmin (c.top, top);
                    c.bottom = juce::jmax (c.bottom, bottom);
                }
                else
                {
                    clusters.push_back ({ x, x, top, bottom });
                }
            }
        }

        bool isInk (int x, int y) const     { return image.getPixelAt (x, y).getAlpha() > 64; }

        /** The runs of inked rows: one per line of text. */
        std::vector<juce::Range<int>> lines() const
        {
            std::vector<juce::Range<int>> result;

            for (int y = 0; y < image.getHeight(); ++y)
            {
                if (! rowHasInk[y])
                    continue;

                if (! result.empty() && result.back().getEnd() == y)
                    result.back().setEnd (y + 1);
                else
                    result.push_back ({ y, y + 1 });
            }

            return result;
        }

        /** A cluster whose ink lies in the upper part of the line: the raised asterisk. */
        static bool isRaised (const Cluster& c, juce::Range<int> line)
        {
            return c.bottom < line.getStart() + (int) (0.65f * (float) line.getLength());
        }

        /** A cluster that lies in the lower part of the line: dots on the baseline. */
        static bool isLow (const Cluster& c, juce::Range<int> line)
        {
            return c.top > line.getStart() + (int) (0.6f * (float) line.getLength());
        }

        /** Do the clusters just before index end form an ellipsis: dots on the baseline, wider
            than one full stop (at small sizes the three dots may touch)? */
        bool ellipsisEndsAt (size_t end, juce::Range<int> line) const
        {
            auto first = end;

            while (first > 0 && isLow (clusters[first - 1], line))
                --first;

            return first < end
                && clusters[end - 1].right - clusters[first].left + 1 >= (int) (0.6f * (float) line.getLength());
        }

        juce::Image image;
        juce::BigInteger rowHasInk;
        std::vector<Cluster> clusters;
    };

    std::string describe (const Ink& ink)
    {
        juce::String text;

        for (auto& l : ink.lines())
            text << "line " << l.getStart() << ".." << l.getEnd() << "; ";

        for (auto& c : ink.clusters)
            text << "[" << c.left << "-" << c.right << " " << c.top << "-" << c.bottom << "] ";

        return text.toStdString();
    }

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
    const auto shortLines = Ink (name).lines();
    ASSERT_EQ (shortLines.size(), 1u) << describe (Ink (name));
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
        const Ink ink (c.button);
        const auto lines = ink.lines();
        ASSERT_EQ (lines.size(), 1u) << describe (ink);
        ASSERT_GE (ink.clusters.size(), 4u) << describe (ink);

        const auto line = lines[0];
        EXPECT_GE (line.getLength(), c.minimumLineHeight) << describe (ink);

        if (c.minimumLineHeight == normalHeight)
            EXPECT_LE (line.getLength(), normalHeight) << describe (ink);

        // Nothing is cut or touches either end of the button.
        EXPECT_GT (ink.clusters.front().left, 1) << describe (ink);
        EXPECT_LT (ink.clusters.back().right, c.button.getWidth() - 2) << describe (ink);

        const auto count = ink.clusters.size();

        if (c.dirty)
        {
            EXPECT_TRUE (Ink::isRaised (ink.clusters.back(), line)) << "no mark at the end: " << describe (ink);
            EXPECT_TRUE (ink.ellipsisEndsAt (count - 1, line)) << "no ellipsis before the mark: " << describe (ink);
        }
        else
        {
            EXPECT_TRUE (ink.ellipsisEndsAt (count, line)) << "no ellipsis at the end: " << describe (ink);
        }
    }

    // A name that fits shows in full before its mark.
    manager().loadPresetFile (shortPreset, nullptr);
    setAlpha (alphaValue() + 1.0);
    ASSERT_TRUE (shows (name, "Lead *"));
    const Ink ink (name);
    ASSERT_EQ (ink.lines().size(), 1u) << describe (ink);
    const auto line = ink.lines()[0];
    EXPECT_EQ (line.getLength(), normalHeight) << describe (ink);
    EXPECT_TRUE (Ink::isRaised (ink.clusters.back(), line)) << describe (ink);
    EXPECT_FALSE (ink.ellipsisEndsAt (ink.clusters.size() - 1, line)) << describe (ink);
}
