// The built VST3 module's editor in a host window under the X server, driven with the server's
// own pointer: the header's presets and clipboard menus, previous and next, undo, the A/B states,
// the footer's MIDI menu and learn mode, and the footer's tooltip display; each menu opened by
// one click after a rest, while the host takes the keyboard for its own window as Ardour does,
// and two editors side by side.
#include <gtest/gtest.h>

#include "framework/gui/PluginBarsLayout.h"
#include "product/editor/MovraEditorLayout.h"

#include <functional>

#include "host/support/BusyHostLoop.h"

// After JUCE and the test framework (Xlib's macros).
#include "host/support/HostedMenus.h"

using movra_test::HostedEditorWindow;
using movra_test::ShownMenu;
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
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"" MOVRA_VERSION "\">\r\n"
                              "  <PARAMS drive=\"" + juce::String (drive) + "\"/>\r\n</Movra>\r\n");
    }

    /** Where the editor puts the bars' parts, in the editor's coordinates: the product's own layout. */
    struct BarsLayout
    {
        BarsLayout (int w, int h)
        {
            const auto editor = MovraEditorLayout::forSize (w, h);
            const auto header = vantel::PluginBarsLayout::header (w, editor.header.getHeight(), w > h);
            const auto footer = vantel::PluginBarsLayout::footer (w, editor.footer.getHeight());
            const auto inFooter = [&] (Rectangle<int> r) { return r + editor.footer.getPosition(); };

            presetName = header.presetName;
            next = header.next;
            previous = header.previous;
            undo = header.undo;
            stateA = header.stateA;
            stateB = header.stateB;
            copy = header.copy;
            midiSwitch = inFooter (footer.midiSwitch);
            midiMenu = inFooter (footer.midiMenu);
            tooltips = inFooter (footer.tooltipDisplay);
            barFreeRows = { editor.main.getY(), editor.main.getBottom() };

            // A bare part of the header, between the left logo and undo.
            bareHeader = { (header.leftLogo.getRight() + undo.getX()) / 2, presetName.getCentreY() };
        }

        Rectangle<int> presetName, next, previous, undo, stateA, stateB, copy, midiSwitch, midiMenu, tooltips;
        juce::Range<int> barFreeRows;
        Point<int> bareHeader;
        const Rectangle<int> driveKnob { 16, 59, 100, 100 }, crushKnob { 132, 59, 100, 100 };
    };

    const juce::Colour menuBackground (0xff121212);

    /** Longer than every timer of the editor and of the application framework's windows (the
        longest, JUCE's release of a window's unused backing image, runs after 3 s). */
    constexpr int restMs = 5000;

    bool hasUnpaintedPixels (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if ((image.getPixelAt (x, y).getARGB() & 0xffffff) == 0)
                    return true;

        return false;
    }

    /** Whether the state button shows itself on (its icon in the accent colour). */
    bool showsActive (const juce::Image& image, Rectangle<int> area)
    {
        int warm = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                warm += image.getPixelAt (x, y).getRed() - image.getPixelAt (x, y).getBlue() > 60 ? 1 : 0;

        return warm >= 10;
    }

    /** A hosted editor with helpers for the bars. */
    struct BarsHost
    {
        explicit BarsHost (Point<int> position = { HostedEditorWindow::windowX, HostedEditorWindow::windowY },
                           movra_test::PluginFormat format = movra_test::PluginFormat::vst3)
            : host (format, position)
        {
        }

        /** False, with the reason added to the test's failures, when the editor does not show. */
        bool open()
        {
            EXPECT_TRUE (host.isReady()) << host.describeMissing();

            if (! host.isReady())
                return false;

            layout = std::make_unique<BarsLayout> (host.getWidth(), host.getHeight());

            // Drawn whole, with the header's name button: no pixel is left as the server shows a
            // window nothing has painted yet (black; the editor draws none). On a busy machine the
            // first paints cover parts of the editor, and a screen read then as "before" a click
            // would take the rest of the editor for what the click changed.
            return host.waitForImage ([&] (const juce::Image& image)
            {
                return movra_test::countBrightPixels (image, layout->presetName) > 30 && ! hasUnpaintedPixels (image);
            });
        }

        /** Clicks the opener once and waits for its menu, with that many rows of text, above or
            below it. */
        ShownMenu openMenu (Rectangle<int> opener, bool below, size_t numRows, unsigned int button = 1)
        {
            return movra_test::openBarMenu (host, opener, below, numRows, layout->barFreeRows, menuBackground, button);
        }

        /** The pointer rests on a spot of the editor for longer than every timer runs. */
        void rest (Point<int> spot)
        {
            host.moveTo (spot);
            movra_test::waitForTimersOf (restMs, restMs + 60000);
        }

        /** Whether the footer's tooltip strip shows text (light on its dark background). */
        bool showsTooltip (const juce::Image& image) const
        {
            return movra_test::countBrightPixels (image, layout->tooltips, 60) > 30;
        }

        /** Waits until the footer's tooltip strip shows text (or shows none). */
        bool waitForTooltip (bool shown)
        {
            return host.waitForImage ([&] (const juce::Image& image) { return showsTooltip (image) == shown; });
        }

        bool waitUntilActive (Rectangle<int> stateButton)
        {
            return host.waitForImage ([&] (const juce::Image& image) { return showsActive (image, stateButton); });
        }

        /** Puts the pointer beside the editor, on the desktop: nothing of the editor is hovered
            when it first draws (the pointer left where an earlier editor's menu showed would be
            over a control of this one). */
        void putThePointerBeside()
        {
            host.pointer.moveTo (host.origin.x - 30, host.origin.y + 50);
            host.pointer.sync();
        }

        /** Moves the pointer over the header once and clicks the arrow as soon as it shows. */
        void clickArrow (Rectangle<int> arrow)
        {
            host.moveTo (layout->presetName.getCentre());
            ASSERT_TRUE (host.waitForImage ([&] (const juce::Image& image)
            {
                return movra_test::countBrightPixels (image, arrow, 100) > 5;
            }));
            host.click (arrow.getCentre());
        }

        /** Switches MIDI on with one click and waits for the "MIDI..." button. */
        bool switchMidiOn()
        {
            host.click (layout->midiSwitch.getCentre());
            return host.waitForImage ([&] (const juce::Image& image)
            {
                return movra_test::countBrightPixels (image, layout->midiMenu, 120) > 20;
            });
        }

        /** Learn mode shows as the blinking "Stop Midi Learn" in place of "MIDI...": its text turns
            to the accent colour. */
        bool waitForLearnMode()
        {
            return host.waitForImage ([&] (const juce::Image& image) { return showsActive (image, layout->midiMenu); });
        }

        HostedEditorWindow host;
        std::unique_ptr<BarsLayout> layout;
    };

    struct BarsHostFixture : public ::testing::Test
    {
        BarsHostFixture()
        {
            writePreset ("Alpha", 20.0);
            writePreset ("Beta", 70.0);
        }

        void SetUp() override
        {
            bars = std::make_unique<BarsHost>();
            ASSERT_TRUE (bars->open());
            host = &bars->host;
            layout = bars->layout.get();
        }

        void TearDown() override
        {
            bars.reset();
        }

        std::unique_ptr<BarsHost> bars;
        HostedEditorWindow* host = nullptr;
        BarsLayout* layout = nullptr;
    };
}

