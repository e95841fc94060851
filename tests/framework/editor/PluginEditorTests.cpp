/*
 * Exercises the plugin editor in several areas. One is how its constrainer takes size limits and
 * an aspect ratio and adapts to the display. Others are how host and corner resizes are stored,
 * how parameter changes reach registered widgets, and how learn mode, file drops, the shared
 * default look-and-feel, update checks and the hi-res setting behave. EditorFixture builds a test
 * processor and a FixedDisplay whose user area the editor uses on its next resize; tests change
 * display.userArea to simulate other screens. openEditor sets the editor to 750 by 316 before
 * initialise, so the constrainer starts from a shape close to the 2.37 ratio. Refreshes and clicks
 * arrive on the message loop, so several checks wait with waitUntil.
 */
#include "framework/editor/EditorTestSupport.h"
#include "framework/editor/SharedDefaultLookAndFeel.h"
#include "framework/gui/VantelLookAndFeel.h"

#include "support/WaitUntil.h"

#include <gtest/gtest.h>
#include <thread>

using vantel::PluginEditor;
using vantel::test::FixedDisplay;
using vantel::test::LimitedEditor;
using vantel::test::ValueWidget;

namespace
{
    // The order is minimum width, minimum height, maximum width, maximum height, as the
    // constrainer checks below read them back.
    const PluginEditor::SizeLimits productLimits { 300, 150, 1000, 500 };

    struct EditorFixture : public ::testing::Test
    {
        std::unique_ptr<LimitedEditor> openEditor (PluginEditor::SizeLimits limits = productLimits, double ratio = 2.37)
        {
            // The size is set before initialise, which fits the current size into the limits; a
            // later setSize goes through the constrainer.
            auto editor = std::make_unique<LimitedEditor> (*processor, limits, ratio);
            editor->setSize (750, 316);
            editor->initialise();
            return editor;
        }

        // Its user area is read on each resize, so changing userArea in a test changes the maximum
        // for the next setSize.
        FixedDisplay display { { 0, 0, 1920, 1050 } };
        std::unique_ptr<movra_test::TestProcessor> processor = movra_test::makeTestProcessor();
    };
}

//==============================================================================
TEST_F (EditorFixture, ConstrainerTakesTheProductLimitsAndRatio)
{
    auto editor = openEditor();
    auto& c = editor->getOwnConstrainer();

    EXPECT_EQ (editor->getConstrainer(), &c);
    EXPECT_EQ (c.getMinimumWidth(), 300);
    EXPECT_EQ (c.getMinimumHeight(), 150);
    EXPECT_EQ (c.getMaximumWidth(), 1000);
    EXPECT_EQ (c.getMaximumHeight(), 500);
    EXPECT_DOUBLE_EQ (c.getFixedAspectRatio(), 2.37);

    // The first resize opens the maximum to the display's user area (its height less 90).
    editor->setSize (600, 253);
    // The limit's own maximum of 1000 by 500 is replaced by the display's width and its height
    // less 90 (1050 - 90 = 960).
    EXPECT_EQ (c.getMaximumWidth(), 1920);
    EXPECT_EQ (c.getMaximumHeight(), 960);
}

TEST_F (EditorFixture, UnsoundLimitsAreRaised)
{
    // Each editor starts at a size that already fits, so no resize follows.
    struct Case { PluginEditor::SizeLimits limits; double ratio; int width, height, minW, minH, maxW, maxH; double expectedRatio; };

    // Case one: negative minimums rise to 0 and a negative ratio becomes 0, meaning free. Case
    // two: maximums below the minimums rise to them (400 by 300). Case three: sound limits and
    // ratio are kept unchanged.
    for (const auto& t : { Case { { -5, -1, 100, 100 }, -1.0, 50, 50, 0, 0, 100, 100, 0.0 },
                           Case { { 400, 300, 200, 100 }, 0.0, 400, 300, 400, 300, 400, 300, 0.0 },
                           Case { { 10, 10, 20, 20 }, 1.5, 15, 10, 10, 10, 20, 20, 1.5 } })
    {
        auto editor = std::make_unique<LimitedEditor> (*processor, t.limits, t.ratio);
        auto& c = editor->getOwnConstrainer();
        // Each size already lies within the corrected limits, so initialise leaves the bounds as
        // set.
        editor->setSize (t.width, t.height);
        editor->initialise();
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (t.width, t.height));

        EXPECT_EQ (c.getMinimumWidth(), t.minW);
        EXPECT_EQ (c.getMinimumHeight(), t.minH);
        EXPECT_EQ (c.getMaximumWidth(), t.maxW);
        EXPECT_EQ (c.getMaximumHeight(), t.maxH);
        EXPECT_DOUBLE_EQ (c.getFixedAspectRatio(), t.expectedRatio);
    }
}

