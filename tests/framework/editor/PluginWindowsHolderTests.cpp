#include "framework/core/LocalisedStringsManager.h"
#include "framework/core/PresetTestFixture.h"
#include "framework/editor/EditorTestSupport.h"
#include "framework/editor/CreateBankComponent.h"
#include "framework/editor/PluginFooterComponent.h"
#include "framework/editor/PluginWindowsHolder.h"
#include "framework/editor/PresetsBrowserTabbedComponent.h"
#include "framework/editor/PresetsFreezerComponent.h"
#include "framework/editor/SavePresetWindow.h"
#include "framework/gui/AboutAndPrefsLookAndFeel.h"
#include "framework/gui/PluginWindowsLookAndFeel.h"
#include "product/editor/MovraEditor.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using juce::Rectangle;
using vantel::NonModalTopWindow;
using vantel::PluginWindowsHolder;

namespace
{
    /** The fractions the effect's editor gives its tool windows, from where the editor sets them. */
    void applyProductSettings (PluginWindowsHolder& holder)
    {
        MovraEditor::setToolWindowFractions (holder);
    }

    class HolderTest : public PresetTest
    {
    protected:
        HolderTest()
        {
            makeProcessor();
            editor = std::make_unique<vantel::test::LimitedEditor> (*processor, vantel::PluginEditor::SizeLimits { 0, 0, 5000, 5000 }, 0.0);
            editor->setSize (750, 316);
            editor->initialise();
        }

        ~HolderTest() override
        {
            if (editor != nullptr && editor->isOnDesktop())
                editor->removeFromDesktop();

            editor.reset();
        }

        PluginWindowsHolder& holder()   { return *editor->getWindowsHolder(); }

        void addTwoTabs()
        {
            holder().addAboutTab ("First", juce::Colours::lightgrey, new juce::Component ("first page"));
            holder().addAboutTab ("Second", juce::Colours::lightgrey, new juce::Component ("second page"));
        }

        /** Shows every window the way the bars do and returns their sizes, in creation order. */
        juce::Array<Rectangle<int>> showAllAndMeasure()
        {
            auto& h = holder();
            h.showSavePresetWindow();
            h.showPresetsBrowser();
            h.showUpdatePresetConfirmation (userFolder().getChildFile ("x.olpreset").getFullPathName());
            h.showFreezerWindow();
            h.showSaveMidiPresetWindow();
            h.showMidiPresetsBrowser();

            juce::Array<Rectangle<int>> sizes;

            for (auto* w : h.getWindows())
                if (w != &h.getAboutWindow())
                    sizes.add ({ w->getWidth(), w->getHeight() });

            h.showAboutWindow (0);
            sizes.add ({ h.getAboutWindow().getWidth(), h.getAboutWindow().getHeight() });
            return sizes;
        }

        std::unique_ptr<vantel::test::LimitedEditor> editor;
    };

    std::string describe (const juce::Array<Rectangle<int>>& sizes)
    {
        juce::StringArray parts;

        for (auto& r : sizes)
            parts.add (juce::String (r.getWidth()) + "x" + juce::String (r.getHeight()));

        return parts.joinIntoString (" ").toStdString();
    }
}