//==============================================================================
TEST_F (BarsHostFixture, PresetsMenuNextPreviousAndUndo)
{
    ASSERT_TRUE (host->waitForValue ("drive", 0.0));
    const auto knobBefore = host->grab();

    // Save, Save as..., Browse..., Freezer..., "USER Presets:", Alpha, Beta.
    const auto menu = bars->openMenu (layout->presetName, true, 7);
    ASSERT_EQ (menu.rows.size(), 7u);
    ASSERT_TRUE (movra_test::chooseMenuRow (*host, menu, 6));
    ASSERT_TRUE (host->waitForValue ("drive", 70.0));

    // The drive knob shows the new value.
    EXPECT_TRUE (host->waitForImage ([&] (const juce::Image& image)
    {
        return movra_test::countChangedPixels (knobBefore, image, layout->driveKnob) > 100;
    }));

    // A move over the bar once the menu has gone shows the arrows.
    ASSERT_TRUE (movra_test::waitUntilMenuGone (*host, menu));
    bars->clickArrow (layout->previous);
    ASSERT_TRUE (host->waitForValue ("drive", 20.0));
    bars->clickArrow (layout->next);
    ASSERT_TRUE (host->waitForValue ("drive", 70.0));

    // Undo steps back through the loads.
    host->click (layout->undo.getCentre());
    ASSERT_TRUE (host->waitForValue ("drive", 20.0));
    host->click (layout->undo.getCentre());
    EXPECT_TRUE (host->waitForValue ("drive", 70.0));
    host->click (layout->undo.getCentre());
    EXPECT_TRUE (host->waitForValue ("drive", 0.0));
}