TEST_F (EditorFixture, InitialiseFitsTheCurrentSizeIntoTheLimits)
{
    auto editor = std::make_unique<LimitedEditor> (*processor, productLimits, 2.37);
    editor->setSize (100, 40);
    editor->initialise();

    EXPECT_GE (editor->getWidth(), 300);
    EXPECT_GE (editor->getHeight(), 150);
    // 100 by 40 is below both minimums, so initialise grows it to at least 300 by 150 while
    // keeping roughly the 2.37 ratio.
    EXPECT_NEAR (editor->getWidth() / (double) editor->getHeight(), 2.37, 0.02);
}

TEST_F (EditorFixture, TooLargeEditorsShrinkToTheDisplay)
{
    auto editor = openEditor();

    display.userArea = { 0, 0, 1280, 1000 };
    editor->setSize (1500, 633);
    // Width 1500 exceeds the 1280 user area, so it is cut to 1280 - 10 = 1270, and the height
    // follows the ratio: 1270 / 2.37 ≈ 535.9, rounded to 536.
    EXPECT_EQ (editor->getWidth(), 1270);
    EXPECT_EQ (editor->getHeight(), juce::roundToInt (1270 / 2.37));

    display.userArea = { 0, 0, 3000, 600 };
    editor->setSize (1600, 675);
    // Here the height is the limiting side, cut to 500, and the width follows: 2.37 * 500 = 1185.
    EXPECT_EQ (editor->getHeight(), 500);
    EXPECT_EQ (editor->getWidth(), juce::roundToInt (2.37 * 500));

    // A free ratio keeps the other side.
    auto free = openEditor ({ 0, 0, 5000, 5000 }, 0.0);
    display.userArea = { 0, 0, 800, 700 };
    free->setSize (900, 300);
    // With ratio 0 only the too-wide side shrinks, 800 - 10 = 790, and the height 300 is left
    // alone.
    EXPECT_EQ (free->getBounds().getWidth(), 790);
    EXPECT_EQ (free->getBounds().getHeight(), 300);
}

TEST_F (EditorFixture, HostResizeStoresTheStateAndCornerResizeAlsoThePreferences)
{
    auto editor = openEditor();
    auto& preferences = *processor->getPreferences();

    // A host resize, with cornerInUse false, stores the size in the processor only; the preference
    // default width stays at -1.
    editor->setSize (711, 300);
    EXPECT_EQ (processor->getEditorWidth(), 711);
    EXPECT_EQ (processor->getEditorHeight(), 300);
    EXPECT_EQ (preferences.getDefaultWidth(), -1);

    // cornerInUse marks the resize as coming from the editor's own corner, which also writes the
    // size as the default into the preferences.
    editor->cornerInUse = true;
    editor->setSize (853, 360);
    EXPECT_EQ (processor->getEditorWidth(), 853);
    EXPECT_EQ (preferences.getValue ("defaultWidth"), "853");
    EXPECT_EQ (preferences.getValue ("defaultHeight"), "360");
}

// A host that gives the editor bounds of another shape (its window dragged by its user): the
// editor takes the largest area of its own shape inside them, centred, and stores that size; a
// shape a few percent off is taken whole.
TEST_F (EditorFixture, ImposedBoundsOfAnotherShapeKeepTheEditorsShape)
{
    struct Case { juce::Rectangle<int> imposed, expected; };

    // Worked: 750 by 488 keeps width 750, height 750 / 2.37 ≈ 316, top (488 - 316) / 2 = 86. 1100
    // by 316 keeps height 316, width 316 * 2.37 ≈ 749, left (1100 - 749) / 2 = 175. 750 by 322 has
    // ratio ≈ 2.33, close enough to be taken whole.
    for (const auto& t : { Case { { 0, 0, 750, 488 },  { 0, 86, 750, 316 } },
                           Case { { 0, 0, 1200, 900 }, { 0, 197, 1200, 506 } },
                           Case { { 0, 0, 1100, 316 }, { 175, 0, 749, 316 } },
                           Case { { 0, 0, 200, 100 },  { 0, 8, 200, 84 } },
                           Case { { 10, 20, 400, 600 }, { 10, 235, 400, 169 } },
                           Case { { 0, 0, 750, 322 },  { 0, 0, 750, 322 } },
                           Case { { 0, 0, 948, 400 },  { 0, 0, 948, 400 } } })
    {
        auto editor = openEditor();
        editor->setBounds (t.imposed);

        EXPECT_EQ (editor->getBounds().toString(), t.expected.toString()) << t.imposed.toString();
        EXPECT_EQ (processor->getEditorWidth(), t.expected.getWidth()) << t.imposed.toString();
        EXPECT_EQ (processor->getEditorHeight(), t.expected.getHeight()) << t.imposed.toString();
    }
}