//==============================================================================
TEST_F (HolderTest, SevenHiddenChildWindowsWithTheirTitlesLooksAndDefaults)
{
    auto& h = holder();
    const auto windows = h.getWindows();
    ASSERT_EQ (windows.size(), 7);

    const auto name = processor->getName();
    const juce::StringArray titles { name + " - Save Preset", name + " - Presets Browser", "Save Preset", "Freeze Parameters",
                                     name + " - Save MIDI Preset", name + " - MIDI Presets Browser", name };

    struct Expected { int w, h; bool resizable, closeButton, follows, blocks; juce::BorderSize<int> insets; };
    const Expected expected[] = { { 450, 300, false, true, true, false, {} },
                                  { 600, 300, true, true, true, false, { 5, 5, 5, 5 } },
                                  { 320, 100, false, false, true, true, {} },
                                  { 300, 300, false, true, true, false, {} },
                                  { 450, 300, false, true, true, false, {} },
                                  { 600, 300, false, true, true, false, { 10, 10, 10, 10 } },
                                  { 350, 250, false, true, false, true, { 0, 0, 2, 0 } } };

    for (int i = 0; i < 7; ++i)
    {
        auto* w = windows[i];
        const auto& e = expected[i];
        SCOPED_TRACE (titles[i]);

        EXPECT_EQ (w->getName(), titles[i]);
        EXPECT_EQ (w->getParentComponent(), editor.get());
        EXPECT_FALSE (w->isVisible());
        EXPECT_FALSE (w->isOnDesktop());
        EXPECT_EQ (w->getWidth(), e.w);
        EXPECT_EQ (w->getHeight(), e.h);
        EXPECT_EQ (w->isResizable(), e.resizable);
        EXPECT_EQ (w->getCloseButton() != nullptr, e.closeButton);
        EXPECT_EQ (w->isFollowingForeground(), e.follows);
        EXPECT_EQ (w->getBlockedParent() == editor.get(), e.blocks);
        EXPECT_EQ (w->getContentInsets(), e.insets);
        EXPECT_EQ (w->findColour (juce::ResizableWindow::backgroundColourId), juce::Colour (0xffd3d3d3));
        EXPECT_EQ (&w->getLookAndFeel(), w == &h.getAboutWindow() ? (juce::LookAndFeel*) &editor->getAboutLookAndFeel()
                                                                   : (juce::LookAndFeel*) &editor->getWindowLookAndFeel());
    }

    // Every window but the confirmation is centred on the editor when shown.
    EXPECT_EQ (h.getConfirmationWindow().getOwner(), nullptr);
    EXPECT_EQ (h.getFreezerWindow().getOwner(), editor.get());
    EXPECT_EQ (h.getConfirmationDialog().getMessageLabel().getText(), "Update preset with current settings?");

    // The browsers show the tabs of their managers: effect presets with every tab, MIDI-mapping
    // presets with the user's and the recent ones.
    EXPECT_EQ (h.getPresetsBrowser().getRecentTabPosition(), h.getPresetsBrowser().getNumTabs() - 1);
    EXPECT_EQ (h.getMidiPresetsBrowser().getFactoryTabPosition(), -1);
    EXPECT_EQ (h.getAboutTabs().getOrientation(), juce::TabbedButtonBar::TabsAtTop);
}

TEST_F (HolderTest, WithoutSizeRecordsEveryWindowKeepsItsDefaultSize)
{
    editor->setSize (1000, 600);
    EXPECT_EQ (describe (showAllAndMeasure()), "450x300 600x300 320x100 300x300 450x300 600x300 350x250");
    EXPECT_TRUE (holder().getPresetsBrowserWindow().isResizable());
    EXPECT_TRUE (holder().getMidiPresetsBrowserWindow().isResizable());
}

TEST_F (HolderTest, ProductFractionsSizeTheWindowsWithinTheirMinimums)
{
    applyProductSettings (holder());

    // 1000 x 600: about 300 x 330 and freezer 250 x 330 widened to their minimums; save windows
    // 450 x 420, browsers 600 x 420, confirmation 450 x 180.
    editor->setSize (1000, 600);
    EXPECT_EQ (describe (showAllAndMeasure()), "450x420 600x420 450x180 300x330 450x420 600x420 350x330");
    EXPECT_FALSE (holder().getPresetsBrowserWindow().isResizable());
    EXPECT_FALSE (holder().getMidiPresetsBrowserWindow().isResizable());

    for (auto* w : holder().getWindows())
        EXPECT_EQ (w->getTitleBarHeight(), 24) << w->getName();

    EXPECT_EQ (holder().getAboutTabs().getTabBarDepth(), 36);
    EXPECT_EQ (holder().getPresetsBrowser().getTabBarDepth(), 36);
    EXPECT_EQ (holder().getMidiPresetsBrowser().getTabBarDepth(), 36);

    // The default 750 x 316: most records fall below the minimums (the MIDI browser's is the
    // save windows' 450 x 300), and a window centred on the editor is kept 12 px inside it,
    // which leaves 292 px of height.
    editor->setSize (750, 316);
    EXPECT_EQ (describe (showAllAndMeasure()), "450x292 600x292 337x100 300x292 450x292 450x292 350x250");

    for (auto* w : holder().getWindows())
        EXPECT_EQ (w->getTitleBarHeight(), 20) << w->getName();

    EXPECT_EQ (holder().getAboutTabs().getTabBarDepth(), 19);
}

