/*
 * Tests for the save preset form, which takes a name, an author and a description, lets the user
 * pick or create a bank folder under the manager's user folder, and writes the preset there. The
 * form switches between pages: the form itself, a no-bank notice, a replace confirmation and a
 * message page. It tells its listeners when it asks to close. The bank tree reads folders on its
 * own thread, so the tests wait for selections and for button states to settle. The helpers
 * compare folder listings to show that nothing was written, and set a file size limit to make a
 * save fail.
 */
#include "support/BrowserTestSupport.h"

#include "framework/editor/CreateBankComponent.h"
#include "framework/editor/SavePresetComponent.h"
#include "framework/gui/PluginWindowsLookAndFeel.h"

#include <csignal>
#include <sys/resource.h>

using movra_test::waitUntil;
using vantel::SavePresetComponent;
using vantel::test::DesktopHost;

namespace
{
    // Adds its tag to a shared log each time the form reports that it closed, so a test can see
    // the order and number of reports.
    struct ClosedRecorder : vantel::SavePresetComponentListener
    {
        ClosedRecorder (juce::StringArray& logToUse, juce::String tagToUse) : log (logToUse), tag (tagToUse) {}
        void savePresetComponentClosed (SavePresetComponent*) override  { log.add (tag); }

        juce::StringArray& log;
        juce::String tag;
    };