TEST_F (BarsHostFixture, EveryBarMenuOpensOnOneClickAfterARestAndStaysWhileTheHostHasTheKeyboard)
{
    struct MenuCase
    {
        const char* name;
        Rectangle<int> opener;
        bool below;
        unsigned int mouseButton;
        size_t numRows, row;
        std::function<bool()> prepare, chosen;
    };

    // The presets menu (Save, Save as..., Browse..., Freezer..., "USER Presets:", Alpha, Beta), the
    // clipboard menu (Copy to clipboard, Paste from clipboard) and the MIDI menu (Input, MIDI
    // Learn..., Save, Save as..., Browse...).
    const std::vector<MenuCase> cases {
        { "presets menu", layout->presetName, true, 1, 7, 6,
          [] { return true; },
          [&] { return host->waitForValue ("drive", 70.0); } },
        { "clipboard menu", layout->presetName, true, 3, 2, 0,
          [&] { host->pointer.clearSelection ("CLIPBOARD"); return host->pointer.selectionOwner ("CLIPBOARD") == 0; },
          [&] { return movra_test::waitUntil ([&] { return host->pointer.selectionOwner ("CLIPBOARD") != 0; }); } },
        { "MIDI menu", layout->midiMenu, false, 1, 5, 1,
          [&] { return bars->switchMidiOn(); },
          [&] { return bars->waitForLearnMode(); } },
    };

    for (const auto& menuCase : cases)
    {
        SCOPED_TRACE (menuCase.name);
        ASSERT_TRUE (menuCase.prepare());

        // Hovering the opener, then one click.
        bars->rest (menuCase.opener.getCentre());
        const auto menu = bars->openMenu (menuCase.opener, menuCase.below, menuCase.numRows, menuCase.mouseButton);
        ASSERT_EQ (menu.rows.size(), menuCase.numRows);

        // Ardour's window takes the keyboard after the plug-in has handled the click: the menu
        // stays, and takes the user's choice.
        ASSERT_TRUE (host->giveTheKeyboardToTheHostWindow());
        EXPECT_TRUE (movra_test::chooseMenuRow (*host, menu, menuCase.row));
        EXPECT_TRUE (menuCase.chosen());
        ASSERT_TRUE (movra_test::waitUntilMenuGone (*host, menu));
    }
}

TEST_F (BarsHostFixture, StatesAAndBSwitchAndCopy)
{
    auto* drive = movra_test::findParameter (*host->plugin, "Drive");
    ASSERT_NE (drive, nullptr);
    ASSERT_TRUE (bars->waitUntilActive (layout->stateA));

    drive->setValueNotifyingHost (0.3f);
    ASSERT_TRUE (host->waitForValue ("drive", 30.0));

    // The first switch to B keeps the live values; B then goes its own way.
    host->click (layout->stateB.getCentre());
    ASSERT_TRUE (bars->waitUntilActive (layout->stateB));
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
    ASSERT_TRUE (bars->waitUntilActive (layout->stateA));
    EXPECT_TRUE (host->waitForValue ("drive", 90.0));
}