//==============================================================================
using EditorConcurrency = EditorFixture;

// The host changes a parameter on its own thread.
TEST_F (EditorConcurrency, BackgroundChangeShowsAtARefreshTickOnce)
{
    auto editor = openEditor();
    // Registering a widget lets the editor refresh it; only the first widget is made visible,
    // while later is refreshed just the same.
    auto* widget = static_cast<ValueWidget*> (editor->registerWidget (new ValueWidget (*processor, "gain")));
    auto* later = static_cast<ValueWidget*> (editor->registerWidget (new ValueWidget (*processor, "fixed")));
    editor->addAndMakeVisible (widget);

    // The change is made and finished on another thread before any check, standing in for a host
    // automation thread.
    std::thread host ([this] { processor->getParamById ("gain")->setValue (-12.0, vantel::paramSourceHost, nullptr); });
    host.join();

    // Checked right after join: the widget's refresh happens later, on a refresh tick on the
    // message thread.
    EXPECT_EQ (widget->refreshCount, 0);   // nothing touches the widget on the changing thread
    ASSERT_TRUE (movra_test::waitUntil ([&] { return widget->refreshCount > 0; }));
    EXPECT_DOUBLE_EQ (widget->shownValue, -12.0);

    // A change made after that refresh shows at a later tick, which does not refresh the first
    // widget again.
    processor->getParamById ("fixed")->setValue (7.0, vantel::paramSourceHost, nullptr);
    ASSERT_TRUE (movra_test::waitUntil ([&] { return later->refreshCount > 0; }));
    // Only widgets whose parameter changed since the last tick are refreshed, so the gain widget
    // stays at one refresh.
    EXPECT_EQ (widget->refreshCount, 1);
}

TEST_F (EditorFixture, ManyChangesBetweenTicksRefreshOnceAndOwnEditsNotAtAll)
{
    auto editor = openEditor();
    auto* widget = static_cast<ValueWidget*> (editor->registerWidget (new ValueWidget (*processor, "gain")));
    auto* gain = processor->getParamById ("gain");

    // A hundred changes before any refresh; the last, i = 99, sets -0.1 * 99 = -9.9.
    for (int i = 0; i < 100; ++i)
        gain->setValue (-0.1 * i, vantel::paramSourceMidi, nullptr);

    editor->refreshWidgets();
    editor->refreshWidgets();
    // The first refreshWidgets shows the pending change; the second finds nothing new, so the
    // count stays at 1.
    EXPECT_EQ (widget->refreshCount, 1);
    EXPECT_DOUBLE_EQ (widget->shownValue, -9.9);

    // An edit made through the widget itself sets the parameter but is not echoed back to that
    // widget on refresh.
    widget->edit (3.0);
    EXPECT_DOUBLE_EQ (gain->getValue(), 3.0);
    editor->refreshWidgets();
    EXPECT_EQ (widget->refreshCount, 1);

    // A user gesture made elsewhere (another widget, or a value the processor writes back with
    // the gesture's source) is shown.
    gain->setValue (-3.0, vantel::paramSourceGesture, nullptr);
    editor->refreshWidgets();
    EXPECT_EQ (widget->refreshCount, 2);
    EXPECT_DOUBLE_EQ (widget->shownValue, -3.0);
}

TEST_F (EditorFixture, LearnModeDisablesWidgetsAndMarksLearnableOnes)
{
    // Set before the editor opens, so the widget on fixed is built for a parameter that cannot be
    // learned.
    processor->getParamById ("fixed")->midiLearnable = false;

    auto editor = openEditor();
    auto* learnable = editor->registerWidget (new ValueWidget (*processor, "gain"));
    auto* notLearnable = editor->registerWidget (new ValueWidget (*processor, "fixed"));
    editor->addAndMakeVisible (learnable);
    editor->addAndMakeVisible (notLearnable);

    // Learn mode disables every registered widget but marks only those whose parameter is
    // MIDI-learnable.
    editor->setMidiLearnMode (true);
    EXPECT_FALSE (learnable->isEnabled());
    EXPECT_FALSE (notLearnable->isEnabled());
    EXPECT_TRUE (learnable->isInMidiLearnMode());
    EXPECT_FALSE (notLearnable->isInMidiLearnMode());

    editor->setMidiLearnMode (false);
    EXPECT_TRUE (learnable->isEnabled());
    EXPECT_TRUE (notLearnable->isEnabled());
    EXPECT_FALSE (learnable->isInMidiLearnMode());
}