    /** Every file and folder below a folder, hidden ones included. */
    juce::StringArray listing (const juce::File& folder)
    {
        juce::StringArray paths;

        // Searches recursively with a "*" pattern, so nested banks and their files are all listed.
        for (auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
            paths.add (f.getFullPathName());

        // Sorted case-sensitively, so two listings compare equal whatever order the file system
        // returns.
        paths.sort (false);
        return paths;
    }

    /** Runs the message loop until everything posted before this call has been handled. */
    bool flushMessages()
    {
        // The flag is shared, so the posted lambda still has valid memory if waitUntil gives up
        // before it runs.
        auto done = std::make_shared<bool> (false);
        // Messages are handled in the order they were posted, so once this one has run, every
        // earlier one has too.
        juce::MessageManager::callAsync ([done] { *done = true; });
        return waitUntil ([done] { return *done; });
    }

    /** Writes beyond a few bytes fail for the calling process while it lives, as on a full disk. */
    struct ScopedFileSizeLimit
    {
        explicit ScopedFileSizeLimit (rlim_t bytes)
        {
            getrlimit (RLIMIT_FSIZE, &previous);
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing
            // the test process.
            previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            // Only the soft limit is lowered; the hard limit is kept so the old soft limit can be
            // put back.
            rlimit limit { bytes, previous.rlim_max };
            setrlimit (RLIMIT_FSIZE, &limit);
        }

        ~ScopedFileSizeLimit()
        {
            // The limit is restored before the handler, so no write can raise SIGXFSZ while the
            // default action is back in force.
            setrlimit (RLIMIT_FSIZE, &previous);
            std::signal (SIGXFSZ, previousHandler);
        }

        rlimit previous {};
        void (*previousHandler) (int) = nullptr;
    };

    // The form's bank tree reads its folders on its own thread, hence the suite's name.
    class SavePresetFormConcurrency : public vantel::test::BrowserTest
    {
    protected:
        void SetUp() override
        {
            existing = writeNamedPreset (user ("Bank A/Existing"), 1.0);
            // Bank B is left empty, so a new save there adds exactly one entry to its listing.
            userFolder().getChildFile ("Bank B").createDirectory();
            makeProcessor();

            // The form holds a pointer to the manager; TearDown destroys the form after its host
            // and after removing the listener.
            form = std::make_unique<SavePresetComponent> (&manager(), 2);
            host = std::make_unique<DesktopHost> (*form, lf, 450, 300);
            form->addListener (&closed);
            form->showForm();
        }

        void TearDown() override
        {
            form->removeListener (&closed);
            host.reset();
            form.reset();
        }

        void selectBank (const juce::File& bank)
        {
            // selectFolder only starts the selection; the tree settles on its own thread, hence
            // the wait.
            ASSERT_TRUE (form->getBankTree().selectFolder (bank));
            ASSERT_TRUE (waitUntil ([&] { return form->getBankTree().getSelectedFolder() == bank; }));
        }

        void typeName (const juce::String& name)
        {
            auto& field = form->getNameField();
            // Selecting everything first makes the inserted text replace any earlier name.
            field.selectAll();
            field.insertTextAtCaret (name);
        }

        juce::File existing;
        juce::StringArray log;
        ClosedRecorder closed { log, "closed" };
        std::unique_ptr<SavePresetComponent> form;
        std::unique_ptr<DesktopHost> host;
    };
}

TEST_F (SavePresetFormConcurrency, OpensOnTheFormWithTheNameFocusedAndSaveDisabledUntilThereIsAName)
{
    EXPECT_EQ (form->getVisiblePage(), SavePresetComponent::Form);
    // Once the window has the focus (the host takes it once, as it shows), the name field is
    // the one focused.
    EXPECT_TRUE (waitUntil ([&] { return form->getNameField().hasKeyboardFocus (true); }));
    // Save stays disabled while the name is empty; the field only shows a grey hint.
    EXPECT_FALSE (form->getSaveButton().isEnabled());
    EXPECT_EQ (form->getNameField().getTextToShowWhenEmpty(), "new preset");
    EXPECT_TRUE (form->getNameField().getText().isEmpty());

    // Return on an empty name does nothing.
    selectBank (userFolder().getChildFile ("Bank B"));
    const auto before = listing (userFolder());
    // Even with a bank selected, Return on an empty name changes nothing: the listing and the page
    // stay the same.
    form->getNameField().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Handling every posted message first means a save posted by the key press would show up in
    // the listing.
    ASSERT_TRUE (flushMessages());
    EXPECT_EQ (form->getVisiblePage(), SavePresetComponent::Form);
    EXPECT_EQ (listing (userFolder()), before);

    typeName ("x");
    // Save becomes enabled some time after the text changes, so the test waits for it.
    EXPECT_TRUE (waitUntil ([&] { return form->getSaveButton().isEnabled(); }));

    // Return now acts as Save.
    form->getNameField().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (waitUntil ([&] { return user ("Bank B/x").existsAsFile(); }));
}

TEST_F (SavePresetFormConcurrency, SavingWithoutABankShowsThatPageAndOkReturnsWithTheTextsKept)
{
    typeName ("Fresh");
    form->getAuthorField().setText ("Me");
    const auto before = listing (userFolder());

    ASSERT_TRUE (waitUntil ([&] { return form->getSaveButton().isEnabled(); }));
    host->click (form->getSaveButton());
    // Nothing is written when no bank is selected. The Save button is hidden on this page and the
    // notice's OK button is shown.
    EXPECT_EQ (form->getVisiblePage(), SavePresetComponent::NoBankSelected);
    EXPECT_FALSE (form->getSaveButton().isVisible());
    EXPECT_TRUE (form->getNoBankOkButton().isVisible());
    EXPECT_EQ (listing (userFolder()), before);

    host->pause();
    host->click (form->getNoBankOkButton());
    // OK returns to the form with the typed texts kept, and the form does not report a close.
    EXPECT_EQ (form->getVisiblePage(), SavePresetComponent::Form);
    EXPECT_EQ (form->getNameField().getText(), "Fresh");
    EXPECT_EQ (form->getAuthorField().getText(), "Me");
    EXPECT_TRUE (log.isEmpty());
}

TEST_F (SavePresetFormConcurrency, AnExistingNameAsksBeforeReplacingAndCancelKeepsTheFile)
{
    selectBank (userFolder().getChildFile ("Bank A"));
    typeName ("Existing");
    form->getAuthorField().setText ("Me");
    form->getDescriptionField().setText ("Replaced");
    // Changing the parameter after the load means the replaced file must carry the new value, not
    // the old one.
    setAlpha (7.0);
    const auto original = existing.loadFileAsString();

    ASSERT_TRUE (waitUntil ([&] { return form->getSaveButton().isEnabled(); }));
    host->click (form->getSaveButton());
    ASSERT_EQ (form->getVisiblePage(), SavePresetComponent::ReplaceConfirmation);

    host->pause();
    host->click (form->getReplaceCancelButton());
    EXPECT_EQ (form->getVisiblePage(), SavePresetComponent::Form);
    // Cancel returns to the form and leaves the existing file's bytes as they were.
    EXPECT_EQ (existing.loadFileAsString(), original);

    host->pause();
    host->click (form->getSaveButton());
    ASSERT_EQ (form->getVisiblePage(), SavePresetComponent::ReplaceConfirmation);
    host->pause();
    host->click (form->getReplaceButton());

    // After Replace, the form returns to its form page and reports one close. The file now holds
    // the new author, description and PARAMS value, and it becomes the current preset.
    EXPECT_EQ (form->getVisiblePage(), SavePresetComponent::Form);
    EXPECT_EQ (log, juce::StringArray ("closed"));
    const auto root = juce::parseXML (existing);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getStringAttribute ("author"), "Me");
    EXPECT_EQ (root->getStringAttribute ("description"), "Replaced");
    EXPECT_DOUBLE_EQ (root->getChildByName ("PARAMS")->getDoubleAttribute ("alpha"), 7.0);
    EXPECT_EQ (manager().getCurrentPresetFile(), existing);
}