TEST_F (BarsHostFixture, MidiLearnFromTheFooterAndTooltips)
{
    // Hovering a knob shows its tooltip in the footer; a bare part of the header shows none.
    host->moveTo (layout->bareHeader);
    ASSERT_TRUE (bars->waitForTooltip (false));
    host->moveTo (layout->driveKnob.getCentre());
    EXPECT_TRUE (bars->waitForTooltip (true));

    // MIDI on: the "MIDI..." button appears.
    ASSERT_TRUE (bars->switchMidiOn());
    ASSERT_TRUE (movra_test::waitUntil ([&] {
        auto state = host->pluginState();
        return state != nullptr && state->getBoolAttribute ("isMidiEnabled");
    }));

    // Input, MIDI Learn..., Save, Save as..., Browse...
    const auto menu = bars->openMenu (layout->midiMenu, false, 5);
    ASSERT_EQ (menu.rows.size(), 5u);
    ASSERT_TRUE (movra_test::chooseMenuRow (*host, menu, 1));
    ASSERT_TRUE (bars->waitForLearnMode());

    // A click on the knob asks for its controller (a pop-up); the next controller moves it.
    const auto knobBefore = host->grab();
    host->click (layout->driveKnob.getCentre());

    ASSERT_TRUE (movra_test::waitUntil ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 127), 10);
        movra_test::processOneBlock (*host->plugin, buffer, midi);
        return std::abs (host->stateValue ("drive") - 100.0) < 1.0e-3;
    }));

    EXPECT_TRUE (host->waitForImage ([&] (const juce::Image& image)
    {
        return movra_test::countChangedPixels (knobBefore, image, layout->driveKnob) > 100;
    }));

    auto state = host->pluginState();
    ASSERT_NE (state, nullptr);
    ASSERT_NE (state->getChildByName ("MIDIMAPPING"), nullptr);
    EXPECT_EQ (state->getChildByName ("MIDIMAPPING")->getIntAttribute ("drive", -1), 74);
}

//==============================================================================
TEST (BarsOfTwoEditorsHost, EachFooterShowsItsOwnEditorsTooltipsOnly)
{
    BarsHost lower, upper ({ HostedEditorWindow::windowX, HostedEditorWindow::windowY - 400 });
    ASSERT_TRUE (lower.open());
    ASSERT_TRUE (upper.open());

    for (auto [hovered, other] : { std::pair<BarsHost*, BarsHost*> { &lower, &upper }, { &upper, &lower } })
    {
        SCOPED_TRACE (hovered == &lower ? "the lower editor hovered" : "the upper editor hovered");
        hovered->host.moveTo (hovered->layout->bareHeader);
        ASSERT_TRUE (hovered->waitForTooltip (false));
        ASSERT_TRUE (other->waitForTooltip (false));

        // Two controls in turn: the other footer has polled the pointer since the first showed.
        hovered->host.moveTo (hovered->layout->driveKnob.getCentre());
        ASSERT_TRUE (hovered->waitForTooltip (true));
        const auto first = hovered->host.grab();
        hovered->host.moveTo (hovered->layout->crushKnob.getCentre());
        ASSERT_TRUE (hovered->host.waitForImage ([&] (const juce::Image& image)
        {
            return movra_test::countChangedPixels (first, image, hovered->layout->tooltips) > 30 && hovered->showsTooltip (image);
        }, 60000));   // the tooltip's own delay stretches on a loaded machine

        EXPECT_FALSE (other->showsTooltip (other->host.grab()));
    }
}

TEST (BarsOfTwoEditorsHost, EachFooterFollowsThePointerMovedWhileThePlugInIsBusy)
{
    movra_test::BusyHostLoop loop;
    BarsHost lower, upper ({ HostedEditorWindow::windowX, HostedEditorWindow::windowY - 400 });
    ASSERT_TRUE (lower.open());
    ASSERT_TRUE (upper.open());

    lower.host.moveTo (lower.layout->crushKnob.getCentre());
    ASSERT_TRUE (lower.waitForTooltip (true));
    ASSERT_TRUE (upper.waitForTooltip (false));

    // From the lower editor's knob to the upper one's, while the plug-in is busy: its timers
    // run before it reads the move's events.
    ASSERT_TRUE (loop.actWhileBusy ([&] { upper.host.placePointer (upper.layout->driveKnob.getCentre()); }));

    EXPECT_TRUE (upper.waitForTooltip (true));
    EXPECT_TRUE (lower.waitForTooltip (false));
}

//==============================================================================
namespace
{
    /** Where a row of a menu found on the screen is clicked, in the editor's coordinates. */
    Point<int> rowSpot (const ShownMenu& menu, size_t row)
    {
        return { menu.area.getX() + 30, menu.rows[row].getStart() + menu.rows[row].getLength() / 2 };
    }
}