TEST_F (HolderTest, TitleBarsAreTheEditorHeightFractionButAtLeastTwentyPixels)
{
    holder().titleBarHeightFactor = 0.04f;

    for (auto [height, expected] : { std::pair { 400, 20 }, std::pair { 512, 20 }, std::pair { 600, 24 }, std::pair { 900, 36 } })
    {
        editor->setSize (1000, height);

        for (auto* w : holder().getWindows())
            EXPECT_EQ (w->getTitleBarHeight(), expected) << height << " " << w->getName();
    }
}

TEST_F (HolderTest, AnOpenWindowFollowsTheEditorsResize)
{
    applyProductSettings (holder());
    editor->setSize (1000, 600);
    holder().showPresetsBrowser();
    auto& browser = holder().getPresetsBrowserWindow();
    ASSERT_EQ (browser.getBounds(), Rectangle<int> (200, 90, 600, 420));

    // 540 x 378 at the same place, widened to its minimum width 600: its bottom edge rose by 42,
    // so it moves up by half of that.
    editor->setSize (900, 540);
    EXPECT_EQ (browser.getBounds(), Rectangle<int> (200, 69, 600, 378));

    // Shown again while visible, it is not centred again.
    holder().showPresetsBrowser();
    EXPECT_EQ (browser.getPosition(), juce::Point<int> (200, 69));
}

TEST_F (HolderTest, AboutWindowTabIndicesAndTheWindowsItHides)
{
    applyProductSettings (holder());
    addTwoTabs();
    auto& h = holder();
    auto& tabs = h.getAboutTabs();

    EXPECT_EQ (tabs.getNumTabs(), 2);
    EXPECT_TRUE (tabs.getTabbedButtonBar().getTabButton (0)->getTriggeredOnMouseDown());
    EXPECT_TRUE (tabs.getTabbedButtonBar().getTabButton (1)->getTriggeredOnMouseDown());
    EXPECT_EQ (&tabs.getTabContentComponent (1)->getLookAndFeel(), &editor->getAboutLookAndFeel());

    struct Case { int requested, selected; };

    for (auto c : { Case { 1, 1 }, Case { 5, 0 }, Case { 1, 1 }, Case { -1, 0 }, Case { 2, 0 } })
    {
        h.showFreezerWindow();
        h.showPresetsBrowser();
        h.showMidiPresetsBrowser();
        h.showSavePresetWindow();
        h.showSaveMidiPresetWindow();
        h.showUpdatePresetConfirmation (userFolder().getChildFile ("x.olpreset").getFullPathName());

        h.showAboutWindow (c.requested);
        SCOPED_TRACE (c.requested);
        EXPECT_EQ (tabs.getCurrentTabIndex(), c.selected);
        EXPECT_TRUE (h.getAboutWindow().isVisible());

        for (auto* w : { (NonModalTopWindow*) &h.getFreezerWindow(), &h.getPresetsBrowserWindow(), &h.getMidiPresetsBrowserWindow(),
                         (NonModalTopWindow*) &h.getSavePresetWindow(), (NonModalTopWindow*) &h.getSaveMidiPresetWindow() })
            EXPECT_FALSE (w->isVisible()) << w->getName();

        // The confirmation stays open, blocked with the rest of the editor until the about
        // window closes.
        EXPECT_TRUE (h.getConfirmationWindow().isVisible());
        EXPECT_FALSE (h.getConfirmationWindow().isEnabled());
        h.getAboutWindow().showWindow (false);
        EXPECT_TRUE (h.getConfirmationWindow().isEnabled());
        h.getConfirmationDialog().getCancelButton().triggerClick();
        ASSERT_TRUE (movra_test::waitUntil ([&] { return ! h.getConfirmationWindow().isVisible(); }));
    }

    // 0.3 x 750 and 0.55 x 316 lie below the window's minimum.
    EXPECT_EQ (h.getAboutWindow().getBounds(), Rectangle<int> (200, 33, 350, 250));
}