TEST_F (SavePresetFormConcurrency, ANewNameIsSavedIntoTheSelectedBankAndTheFormAsksToClose)
{
    ClosedRecorder first (log, "first");
    form->addListener (&first);
    // The null listener has no visible effect: each close is still reported once per listener.
    form->addListener (nullptr);
    form->addListener (&closed);

    selectBank (userFolder().getChildFile ("Bank B"));
    typeName ("Fresh");
    ASSERT_TRUE (waitUntil ([&] { return form->getSaveButton().isEnabled(); }));
    const auto before = listing (userFolder().getChildFile ("Bank B"));
    host->click (form->getSaveButton());

    const auto saved = user ("Bank B/Fresh");
    EXPECT_TRUE (manager().isValidPreset (saved));
    EXPECT_EQ (manager().getCurrentPresetFile(), saved);
    // Exactly one entry is added to the bank, so nothing is left beside the preset file.
    EXPECT_EQ (listing (userFolder().getChildFile ("Bank B")).size(), before.size() + 1) << "no temporary file stays behind";
    // A successful save reports a close to every listener, and so does Cancel afterwards.
    EXPECT_EQ (log, juce::StringArray ({ "first", "closed" }));

    host->pause();
    host->click (form->getCancelButton());
    EXPECT_EQ (log, juce::StringArray ({ "first", "closed", "first", "closed" }));
    // The local listener is removed before it goes out of scope.
    form->removeListener (&first);
}

TEST_F (SavePresetFormConcurrency, NamesThatWouldLeaveTheBankOrNameNoFileAreRefusedWithAMessage)
{
    selectBank (userFolder().getChildFile ("Bank B"));
    // The parent of the user folder is listed, so a name that escaped upwards would show up as a
    // change.
    const auto everything = folders.user.getParentDirectory();
    const auto before = listing (everything);

    // Covers parent paths, separators, an absolute path, dot names, a hidden name, and names made
    // only of symbols or spaces. Save is still enabled for each of them; the name is checked only
    // when Save is pressed.
    for (auto* name : { "../escape", "../../escape", "a/b", "a\\b", "/tmp/abs", ".", "..", ".hidden", "***", "   " })
    {
        typeName (name);
        ASSERT_TRUE (waitUntil ([&] { return form->getSaveButton().isEnabled(); })) << name;
        host->pause();
        host->click (form->getSaveButton());

        // Each refused name shows the message page with the same text, writes nothing anywhere
        // under the parent folder, and reports no close.
        EXPECT_EQ (form->getVisiblePage(), SavePresetComponent::Message) << name;
        EXPECT_EQ (form->getMessageLabel().getText(), "This name cannot be used for a preset!") << name;
        EXPECT_EQ (listing (everything), before) << name;

        host->pause();
        host->click (form->getMessageOkButton());
        EXPECT_EQ (form->getVisiblePage(), SavePresetComponent::Form) << name;
    }

    EXPECT_TRUE (log.isEmpty());
}

