// The built VST3 module's editor in a host window under the X server, driven with the server's
// own pointer: the header's presets menu, previous and next, undo, the A/B states, the footer's
// MIDI menu and learn mode, and the footer's tooltip display.
#include <gtest/gtest.h>

#include "host/support/HostedEditorWindow.h"

using movra_test::HostedEditorWindow;
using juce::Point;
using juce::Rectangle;

namespace
{
    juce::File userPresetsFolder()
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Ondrel/Movra/presets");
    }

    void writePreset (const juce::String& name, double drive)
    {
        const auto file = userPresetsFolder().getChildFile (name + ".olpreset");
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"1.2.5\">\r\n"
                              "  <PARAMS drive=\"" + juce::String (drive) + "\"/>\r\n</Movra>\r\n");
    }

    /** Where the bars put their parts in an editor of this width and 316 high (44 px header,
        28 px footer at 288), as their layout rules say. */
    struct BarsLayout
    {
        explicit BarsLayout (int w)
        {
            const int g = juce::roundToInt (0.2f * (float) w);
            const int nameX = juce::roundToInt ((float) (w - g) / 2.0f);
            presetName = { nameX, 13, g, 22 };
            next = { nameX + g + 4, 13, 22, 22 };
            previous = { nameX - 26, 13, 22, 22 };
            undo = { previous.getX() - 66, 13, 22, 22 };

            const int x0 = next.getRight() + 22;
            stateA = { x0, 15, 20, 20 };
            stateB = { x0 + 20, 19, 16, 16 };
            copy = { x0 + 36, 15, 20, 20 };

            const int c = juce::roundToInt (0.7f * (float) w);
            const int room = w - c - 27;
            midiSwitch = { c + room - 64, 293, 18, 18 };
            midiMenu = { c + room - 73 - 81, 293, 81, 19 };
            tooltips = { 0, 289, c, 27 };
        }

        Rectangle<int> presetName, next, previous, undo, stateA, stateB, copy, midiSwitch, midiMenu, tooltips;
        const Rectangle<int> driveKnob { 16, 59, 100, 100 };
        const juce::Range<int> barFreeRows { 44, 288 };
    };

    const juce::Colour menuBackground (0xff121212);

    /** The hosted editor with helpers for the bars. */
    struct BarsHostFixture : public ::testing::Test
    {
        BarsHostFixture()
        {
            writePreset ("Alpha", 20.0);
            writePreset ("Beta", 70.0);
        }

        void SetUp() override
        {
            host = std::make_unique<HostedEditorWindow>();
            ASSERT_TRUE (host->isReady()) << host->describeMissing();
            layout = std::make_unique<BarsLayout> (host->getWidth());

            // Drawn, with the header's name button.
            ASSERT_TRUE (host->waitForImage ([&] (const juce::Image& image)
            {
                return movra_test::countBrightPixels (image, layout->presetName) > 30;
            }));
        }

        void TearDown() override
        {
            host.reset();
        }

        /** Clicks the button and waits for its menu; another program on the same display may take
            the focus, which closes a menu at once, so this tries a few times. Returns the menu's
            rows of text, empty when it never stayed open. */
        std::vector<juce::Range<int>> openMenu (Rectangle<int> button, bool below)
        {
            for (int attempt = 0; attempt < 5; ++attempt)
            {
                host->moveTo (button.getCentre());
                host->waitForStillImage();
                const auto before = host->grab();
                host->click (button.getCentre());

                std::vector<juce::Range<int>> rows;
                host->waitForImage ([&] (const juce::Image& after)
                {
                    rows = movra_test::findMenuTextRows (before, after, button, below, layout->barFreeRows, menuBackground);
                    return rows.size() >= 3;
                }, 5000);

                if (rows.size() >= 3)
                {
                    menuOpened = juce::Time::getMillisecondCounter();
                    return rows;
                }

                juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
            }

            return {};
        }

        /** Clicks the middle of a menu row, once the menu takes clicks (not in its first 250 ms). */
        void chooseRow (juce::Range<int> row, Rectangle<int> button)
        {
            const Point<int> target (button.getX() + 40, (row.getStart() + row.getEnd()) / 2);
            host->moveTo (target);
            movra_test::waitUntil ([this] { return juce::Time::getMillisecondCounter() > menuOpened + 400; });
            host->click (target);
        }

        /** Waits until the state button shows itself on (its icon in the accent colour). */
        bool waitUntilActive (Rectangle<int> stateButton)
        {
            return host->waitForImage ([&] (const juce::Image& image)
            {
                int warm = 0;

                for (int y = stateButton.getY(); y < stateButton.getBottom(); ++y)
                    for (int x = stateButton.getX(); x < stateButton.getRight(); ++x)
                        warm += image.getPixelAt (x, y).getRed() - image.getPixelAt (x, y).getBlue() > 60 ? 1 : 0;

                return warm >= 10;
            });
        }

        /** Moves the pointer over the header until previous and next show, then clicks one. */
        void clickArrow (Rectangle<int> arrow)
        {
            auto arrowShows = [&] (const juce::Image& image) { return movra_test::countBrightPixels (image, arrow, 100) > 5; };
            bool shown = false;

            // A move made while a closing menu still covered the bar reaches the menu's window, not
            // the editor's (late on a loaded machine): the pointer moves again until the bar sees it.
            for (int attempt = 0; attempt < 10 && ! shown; ++attempt)
            {
                host->moveTo (layout->presetName.getCentre().translated (attempt % 2, 0));
                shown = host->waitForImage (arrowShows, 3000);
            }

            ASSERT_TRUE (shown);
            host->click (arrow.getCentre());
        }

        std::unique_ptr<HostedEditorWindow> host;
        std::unique_ptr<BarsLayout> layout;
        juce::uint32 menuOpened = 0;
    };
}