TEST_F (HolderTest, AboutAndConfirmationBlockTheEditorUntilTheyClose)
{
    addTwoTabs();
    auto& h = holder();

    auto enabledChildren = [this]
    {
        juce::StringArray names;

        for (auto* child : editor->getChildren())
            if (child->isEnabled())
                names.add (child->getName().isNotEmpty() ? child->getName() : juce::String ("?"));

        // Showing a window brings it to the front: the order of the children changes.
        names.sort (false);
        return names;
    };

    const auto allEnabled = enabledChildren();

    h.showAboutWindow (0);
    EXPECT_EQ (enabledChildren(), juce::StringArray (processor->getName(), "dialogWorkaroundTb"));
    EXPECT_FALSE (editor->getHeader().isEnabled());
    EXPECT_FALSE (editor->getFooter().isEnabled());

    h.getAboutWindow().getCloseButton()->triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! h.getAboutWindow().isVisible(); }));
    EXPECT_EQ (enabledChildren(), allEnabled);

    h.showUpdatePresetConfirmation (userFolder().getChildFile ("x.olpreset").getFullPathName());
    EXPECT_EQ (enabledChildren(), juce::StringArray ({ "Save Preset", "dialogWorkaroundTb" }));
    h.getConfirmationDialog().getCancelButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! h.getConfirmationWindow().isVisible(); }));
    EXPECT_EQ (enabledChildren(), allEnabled);

    // The other windows do not block.
    h.showFreezerWindow();
    EXPECT_EQ (enabledChildren(), allEnabled);
}

TEST_F (HolderTest, ConfirmationSitsAtAFifthOfTheHeightAndOkOverwritesThePreset)
{
    applyProductSettings (holder());
    auto& h = holder();
    const auto preset = writePreset (userFolder().getChildFile ("Bank/Mine.olpreset"), 3.0);
    const auto before = preset.loadFileAsString();

    setAlpha (7.0);
    h.showUpdatePresetConfirmation (preset.getFullPathName());

    // Centred on x = 375 at its former width (320), top at 0.2 x 316 = 63.2, then sized
    // 0.45 x 750 by 0.3 x 316 (337 x 94, raised to the minimum height 100) in place.
    EXPECT_EQ (h.getConfirmationWindow().getBounds(), Rectangle<int> (215, 63, 337, 100));
    EXPECT_EQ (h.getConfirmationPresetPath(), preset.getFullPathName());

    h.getConfirmationDialog().getCancelButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! h.getConfirmationWindow().isVisible(); }));
    EXPECT_EQ (preset.loadFileAsString(), before);

    h.showUpdatePresetConfirmation (preset.getFullPathName());
    h.getConfirmationDialog().getConfirmButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! h.getConfirmationWindow().isVisible(); }));

    auto saved = juce::parseXML (preset);
    ASSERT_NE (saved, nullptr);
    ASSERT_NE (saved->getChildByName ("PARAMS"), nullptr);
    EXPECT_DOUBLE_EQ (saved->getChildByName ("PARAMS")->getDoubleAttribute ("alpha"), 7.0);

    // At 1000 x 600 the resize has already made it 450 x 180: x = 500 - 225, y = 120.
    editor->setSize (1000, 600);
    EXPECT_EQ (h.getConfirmationWindow().getWidth(), 450);
    h.showUpdatePresetConfirmation (preset.getFullPathName());
    EXPECT_EQ (h.getConfirmationWindow().getBounds(), Rectangle<int> (275, 120, 450, 180));
}

TEST_F (HolderTest, TheHoldersResizeRulesReplaceTheSaveWindowsOwn)
{
    // On its own a save window is resizable down to 240 x 200 ...
    vantel::SavePresetWindow standalone (&manager(), 2, "Save", juce::Colours::grey, editor.get());
    EXPECT_TRUE (standalone.isResizable());
    standalone.setBoundsConstrained ({ 0, 0, 100, 100 });
    EXPECT_EQ (standalone.getBounds().getWidth(), 240);
    EXPECT_EQ (standalone.getBounds().getHeight(), 200);

    // ... but the holder, which makes the window after the window set its own rules, wins: not
    // resizable and never below 450 x 300.
    for (auto* w : { &holder().getSavePresetWindow(), &holder().getSaveMidiPresetWindow() })
    {
        EXPECT_FALSE (w->isResizable());
        w->setBoundsConstrained ({ 0, 0, 240, 200 });
        EXPECT_EQ (w->getWidth(), 450);
        EXPECT_EQ (w->getHeight(), 300);
    }
}

