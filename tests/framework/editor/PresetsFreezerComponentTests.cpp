/*
 * Tests the page that shows a checkbox row for each freezable parameter, built over a processor
 * with drive, tone, a non-freezable parameter, and a second parameter sharing the name Drive. The
 * page is hosted on the desktop. A row counts as ticked only when it is both selected in the list
 * box and toggled on its button. Tests change flags through the page and through the frozen-state
 * manager, and check that the other side follows. They also cover saving, clearing and recalling
 * defaults, feedback loops between rows and flags, the close button inside a tool window, and the
 * panel's colours.
 */
#include "support/BrowserTestSupport.h"

#include "framework/core/ParamFloat.h"
#include "framework/editor/NonModalTopWindow.h"
#include "framework/editor/PresetsFreezerComponent.h"
#include "framework/gui/ButtonListBoxComponent.h"
#include "support/X11ErrorHandler.h"

using movra_test::waitUntil;
using vantel::PresetsFreezerComponent;
using vantel::test::DesktopHost;

namespace
{
    /** Two freezable parameters, one that is not, and a second parameter named like the first. */
    class FreezerTestProcessor : public vantel::PluginProcessor
    {
    public:
        FreezerTestProcessor()
        {
            auto& set = getParamSet();
            new vantel::ParamFloat ("drive", "Drive", &set, 0.0, 0.0, 10.0, 0.0, "");
            new vantel::ParamFloat ("tone", "Tone", &set, 0.0, 0.0, 10.0, 0.0, "");
            auto* locked = new vantel::ParamFloat ("locked", "Locked", &set, 0.0, 0.0, 10.0, 0.0, "");
            // Marked not freezable, so the page leaves it out.
            locked->freezable = false;
            // Shares the display name Drive, so the page has to tell the two apart; it shows this
            // one as "Drive (drive2)".
            new vantel::ParamFloat ("drive2", "Drive", &set, 0.0, 0.0, 10.0, 0.0, "");
            // Called after every parameter has been added to the set.
            initialise();
        }

        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        double getTailLengthSeconds() const override                { return 0.0; }
        void processAudio (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        int getReleaseYear() override                               { return 2016; }
        void paramValueChanged (vantel::Param*, double, double, int) override {}
    };

    /** A window on the desktop needs a quiet X error handler before it is made. */
    struct QuietX11Errors
    {
        // Bases are built in the order they are declared, so the display lock is taken and this
        // handler is installed before the NonModalTopWindow base is made.
        QuietX11Errors()    { movra_test::installQuietX11ErrorHandler(); }
    };

    /** A tool window on the desktop that records presses of its close button. It holds the
        display while it lives, as every window on the desktop does. */
    struct RecordingWindow : movra_test::ScopedDisplayLock, QuietX11Errors, vantel::NonModalTopWindow
    {
        RecordingWindow() : vantel::NonModalTopWindow ("Freeze Parameters", juce::Colours::lightgrey) {}
        // Counts presses instead of closing, so the test can see that the page's close button
        // reached the window.
        void closeButtonPressed() override  { ++closes; }
        int closes = 0;
    };

    class PresetsFreezerTest : public vantel::test::BrowserTest
    {
    protected:
        void SetUp() override
        {
            freezerProcessor = std::make_unique<FreezerTestProcessor>();
        }

        // The page holds the processor pointer, so the processor is reset last, after the page and
        // its host.
        void TearDown() override
        {
            host.reset();
            page.reset();
            freezerProcessor.reset();
        }

        void showPage()
        {
            page = std::make_unique<PresetsFreezerComponent> (freezerProcessor.get());
            host = std::make_unique<DesktopHost> (*page, lf, 300, 300);
        }

        vantel::FrozenPresetStateManager& frozen()  { return *freezerProcessor->getFrozenSection(); }