//==============================================================================
TEST_F (BarsHostFixture, PresetsMenuNextPreviousAndUndo)
{
    ASSERT_TRUE (host->waitForValue ("drive", 0.0));
    const auto knobBefore = host->grab();

    // Save, Save as..., Browse..., Freezer..., "USER Presets:", Alpha, Beta. A program sharing
    // the display may take the focus and close the menu before the click: try again then.
    size_t rowsFound = 0;

    for (int attempt = 0; attempt < 4 && host->stateValue ("drive") != 70.0; ++attempt)
    {
        const auto rows = openMenu (layout->presetName, true);
        rowsFound = rows.size();

        if (rows.size() == 7)
        {
            chooseRow (rows[6], layout->presetName);
            host->waitForValue ("drive", 70.0, 5000);
        }
    }

    ASSERT_EQ (rowsFound, 7u);
    ASSERT_TRUE (host->waitForValue ("drive", 70.0));

    // The drive knob shows the new value.
    EXPECT_TRUE (host->waitForImage ([&] (const juce::Image& image)
    {
        return movra_test::countChangedPixels (knobBefore, image, layout->driveKnob) > 100;
    }));

    clickArrow (layout->previous);
    ASSERT_TRUE (host->waitForValue ("drive", 20.0));
    clickArrow (layout->next);
    ASSERT_TRUE (host->waitForValue ("drive", 70.0));

    // Undo steps back through the loads.
    host->click (layout->undo.getCentre());
    ASSERT_TRUE (host->waitForValue ("drive", 20.0));
    host->click (layout->undo.getCentre());
    EXPECT_TRUE (host->waitForValue ("drive", 70.0));
    host->click (layout->undo.getCentre());
    EXPECT_TRUE (host->waitForValue ("drive", 0.0));
}