TEST_F (HolderTest, BarsAndTheFreezerPageOpenAndCloseTheirWindows)
{
    auto& h = holder();
    editor->getHeader().setBounds (0, 0, 750, 44);
    editor->getFooter().setBounds (0, 288, 750, 28);

    editor->getFooter().getFreezerButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return h.getFreezerWindow().isVisible(); }));

    // Inside a tool window the page shows its Close button, which closes that window.
    auto& page = h.getFreezerPage();
    ASSERT_TRUE (page.getCloseButton().isVisible());
    page.getCloseButton().triggerClick();
    EXPECT_TRUE (movra_test::waitUntil ([&] { return ! h.getFreezerWindow().isVisible(); }));

    // The framework editor's own preferences action opens the about window on its second tab.
    addTwoTabs();
    editor->getFooter().getPreferencesButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return h.getAboutWindow().isVisible(); }));
    EXPECT_EQ (h.getAboutTabs().getCurrentTabIndex(), 1);
}

TEST_F (HolderTest, EveryOpeningOfASaveWindowStartsOnTheForm)
{
    auto& window = holder().getSavePresetWindow();
    auto& form = window.getForm();
    holder().showSavePresetWindow();
    ASSERT_EQ (form.getVisiblePage(), vantel::SavePresetComponent::Form);

    // Save with no bank selected shows the page that asks for one.
    form.getNameField().setText ("Kept", true);
    form.getSaveButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return form.getVisiblePage() == vantel::SavePresetComponent::NoBankSelected; }));

    window.getCloseButton()->triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! window.isVisible(); }));

    // Opened again: the form, with the text typed last time and the bank strip closed.
    holder().showSavePresetWindow();
    EXPECT_EQ (form.getVisiblePage(), vantel::SavePresetComponent::Form);
    EXPECT_EQ (form.getNameField().getText(), "Kept");
    EXPECT_EQ (form.getCreateBankPanel().getHeight(), 0);
}

//==============================================================================
namespace
{
    /** What a user's file system may do to the current preset's path so that no save can write
        it: the file made read-only, or turned into a link that leads nowhere a file can be. */
    struct Unwritable
    {
        const char* name;
        void (*spoil) (const juce::File& preset);
        bool needsOrdinaryUser;     // the superuser writes into any folder
    };