        juce::Button& rowButton (int row)
        {
            // The list box may have no component for a row.
            auto* rowComponent = dynamic_cast<vantel::ButtonListBoxComponent*> (page->getListBox().getListBox().getComponentForRowNumber (row));

            if (rowComponent == nullptr)
            {
                ADD_FAILURE() << "no row " << row;
                // On failure a static dummy button is returned, so callers still get a reference
                // and the test goes on to report the failure.
                static juce::ToggleButton none;
                return none;
            }

            return rowComponent->getButton();
        }

        juce::Array<bool> ticks()
        {
            juce::Array<bool> states;

            for (int row = 0; row < page->getListBox().getItems().size(); ++row)
                states.add (page->getListBox().getListBox().isRowSelected (row) && rowButton (row).getToggleState());

            return states;
        }

        std::unique_ptr<FreezerTestProcessor> freezerProcessor;
        std::unique_ptr<PresetsFreezerComponent> page;
        std::unique_ptr<DesktopHost> host;
    };
}

TEST_F (PresetsFreezerTest, OneRowPerFreezableParameterTickedWhereFrozen)
{
    // Frozen before the page exists, so the page must read the flags when it is built.
    frozen().setFrozen ("tone", true);
    showPage();

    // Lists the three freezable parameters in the order they were created. The second Drive
    // carries its id in brackets.
    EXPECT_EQ (page->getListBox().getItems(), juce::StringArray ({ "Drive", "Tone", "Drive (drive2)" }));
    EXPECT_EQ (page->getParamIDs(), juce::StringArray ({ "drive", "tone", "drive2" }));
    EXPECT_EQ (ticks(), juce::Array<bool> ({ false, true, false }));
    EXPECT_TRUE (page->getListBox().isMultipleSelectionEnabled());
    EXPECT_EQ (page->getLabel().getText(), "Checked parameters will not get changed when loading presets");
    EXPECT_DOUBLE_EQ ((double) page->getLabel().getProperties()["fontScale"], 0.5);

    // Outside a tool window there is nothing to close.
    EXPECT_FALSE (page->getCloseButton().isVisible());
    EXPECT_TRUE (page->getClearAllButton().isVisible());
}

TEST_F (PresetsFreezerTest, TickingARowFreezesAtOnceAndAFlagChangedElsewhereShowsInItsRow)
{
    showPage();

    // A click freezes the parameter at once, both in the manager and in the parameter's own frozen
    // field.
    host->click (rowButton (0));
    EXPECT_TRUE (frozen().isFrozen ("drive"));
    EXPECT_TRUE (freezerProcessor->getParamById ("drive")->frozen);
    EXPECT_EQ (ticks(), juce::Array<bool> ({ true, false, false }));

    // A change made directly in the manager shows in the matching row.
    frozen().setFrozen ("drive2", true);
    EXPECT_EQ (ticks(), juce::Array<bool> ({ true, false, true }));

    frozen().setFrozen ("drive", false);
    EXPECT_EQ (ticks(), juce::Array<bool> ({ false, false, true }));

    host->pause();
    host->click (rowButton (2));
    EXPECT_FALSE (frozen().isFrozen ("drive2"));
    EXPECT_EQ (ticks(), juce::Array<bool> ({ false, false, false }));
}

TEST_F (PresetsFreezerTest, SaveAsDefaultClearAllAndRecallDefaultRoundTrip)
{
    showPage();
    host->click (rowButton (0));
    host->pause();
    host->click (rowButton (2));

    host->pause();
    host->click (page->getSaveAsDefaultButton());
    // The saved defaults hold "1" or "0" for each freezable parameter.
    const auto defaults = freezerProcessor->getPreferences()->getDefaultFrozenStates();
    EXPECT_EQ (defaults["drive"], "1");
    EXPECT_EQ (defaults["tone"], "0");
    EXPECT_EQ (defaults["drive2"], "1");

    host->pause();
    host->click (page->getClearAllButton());
    EXPECT_EQ (ticks(), juce::Array<bool> ({ false, false, false }));
    EXPECT_FALSE (frozen().isFrozen ("drive"));
    EXPECT_FALSE (frozen().isFrozen ("drive2"));

    host->pause();
    // Recall restores the ticks and the flags saved above after clear-all removed them.
    host->click (page->getRecallDefaultButton());
    EXPECT_EQ (ticks(), juce::Array<bool> ({ true, false, true }));
    EXPECT_TRUE (frozen().isFrozen ("drive"));
    EXPECT_TRUE (frozen().isFrozen ("drive2"));
}

TEST_F (PresetsFreezerTest, RowsAndFlagsNeverFeedEachOtherInALoop)
{
    // Another listener keeps "tone" frozen: it freezes it again whenever it is unfrozen, inside
    // the notification. The page then hears "unfrozen" after the flag is frozen again.
    struct KeepFrozen : vantel::FrozenPresetStateManager::Listener
    {
        void paramFrozenStateChanged (vantel::FrozenPresetStateManager* section, const juce::String& id, bool isFrozen) override
        {
            // The cap of 1000 stops the test from looping for ever if the page and this listener
            // kept feeding each other.
            if (id == "tone" && ! isFrozen && ++calls < 1000)
                section->setFrozen ("tone", true);
        }

        int calls = 0;
    };

    frozen().setFrozen ("tone", true);
    showPage();
    KeepFrozen keeper;
    frozen().addListener (&keeper);

    // Unticking tone sets off the keeper, which freezes it again; the page ends up showing tone
    // ticked, and the keeper has run only once.
    host->click (rowButton (1));

    EXPECT_TRUE (frozen().isFrozen ("tone"));
    EXPECT_EQ (ticks(), juce::Array<bool> ({ false, true, false }));
    EXPECT_EQ (keeper.calls, 1);

    host->pause();
    host->click (page->getClearAllButton());
    EXPECT_EQ (ticks(), juce::Array<bool> ({ false, true, false }));
    // Clear-all may unfreeze tone once more, so the keeper runs at most one extra time.
    EXPECT_LE (keeper.calls, 2);
    frozen().removeListener (&keeper);
}

TEST_F (PresetsFreezerTest, CloseShowsOnlyInsideAToolWindowAndClosesIt)
{
    page = std::make_unique<PresetsFreezerComponent> (freezerProcessor.get());
    RecordingWindow window;
    window.setLookAndFeel (&lf);
    // The page stays owned by the fixture; the window only shows it.
    window.setContentNonOwned (page.get(), false);
    window.setBounds (40, 40, 300, 320);
    window.setVisible (true);
    page->setSize (300, 300);

    ASSERT_TRUE (page->getCloseButton().isVisible());
    page->getCloseButton().triggerClick();
    // Polls for the press, because it may reach the window after triggerClick returns.
    EXPECT_TRUE (waitUntil ([&] { return window.closes == 1; }));

    // Takes the page out and drops the look and feel, so the window points at neither of them when
    // it is destroyed at the end of the test.
    window.clearContentComponent();
    window.setLookAndFeel (nullptr);
}

TEST_F (PresetsFreezerTest, TheListSitsOnARoundedPanelOfTheBackgroundColourDarkened)
{
    lf.setColour (vantel::VantelColourIds::presetPanelBackgroundColourId, juce::Colour (0xffd3d3d3));
    showPage();

    const auto list = page->getListBox().getBounds();
    ASSERT_GT (list.getHeight(), 20);

    // 0xd3 / 1.04 and / 1.08, truncated: the fill left of the list and its outline.
    EXPECT_EQ (host->colourAt (*page, { list.getX() - 3, list.getCentreY() }), juce::Colour (0xffcacaca));
    // Two pixels further out, it reads the darker outline around the fill.
    EXPECT_EQ (host->colourAt (*page, { list.getX() - 5, list.getCentreY() }), juce::Colour (0xffc3c3c3));
    // Not opaque, so the area around the rounded corners shows whatever lies behind the page.
    EXPECT_FALSE (page->isOpaque());
}