TEST_F (EditorFixture, ControlParameterIndexComesFromTheNearestWidget)
{
    auto editor = openEditor();
    auto* widget = editor->registerWidget (new ValueWidget (*processor, "enabled"));
    editor->addAndMakeVisible (widget);
    juce::Component inner, loose;
    widget->addAndMakeVisible (inner);
    editor->addAndMakeVisible (loose);

    // The expected index is the parameter's position in the processor's parameter set.
    const auto expected = processor->getParamSet().indexOf (processor->getParamById ("enabled"));
    EXPECT_GE (expected, 0);
    // A plain child of a widget takes the index of its nearest widget ancestor; a component with
    // no widget above it gets -1.
    EXPECT_EQ (editor->getControlParameterIndex (inner), expected);
    EXPECT_EQ (editor->getControlParameterIndex (*widget), expected);
    EXPECT_EQ (editor->getControlParameterIndex (loose), -1);

    widget->removeChildComponent (&inner);
}

//==============================================================================
TEST_F (EditorFixture, DroppedPresetLoadsWithUndo)
{
    auto editor = openEditor();
    auto* gain = processor->getParamById ("gain");
    auto* manager = processor->getPresetManager();
    const auto folder = juce::File::createTempFile ("drop");
    folder.createDirectory();

    gain->setValue (-20.0, vantel::paramSourceHost, nullptr);
    // Upper-case and lower-case extensions are both used, so the preset extension is matched
    // regardless of case.
    const auto preset = folder.getChildFile ("Loud.OLPRESET");
    ASSERT_TRUE (manager->savePresetFile (preset));
    const auto other = folder.getChildFile ("Quiet.olpreset");
    gain->setValue (-40.0, vantel::paramSourceHost, nullptr);
    ASSERT_TRUE (manager->savePresetFile (other));
    const auto text = folder.getChildFile ("notes.txt");
    text.replaceWithText ("not a preset");

    gain->setValue (6.0, vantel::paramSourceHost, nullptr);

    // A drag with any file that is not a preset is refused as a whole.
    EXPECT_FALSE (editor->isInterestedInFileDrag ({ text.getFullPathName(), preset.getFullPathName() }));
    editor->filesDropped ({ text.getFullPathName() }, 10, 10);
    // Dropping only a text file changes nothing.
    EXPECT_DOUBLE_EQ (gain->getValue(), 6.0);

    // Starting a transaction here makes the following undo revert just the drop.
    processor->getUndoManager().beginNewTransaction();
    const juce::StringArray both { preset.getFullPathName(), other.getFullPathName() };
    ASSERT_TRUE (editor->isInterestedInFileDrag (both));
    editor->filesDropped (both, 10, 10);
    // The gain ends at -20, the value saved in Loud, the first of the two dropped presets, not
    // Quiet's -40.
    EXPECT_DOUBLE_EQ (gain->getValue(), -20.0);

    processor->getUndoManager().undo();
    EXPECT_DOUBLE_EQ (gain->getValue(), 6.0);

    folder.deleteRecursively();
}

//==============================================================================
TEST_F (EditorFixture, DefaultLookAndFeelIsRestoredWhicheverEditorClosesFirst)
{
    auto* original = &juce::LookAndFeel::getDefaultLookAndFeel();
    // Before any editor opens, the default look-and-feel is not a VantelLookAndFeel; that is the
    // state each round must restore.
    ASSERT_EQ (dynamic_cast<vantel::VantelLookAndFeel*> (original), nullptr);

    for (const bool firstClosesFirst : { true, false })
    {
        auto first = openEditor();
        auto* shared = &juce::LookAndFeel::getDefaultLookAndFeel();
        EXPECT_NE (dynamic_cast<vantel::VantelLookAndFeel*> (shared), nullptr);

        auto second = openEditor();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), shared);
        // Both editors share one default look-and-feel, and the use count tracks how many are
        // open.
        EXPECT_EQ (vantel::SharedDefaultLookAndFeel::getUseCount(), 2);

        (firstClosesFirst ? first : second).reset();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), shared);

        (firstClosesFirst ? second : first).reset();
        EXPECT_EQ (vantel::SharedDefaultLookAndFeel::getUseCount(), 0);
        EXPECT_EQ (dynamic_cast<vantel::VantelLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }
}