TEST (BarsHostInRealTime, AClickOnAPresetsMenuRowChoosesItHoweverThePointerGotThereAndWhenever)
{
    writePreset ("Alpha", 20.0);
    writePreset ("Beta", 70.0);

    struct ClickCase
    {
        movra_test::PluginFormat format;
        bool jump;          ///< one jump of the pointer onto the row (a tablet, a remote desktop), else moved by hand
        bool late;          ///< a second after the menu shows, else as soon as it shows
    };

    for (auto format : { movra_test::PluginFormat::vst3, movra_test::PluginFormat::vst2 })
        for (auto click : { ClickCase { format, true, false }, ClickCase { format, true, true },
                            ClickCase { format, false, false }, ClickCase { format, false, true } })
        {
            SCOPED_TRACE (juce::String (movra_test::formatName (click.format)) + (click.jump ? ", a jump onto the row" : ", moved by hand")
                          + (click.late ? ", a second after the menu shows" : ", as soon as the menu shows"));
            BarsHost bars ({ HostedEditorWindow::windowX, HostedEditorWindow::windowY }, click.format);
            bars.putThePointerBeside();
            ASSERT_TRUE (bars.open());
            auto& host = bars.host;
            ASSERT_TRUE (host.waitForValue ("drive", 0.0));

            // Save, Save as..., Browse..., Freezer..., "USER Presets:", Alpha and Beta.
            const auto opener = bars.layout->presetName.getCentre();
            const auto menu = bars.openMenu (bars.layout->presetName, true, 7);
            ASSERT_EQ (menu.rows.size(), 7u);
            const auto beta = rowSpot (menu, 6);

            if (click.late)
                movra_test::waitForTimersOf (1000);

            // On to Beta and a 40 ms press, as the user's hand makes it while the host runs.
            ASSERT_TRUE (host.gestureInRealTime ([&] (movra_test::X11Pointer& pointer, auto onScreen)
            {
                const auto from = onScreen (opener), to = onScreen (beta);

                if (click.jump)
                {
                    pointer.moveTo (to.x, to.y);
                    pointer.sync();
                    juce::Thread::sleep (5);
                }
                else
                {
                    for (int step = 1; step <= 10; ++step)
                    {
                        const auto p = from + (to - from) * step / 10;
                        pointer.moveTo (p.x, p.y);
                        pointer.sync();
                        juce::Thread::sleep (15);
                    }

                    juce::Thread::sleep (100);
                }

                pointer.press();
                pointer.sync();
                juce::Thread::sleep (40);
                pointer.release();
            }));

            EXPECT_TRUE (host.waitForValue ("drive", 70.0));
            EXPECT_TRUE (movra_test::waitUntilMenuGone (host, menu));
        }
}

TEST (BarsHostBusy, AClickOnAMenuRowInTheMenusFirstQuarterSecondIsChosen)
{
    writePreset ("Alpha", 20.0);
    writePreset ("Beta", 70.0);

    // The user clicks the preset name, jumps onto Beta and clicks it, while the plug-in is busy.
    // In the first case it handles the click that opens the menu and the click on the row in one
    // turn of the host's loop, so the row's click always comes within the menu's first quarter
    // second, whatever the load. In the second, its timers run before it reads the jump: the
    // menu's finds the button down on Beta, and the press reaches the preset name the pointer
    // was over before.
    for (const bool timersBeforeTheJump : { false, true })
    {
        SCOPED_TRACE (timersBeforeTheJump ? "the press reaching the name first" : "the clicks in one turn");
        movra_test::BusyHostLoop loop;
        BarsHost bars;
        bars.putThePointerBeside();
        ASSERT_TRUE (bars.open());
        auto& host = bars.host;
        ASSERT_TRUE (host.waitForValue ("drive", 0.0));

        // Where Beta shows: found on a menu opened and closed before.
        const auto opener = bars.layout->presetName.getCentre();
        const auto shown = bars.openMenu (bars.layout->presetName, true, 7);
        ASSERT_EQ (shown.rows.size(), 7u);
        const auto beta = host.origin + rowSpot (shown, 6);
        host.click (bars.layout->bareHeader);
        ASSERT_TRUE (movra_test::waitUntilMenuGone (host, shown));
        host.moveTo (opener);

        host.pointer.press();
        host.pointer.release();
        const auto start = juce::Time::getMillisecondCounter();

        if (timersBeforeTheJump)
        {
            host.pointer.sync();
            ASSERT_TRUE (loop.handleAtOnce (ButtonRelease));

            // Busy for longer than the menu's timer period (50 ms).
            ASSERT_TRUE (loop.actWhileBusy ([&]
            {
                host.placePointer (opener + Point<int> (3, 0));
                host.pointer.moveTo (beta.x, beta.y);
                host.pointer.press();
                host.pointer.sync();
            }, 55, ButtonPress));

            host.pointer.release();
            host.pointer.sync();
            ASSERT_TRUE (loop.handleAtOnce (ButtonRelease));
        }
        else
        {
            host.pointer.moveTo (beta.x, beta.y);
            host.pointer.press();
            host.pointer.release();
            host.pointer.sync();
            ASSERT_TRUE (loop.handleAtOnce (ButtonRelease, 2));
        }

        SCOPED_TRACE ("the plug-in had the row's click " + juce::String (juce::Time::getMillisecondCounter() - start)
                      + " ms after the click that opened the menu");
        EXPECT_TRUE (host.waitForValue ("drive", 70.0));
        EXPECT_TRUE (movra_test::waitUntilMenuGone (host, shown));
    }
}