    void replaceWithLink (const juce::File& link, const juce::String& target)
    {
        ASSERT_TRUE (link.deleteFile());
        ASSERT_EQ (::symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    }

    const Unwritable unwritableCases[] = {
        { "the preset made read-only", [] (const juce::File& preset)
          {
              ASSERT_EQ (::chmod (preset.getFullPathName().toRawUTF8(), 0444), 0);
          }, false },
        { "the preset turned into a link to a folder", [] (const juce::File& preset)
          {
              ASSERT_TRUE (preset.getSiblingFile ("Somewhere").createDirectory());
              replaceWithLink (preset, preset.getSiblingFile ("Somewhere").getFullPathName());
          }, false },
        { "the preset turned into a loop of links", [] (const juce::File& preset)
          {
              ASSERT_EQ (::symlink (preset.getFullPathName().toRawUTF8(), preset.getSiblingFile ("Other").getFullPathName().toRawUTF8()), 0);
              replaceWithLink (preset, preset.getSiblingFile ("Other").getFullPathName());
          }, false },
        { "the preset turned into a link into a missing folder", [] (const juce::File& preset)
          {
              replaceWithLink (preset, preset.getSiblingFile ("Gone/Preset.olpreset").getFullPathName());
          }, false },
        { "the preset's bank made read-only", [] (const juce::File& preset)
          {
              ASSERT_EQ (::chmod (preset.getParentDirectory().getFullPathName().toRawUTF8(), 0555), 0);
          }, true },
    };

    /** Every entry below the folder: its name, where a link leads, a file's text. */
    juce::String describeFolder (const juce::File& folder)
    {
        juce::StringArray lines;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        {
            const auto& f = entry.getFile();
            lines.add (f.getFileName() + (f.isSymbolicLink() ? " -> " + f.getLinkedTarget().getFullPathName() : juce::String())
                       + (! f.isSymbolicLink() && f.existsAsFile() ? " = " + f.loadFileAsString() : juce::String()));
        }

        lines.sort (false);
        return lines.joinIntoString ("\n");
    }

    struct Language { const char* code; const char* message; };

    const Language failedSaveLanguages[] = {
        { "en", "The preset could not be saved!" },
        { "fr", "Le preset n'a pas pu être enregistré !" },
    };
}

// "ok" on an overwrite that cannot be written opens the save window on the message its own
// failed save shows, in the interface language, and leaves the files as they were: for effect
// presets (the header's confirmation) and MIDI presets (the footer's).
TEST_F (HolderTest, AnOverwriteThatCannotBeWrittenSaysSoInTheSaveWindowAndChangesNothing)
{
    // The tests after this one find no translation installed, however it ends.
    struct UninstallTranslations { ~UninstallTranslations() { juce::LocalisedStrings::setCurrentMappings (nullptr); } } uninstall;
    int caseNumber = 0;

    for (auto& unwritable : unwritableCases)
    {
        if (unwritable.needsOrdinaryUser && ::geteuid() == 0)
        {
            std::cout << "[ SKIPPED  ] " << unwritable.name << ": the superuser writes into a read-only folder\n";
            continue;
        }

        for (auto& language : failedSaveLanguages)
        {
            for (const bool midi : { false, true })
            {
                SCOPED_TRACE (juce::String (unwritable.name) + ", " + language.code + (midi ? ", a MIDI preset" : ", an effect preset"));
                vantel::LocalisedStringsManager strings (nullptr);
                ASSERT_TRUE (strings.setLanguage (language.code));

                // A preset of its own, current, then spoiled.
                auto& manager = midi ? *processor->getMidiPresetManager() : *processor->getPresetManager();
                const auto bank = manager.getUserFolder().getChildFile ("Bank " + juce::String (++caseNumber));
                const auto preset = bank.getChildFile ("Preset.olpreset");
                ASSERT_TRUE (bank.createDirectory());
                ASSERT_TRUE (preset.replaceWithText (midi ? "<Movra><MIDIMAPPING alpha=\"3\"/></Movra>"
                                                          : "<Movra><PARAMS alpha=\"1\"/></Movra>"));
                manager.loadPresetFile (preset, nullptr);
                ASSERT_EQ (manager.getCurrentPresetPath(), preset.getFullPathName());

                unwritable.spoil (preset);
                ASSERT_FALSE (HasFatalFailure());
                const auto before = describeFolder (bank);
                setAlpha (alphaValue() + 1.0);

                auto& footer = editor->getFooter();
                auto& saveWindow = midi ? holder().getSaveMidiPresetWindow() : holder().getSavePresetWindow();
                auto& confirmation = midi ? footer.getConfirmationWindow() : holder().getConfirmationWindow();
                auto& dialog = midi ? footer.getConfirmationDialog() : holder().getConfirmationDialog();
                ASSERT_FALSE (saveWindow.isVisible());

                // What "Save" in the footer's MIDI menu and in the header's presets menu open.
                if (midi)
                    footer.showConfirmation();
                else
                    holder().showUpdatePresetConfirmation (preset.getFullPathName());

                ASSERT_TRUE (confirmation.isVisible());
                dialog.getConfirmButton().triggerClick();

                ASSERT_TRUE (movra_test::waitUntil ([&] { return ! confirmation.isVisible() && saveWindow.isVisible(); }));
                auto& form = saveWindow.getForm();
                EXPECT_EQ (form.getVisiblePage(), vantel::SavePresetComponent::Message);
                EXPECT_EQ (form.getMessageLabel().getText(), juce::String::fromUTF8 (language.message));
                EXPECT_EQ (describeFolder (bank), before);

                // OK goes on to the form, where the user may save elsewhere.
                form.getMessageOkButton().triggerClick();
                EXPECT_TRUE (movra_test::waitUntil ([&] { return form.getVisiblePage() == vantel::SavePresetComponent::Form; }));
                saveWindow.showWindow (false);
                ::chmod (bank.getFullPathName().toRawUTF8(), 0755);
            }
        }
    }
}