TEST_F (BarsHostFixture, StatesAAndBSwitchAndCopy)
{
    auto* drive = movra_test::findParameter (*host->plugin, "Drive");
    ASSERT_NE (drive, nullptr);
    ASSERT_TRUE (waitUntilActive (layout->stateA));

    drive->setValueNotifyingHost (0.3f);
    ASSERT_TRUE (host->waitForValue ("drive", 30.0));

    // The first switch to B keeps the live values; B then goes its own way.
    host->click (layout->stateB.getCentre());
    ASSERT_TRUE (waitUntilActive (layout->stateB));
    EXPECT_TRUE (host->waitForValue ("drive", 30.0));
    drive->setValueNotifyingHost (0.9f);
    ASSERT_TRUE (host->waitForValue ("drive", 90.0));

    // Back to A: its values return; B keeps its own.
    host->click (layout->stateA.getCentre());
    ASSERT_TRUE (host->waitForValue ("drive", 30.0));
    host->click (layout->stateB.getCentre());
    ASSERT_TRUE (host->waitForValue ("drive", 90.0));

    // Copy puts B's live values into A.
    host->click (layout->copy.getCentre());
    host->click (layout->stateA.getCentre());
    ASSERT_TRUE (waitUntilActive (layout->stateA));
    EXPECT_TRUE (host->waitForValue ("drive", 90.0));
}

TEST_F (BarsHostFixture, MidiLearnFromTheFooterAndTooltips)
{
    // Hovering a knob shows its tooltip in the footer; a bare part of the header shows none.
    host->moveTo ({ 170, 30 });
    ASSERT_TRUE (host->waitForImage ([&] (const juce::Image& image)
    {
        return movra_test::countBrightPixels (image, layout->tooltips, 100) == 0;
    }));
    host->moveTo (layout->driveKnob.getCentre());
    EXPECT_TRUE (host->waitForImage ([&] (const juce::Image& image)
    {
        return movra_test::countBrightPixels (image, layout->tooltips, 100) > 30;
    }));

    // MIDI on: the "MIDI..." button appears.
    host->click (layout->midiSwitch.getCentre());
    ASSERT_TRUE (host->waitForImage ([&] (const juce::Image& image)
    {
        return movra_test::countBrightPixels (image, layout->midiMenu, 120) > 20;
    }));
    ASSERT_TRUE (movra_test::waitUntil ([&] {
        auto state = host->pluginState();
        return state != nullptr && state->getBoolAttribute ("isMidiEnabled");
    }));

    // Input, MIDI Learn..., Save, Save as..., Browse... Learn mode shows as the blinking
    // "Stop Midi Learn" in place of "MIDI...": its text turns to the accent colour.
    auto stopLearnBlinks = [&] (const juce::Image& image)
    {
        int warm = 0;
        const auto area = layout->midiMenu;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                warm += image.getPixelAt (x, y).getRed() - image.getPixelAt (x, y).getBlue() > 60 ? 1 : 0;

        return warm >= 10;
    };

    size_t rowsFound = 0;
    bool learning = false;

    for (int attempt = 0; attempt < 4 && ! learning; ++attempt)
    {
        const auto rows = openMenu (layout->midiMenu, false);
        rowsFound = rows.size();

        if (rows.size() == 5)
        {
            chooseRow (rows[1], layout->midiMenu);
            learning = host->waitForImage (stopLearnBlinks, 5000);
        }
    }

    ASSERT_EQ (rowsFound, 5u);
    ASSERT_TRUE (learning);

    // A click on the knob asks for its controller (a pop-up that losing the focus closes); the
    // next controller moves it.
    const auto knobBefore = host->grab();
    auto sendController = [&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 127), 10);
        movra_test::processOneBlock (*host->plugin, buffer, midi);
        return std::abs (host->stateValue ("drive") - 100.0) < 1.0e-3;
    };

    bool learned = false;

    for (int attempt = 0; attempt < 4 && ! learned; ++attempt)
    {
        host->click (layout->driveKnob.getCentre());
        learned = movra_test::waitUntil (sendController, 5000);
    }

    ASSERT_TRUE (learned);

    EXPECT_TRUE (host->waitForImage ([&] (const juce::Image& image)
    {
        return movra_test::countChangedPixels (knobBefore, image, layout->driveKnob) > 100;
    }));

    auto state = host->pluginState();
    ASSERT_NE (state, nullptr);
    ASSERT_NE (state->getChildByName ("MIDIMAPPING"), nullptr);
    EXPECT_EQ (state->getChildByName ("MIDIMAPPING")->getIntAttribute ("drive", -1), 74);
}