// The host's message thread is busy while the user clicks Copy and then presses A and holds it:
// the plug-in takes all of it in late. openbox takes each click first (click to focus) and holds
// the pointer until it hands the press on; the release of Copy and the press of A must not be sent
// meanwhile, or the X server folds them into a drag from Copy to A (X11Pointer waits for the
// server to take each press and release, as a hand's next click comes long after).
TEST_F (BarsHostFixture, ACopyAndAClickOnAMadeWhileTheHostIsBusyAreBothTaken)
{
    auto* drive = movra_test::findParameter (*host->plugin, "Drive");
    ASSERT_NE (drive, nullptr);
    ASSERT_TRUE (bars->waitUntilActive (layout->stateA));
    host->click (layout->stateB.getCentre());
    ASSERT_TRUE (bars->waitUntilActive (layout->stateB));
    drive->setValueNotifyingHost (0.9f);
    ASSERT_TRUE (host->waitForValue ("drive", 90.0));

    const auto copy = host->origin + layout->copy.getCentre();
    const auto stateA = host->origin + layout->stateA.getCentre();
    auto& pointer = host->pointer;
    pointer.moveTo (copy.x, copy.y);
    pointer.press();
    pointer.release();
    pointer.moveTo (stateA.x, stateA.y);
    pointer.press();

    // The state buttons act on the press: the hand holds A until it shows active, then lets go.
    ASSERT_TRUE (bars->waitUntilActive (layout->stateA));
    pointer.release();
    EXPECT_TRUE (host->waitForValue ("drive", 90.0));
}

// The window manager moved the host's window to the screen's corner after showing it in place
// (now and then on a busy machine), and the host put it back. The plug-in looks at its window's
// place on a timer and closes its pop-ups when the window has moved: the menu a click opened at
// once after the window came back closed at the plug-in's next look. The user clicks once they
// have seen the window back, and the menu stays open for the row's click.
TEST (BarsHost, AClickMadeAfterTheHostPutItsMovedWindowBackOpensAMenuThatStays)
{
    writePreset ("Alpha", 20.0);
    writePreset ("Beta", 70.0);

    for (auto format : { movra_test::PluginFormat::vst3, movra_test::PluginFormat::vst2 })
    {
        SCOPED_TRACE (movra_test::formatName (format));
        BarsHost bars ({ HostedEditorWindow::windowX, HostedEditorWindow::windowY }, format);
        bars.putThePointerBeside();
        ASSERT_TRUE (bars.open());
        auto& host = bars.host;

        // The window goes to the corner, as the window manager moved it, and the plug-in has seen
        // it there.
        host.window.setTopLeftPosition (0, 0);
        ASSERT_TRUE (movra_test::waitUntil ([&]
        {
            const auto position = host.pointer.positionOnScreen (host.nativeWindow());
            return position.has_value() && position->first == 0 && position->second == 0;
        }));
        ASSERT_TRUE (movra_test::waitForTimersOf (HostedEditorWindow::userPauseAfterAWindowJumpMs));

        // The host puts its window back before the menu's first screen read.
        const auto menu = bars.openMenu (bars.layout->presetName, true, 7);
        ASSERT_EQ (menu.rows.size(), 7u);
        ASSERT_TRUE (movra_test::waitForTimersOf (HostedEditorWindow::userPauseAfterAWindowJumpMs));
        host.click (rowSpot (menu, 6));
        EXPECT_TRUE (host.waitForValue ("drive", 70.0));
    }
}