TEST_F (SavePresetFormConcurrency, AFailedSaveKeepsTheFormOpenWithAMessageAndLeavesNoFileBehind)
{
    const auto bank = userFolder().getChildFile ("Bank B");
    selectBank (bank);
    typeName ("Full disk");
    ASSERT_TRUE (waitUntil ([&] { return form->getSaveButton().isEnabled(); }));
    const auto before = listing (bank);

    {
        // Creating a file still works; writing its contents does not.
        ScopedFileSizeLimit limit (16);
        host->click (form->getSaveButton());
    }

    EXPECT_EQ (form->getVisiblePage(), SavePresetComponent::Message);
    EXPECT_EQ (form->getMessageLabel().getText(), "The preset could not be saved!");
    // The bank's listing is unchanged after the failure, so the partly written file does not stay.
    EXPECT_EQ (listing (bank), before);
    EXPECT_TRUE (log.isEmpty());

    // With room again, the same save goes through.
    host->pause();
    host->click (form->getMessageOkButton());
    host->pause();
    // The limit is gone once the scope ends, so the same name and bank now save and the form
    // reports one close.
    host->click (form->getSaveButton());
    EXPECT_TRUE (manager().isValidPreset (bank.getChildFile ("Full disk.olpreset")));
    EXPECT_EQ (log, juce::StringArray ("closed"));
}

TEST_F (SavePresetFormConcurrency, TheBankStripCreatesACleanedFolderInTheChosenBankAndSelectsIt)
{
    auto& strip = form->getCreateBankPanel();
    // The open strip is h pixels tall at the bottom of the form: a form 300 pixels high gives h =
    // round(38.1) = 38.
    const int H = form->getHeight(), h = juce::roundToInt (0.127 * H);

    struct Case { const char* bank; const char* typed; const char* created; };

    // The typed name is cleaned before the folder is made: ":", "*" and "?" are dropped, a leading
    // "../" or "." is removed, and with no bank selected the folder goes straight under the user
    // folder.
    for (const auto& c : { Case { "Bank A", "My:Bank*?", "Bank A/MyBank" },
                           Case { "", "Top", "Top" },
                           Case { "Bank B", "../escape", "Bank B/escape" },
                           Case { "Bank B", ".hidden", "Bank B/hidden" } })
    {
        if (juce::String (c.bank).isNotEmpty())
            selectBank (userFolder().getChildFile (c.bank));
        else
            form->getBankTree().getFileTree().clearSelectedItems();

        host->pause();
        host->click (form->getNewBankButton());
        // When open, the strip sits at the bottom edge, the full width of the form.
        ASSERT_TRUE (waitUntil ([&] { return strip.getBounds() == juce::Rectangle<int> (0, H - h, form->getWidth(), h); })) << c.typed;
        strip.getNameField().selectAll();
        strip.getNameField().insertTextAtCaret (c.typed);
        ASSERT_TRUE (waitUntil ([&] { return strip.getCreateButton().isEnabled(); }));

        host->pause();
        host->click (strip.getCreateButton());

        const auto created = userFolder().getChildFile (c.created);
        EXPECT_TRUE (created.isDirectory()) << c.typed;
        // The new folder becomes the tree's selection, and the strip closes to zero height at the
        // bottom edge.
        EXPECT_TRUE (waitUntil ([&] { return form->getBankTree().getSelectedFolder() == created; })) << c.typed;
        EXPECT_TRUE (waitUntil ([&] { return strip.getBounds() == juce::Rectangle<int> (0, H, form->getWidth(), 0); })) << c.typed;
    }

    // Nothing left once cleaned: nothing is created, the strip just closes.
    const auto before = listing (folders.user.getParentDirectory());
    host->pause();
    host->click (form->getNewBankButton());
    ASSERT_TRUE (waitUntil ([&] { return strip.getHeight() == h; }));
    strip.getNameField().selectAll();
    // ".." cleans to nothing, so Create makes no folder and only closes the strip.
    strip.getNameField().insertTextAtCaret ("..");
    ASSERT_TRUE (waitUntil ([&] { return strip.getCreateButton().isEnabled(); }));
    host->pause();
    host->click (strip.getCreateButton());
    EXPECT_TRUE (waitUntil ([&] { return strip.getHeight() == 0; }));
    EXPECT_EQ (listing (folders.user.getParentDirectory()), before);
}