TEST_F (EditorFixture, DefaultFontTextDrawsPixelsOnTheEditor)
{
    auto editor = openEditor();
    juce::Label label ({}, "Movra drive");
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setFont (juce::Font (20.0f));
    editor->addAndMakeVisible (label);
    label.setBounds (10, 10, 300, 40);

    // A 14-point font must measure a non-zero width, so the text rendering check below is not
    // trivially empty.
    EXPECT_GT (juce::Font (14.0f).getStringWidthFloat ("Movra"), 10.0f);

    const auto image = label.createComponentSnapshot (label.getLocalBounds(), true, 1.0f);
    // The corner pixel is taken as the background, and more than 100 differing pixels shows text
    // was drawn.
    const auto background = image.getPixelAt (0, 0);
    EXPECT_GT (vantel::test::countPixelsDifferentFrom (image, background), 100);
}

//==============================================================================
TEST (EditorUpdateSchedule, DailyCheckAndChangeLogDecisions)
{
    // day is one day in milliseconds; now is a fixed time so the cases below are exact.
    constexpr juce::int64 day = 86400000, now = 1800000000000;

    struct Due { bool enabled; juce::int64 last; bool expected; };
    // The check is due when enabled and the last check is at least a day old: now - day is due,
    // one millisecond later is not; disabled is never due.
    for (const auto& c : { Due { true, 0, true }, Due { true, now - day, true }, Due { true, now - day + 1, false },
                           Due { false, 0, false } })
        EXPECT_EQ (PluginEditor::isUpdateCheckDue (c.enabled, c.last, now), c.expected) << c.last;

    struct Log { bool newer; juce::int64 release, lastLog; bool expected; };
    // With a newer release, the change log is fetched when the release is under a day old,
    // whatever the last log time, or when the last log is more than 7 days old: now - 7 days - 1
    // fetches, exactly 7 days does not.
    for (const auto& c : { Log { false, now, 0, false },
                           Log { true, now - day + 1, now, true },        // released less than a day ago
                           Log { true, now - 30 * day, now - 7 * day - 1, true },
                           Log { true, now - 30 * day, now - 7 * day, false },
                           Log { true, now - day, now - day, false } })
        EXPECT_EQ (PluginEditor::shouldFetchChangeLog (c.newer, c.release, c.lastLog, now), c.expected) << c.release;
}

TEST_F (EditorFixture, StartupCheckFollowsThePreferences)
{
    auto& preferences = *processor->getPreferences();

    preferences.setValue ("checkVersionOnStartup", "0");
    // With the preference at "0" the update checker thread is not started.
    EXPECT_FALSE (openEditor()->getUpdateChecker()->isThreadRunning());

    preferences.setValue ("checkVersionOnStartup", "1");
    // Enabled but checked one second ago, less than a day, so no check runs at startup.
    preferences.setValue ("lastVersionCheck", juce::String (juce::Time::currentTimeMillis() - 1000));
    auto editor = openEditor();
    EXPECT_FALSE (editor->getUpdateChecker()->isThreadRunning());
    EXPECT_TRUE (editor->getCheckVersionOnStartup());

    // Changing the setting through the editor writes it back to the preferences as "0".
    editor->setCheckVersionOnStartup (false);
    EXPECT_EQ (preferences.getValue ("checkVersionOnStartup"), "0");
}

TEST_F (EditorFixture, HiResUIFollowsTheDisplayUnlessThePreferencesForbidIt)
{
    for (const auto* allowed : { "1", "0" })
    {
        processor->getPreferences()->setValue ("allowHiResUI", allowed);
        vantel::VantelLookAndFeel lookAndFeel;
        auto editor = openEditor();
        editor->setLookAndFeel (&lookAndFeel);

        // A hi-res display turns hi-res on only when allowHiResUI is "1"; leaving it always turns
        // it off.
        editor->hiResDisplayChanged (editor->getMoveDetector(), true);
        EXPECT_EQ (lookAndFeel.isHiResUI(), juce::String (allowed) == "1");

        editor->hiResDisplayChanged (editor->getMoveDetector(), false);
        EXPECT_FALSE (lookAndFeel.isHiResUI());
        // The local look-and-feel is detached before it goes out of scope ahead of the editor.
        editor->setLookAndFeel (nullptr);
    }
}