TEST_F (SavePresetFormConcurrency, TheStripDrawsItsBandAndTopLineAndTheFormItsColours)
{
    lf.setColour (vantel::VantelColourIds::savePresetBackgroundColourId, juce::Colour (0xff405060));
    lf.setColour (vantel::VantelColourIds::savePresetTextColourId, juce::Colour (0xff102030));
    form->sendLookAndFeelChange();
    EXPECT_TRUE (form->isOpaque());

    auto& strip = form->getCreateBankPanel();
    const int H = form->getHeight(), h = juce::roundToInt (0.127 * H);
    host->click (form->getNewBankButton());
    ASSERT_TRUE (waitUntil ([&] { return strip.getHeight() == h; }));

    // The strip's top line and its band are sampled at two points. Their colours are not the ones
    // the test sets, which apply to the form around the strip.
    EXPECT_EQ (host->colourAt (strip, { strip.getWidth() / 2, 0 }), juce::Colour (0xffa2a2a2));
    EXPECT_EQ (host->colourAt (strip, { 2, h / 2 }), juce::Colour (0xffbfbfbf));
    EXPECT_EQ (host->colourAt (*form, { 2, 2 }), juce::Colour (0xff405060));
    EXPECT_EQ (form->getMessageLabel().findColour (juce::Label::textColourId), juce::Colour (0xff102030));
}

TEST_F (SavePresetFormConcurrency, TheMidiFormWorksUnderTheMidiManagersUserFolder)
{
    auto& midi = *processor->getMidiPresetManager();
    const auto bank = midi.getUserFolder().getChildFile ("Controllers");
    bank.createDirectory();

    // A second form on the MIDI preset manager, with its own host, checks that the form works with
    // any manager, not just the main one.
    SavePresetComponent midiForm (&midi, 3);
    DesktopHost midiHost (midiForm, lf, 450, 300);
    // The form's root is the given manager's user folder, so its bank tree lists that manager's
    // banks.
    EXPECT_EQ (midiForm.getRootFolder(), midi.getUserFolder());

    ASSERT_TRUE (midiForm.getBankTree().selectFolder (bank));
    ASSERT_TRUE (waitUntil ([&] { return midiForm.getBankTree().getSelectedFolder() == bank; }));
    midiForm.getNameField().insertTextAtCaret ("Knobs");
    ASSERT_TRUE (waitUntil ([&] { return midiForm.getSaveButton().isEnabled(); }));
    midiHost.click (midiForm.getSaveButton());

    // The saved file takes the manager's extension.
    EXPECT_TRUE (midi.isValidPreset (bank.getChildFile ("Knobs" + midi.getExtension())));
    EXPECT_EQ (midi.getExtension(), ".olpreset");
}

TEST_F (SavePresetFormConcurrency, ScreenshotInTheToolWindowLook)
{
    vantel::PluginWindowsLookAndFeel windowsLook;
    host.reset();
    // The host is rebuilt with the other look, and resized() lays the form out again for it.
    host = std::make_unique<DesktopHost> (*form, windowsLook, 450, 300);
    form->resized();
    selectBank (userFolder().getChildFile ("Bank A"));
    typeName ("Warm Crush");
    form->getAuthorField().setText ("Ondrel");
    form->getDescriptionField().setText ("Drive into a slow bit crusher.");
    ASSERT_TRUE (waitUntil ([&] { return form->getSaveButton().isEnabled(); }));

    const auto image = host->snapshot();
    ASSERT_TRUE (vantel::test::writePng (image, vantel::test::screenshotFile ("save-preset.png")));
    // More than 50 pixels in the tree's selected-item colour show that the selected bank is drawn
    // in the screenshot.
    EXPECT_GT (vantel::test::countPixelsOfColour (image, windowsLook.findColour (juce::TreeView::selectedItemBackgroundColourId)), 50);
}
