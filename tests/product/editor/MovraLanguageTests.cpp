#include "framework/core/LocalisedStringsManager.h"
#include "framework/editor/CreateBankComponent.h"
#include "framework/editor/PluginFooterComponent.h"
#include "framework/editor/PluginHeaderComponent.h"
#include "framework/editor/PluginWindowsHolder.h"
#include "framework/editor/PresetInfoComponent.h"
#include "framework/editor/PresetsBrowserComponent.h"
#include "framework/editor/PresetsBrowserTabbedComponent.h"
#include "framework/editor/PresetsTable.h"
#include "framework/editor/PresetsTableModel.h"
#include "framework/editor/PresetsFreezerComponent.h"
#include "framework/editor/SavePresetComponent.h"
#include "framework/editor/SavePresetWindow.h"
#include "framework/editor/support/BrowserTestSupport.h"
#include "framework/gui/VantelFlatLookAndFeel.h"
#include "framework/gui/support/GuiTestSupport.h"
#include "framework/gui/support/TextInk.h"
#include "product/editor/MovraEditor.h"
#include "product/editor/MovraPrefsComp.h"
#include "product/engine/MovraProcessorTestSupport.h"

#include <limits>

namespace
{
    const char* const languageCodes[] = { "en", "fr", "es", "pt" };

    /** The effect's editor at its default size, in one of its languages, on temporary preset
        folders. */
    class MovraLanguageTest : public PresetTest
    {
    protected:
        ~MovraLanguageTest() override
        {
            close();
        }

        void open (const juce::String& code)
        {
            close();
            movra = movra_test::createProcessor();
            movra->getLocalisedStrings().setLanguage (code);
            editor.reset (dynamic_cast<MovraEditor*> (movra->createEditor()));
            ASSERT_NE (editor, nullptr);
            ASSERT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 750, 316));
        }

        /** Closes the editor and leaves no translation installed for the tests that follow. */
        void close()
        {
            editor.reset();
            movra.reset();
            juce::LocalisedStrings::setCurrentMappings (nullptr);
        }

        vantel::PluginWindowsHolder& windows()          { return *editor->getWindowsHolder(); }
        vantel::SavePresetComponent& saveForm()         { return windows().getSavePresetWindow().getForm(); }

        /** Shows the save window with a bank of the user folder chosen. */
        void openSaveWindowOn (const juce::File& bank)
        {
            windows().showSavePresetWindow();
            auto& form = saveForm();
            ASSERT_TRUE (form.getBankTree().selectFolder (bank));
            ASSERT_TRUE (movra_test::waitUntil ([&] { return form.getBankTree().getSelectedFolder() == bank; }));
        }

        /** Types a name into the save form and presses Save; true once another page shows. */
        bool pressSave (const juce::String& typed)
        {
            auto& form = saveForm();
            form.showForm();
            form.getNameField().setText (typed, true);

            if (! movra_test::waitUntil ([&] { return form.getSaveButton().isEnabled(); }))
                return false;

            form.getSaveButton().triggerClick();
            return movra_test::waitUntil ([&] { return form.getVisiblePage() != vantel::SavePresetComponent::Form; });
        }

        /** The part of the editor a component covers, as the editor draws it. */
        juce::Image render (juce::Component& part)
        {
            return editor->createComponentSnapshot (editor->getLocalArea (&part, part.getLocalBounds()), true, 1.0f)
                       .convertedToFormat (juce::Image::ARGB);
        }

        static juce::File writeMovraMapping (const juce::File& file)
        {
            file.getParentDirectory().createDirectory();
            file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"1.2.5\">\r\n"
                                  "  <MIDIMAPPING/>\r\n</Movra>\r\n");
            return file;
        }

        static juce::File writeMovraPreset (const juce::File& file)
        {
            file.getParentDirectory().createDirectory();
            file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"1.2.5\" "
                                  "author=\"Ondrel\" description=\"Eight bits, slowly falling apart\">\r\n"
                                  "  <PARAMS drive=\"40\" dry=\"-3\" wet=\"-3\"/>\r\n</Movra>\r\n");
            return file;
        }

        std::unique_ptr<MovraProcessor> movra;
        std::unique_ptr<MovraEditor> editor;
        vantel::test::FixedDisplay display { { 0, 0, 1920, 1050 } };
    };

    /** How many lines a text takes in a font, wrapped at its spaces to a width (a word wider
        than the width never fits). */
    int wrappedLines (const juce::Font& font, const juce::String& text, float width)
    {
        juce::StringArray words;
        words.addTokens (text, " ", {});
        words.removeEmptyStrings();

        int lines = 0;
        juce::String line;

        for (auto& word : words)
        {
            if (font.getStringWidthFloat (word) > width)
                return std::numeric_limits<int>::max() / 2;

            const auto longer = line.isEmpty() ? word : line + " " + word;

            if (font.getStringWidthFloat (longer) <= width)
            {
                line = longer;
            }
            else
            {
                ++lines;
                line = word;
            }
        }

        return lines + (line.isNotEmpty() ? 1 : 0);
    }

    /** Does a label's text fit its box in the font its look-and-feel draws it in, on as many
        lines as the box holds? The framework's flat look-and-feels never squeeze a label's
        text; JUCE's own draws one line squeezed down to 0.7 of its width. */
    ::testing::AssertionResult fitsAtItsFont (juce::Label& label)
    {
        auto& lf = label.getLookAndFeel();
        const auto font = lf.getLabelFont (label);
        const auto area = lf.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        const auto lines = wrappedLines (font, label.getText(), (float) area.getWidth());
        const bool squeezes = dynamic_cast<vantel::VantelFlatLookAndFeel*> (&lf) == nullptr;

        if ((float) lines * font.getHeight() <= (float) area.getHeight() + 0.01f
            || (squeezes && 0.7f * font.getStringWidthFloat (label.getText()) <= (float) area.getWidth()))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "\"" << label.getText() << "\" takes " << lines << " lines of "
                                             << font.getHeight() << " px in " << area.toString();
    }

    /** Does a text button's text fit on its one line in the font its look-and-feel gives it? */
    ::testing::AssertionResult fitsAtItsFont (juce::TextButton& button)
    {
        const auto font = button.getLookAndFeel().getTextButtonFont (button, button.getHeight());
        const auto width = font.getStringWidthFloat (button.getButtonText());

        if (width <= (float) button.getWidth())
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "\"" << button.getButtonText() << "\" is " << width << " px wide in "
                                             << font.getHeight() << " px, its button " << button.getWidth();
    }

    float fontOf (juce::TextButton& button)
    {
        return button.getLookAndFeel().getTextButtonFont (button, button.getHeight()).getHeight();
    }

    /** The child label that shows a text, if any. */
    juce::Label* findLabel (juce::Component& parent, const juce::String& text)
    {
        for (auto* child : parent.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                if (label->getText() == text)
                    return label;

        return nullptr;
    }

    /** Images in rows of three on a white sheet, with a gap between them. */
    juce::Image sheetOf (const juce::Array<juce::Image>& images)
    {
        const int gap = 10, columns = 3;
        int cellWidth = 0, cellHeight = 0;

        for (auto& image : images)
        {
            cellWidth = juce::jmax (cellWidth, image.getWidth());
            cellHeight = juce::jmax (cellHeight, image.getHeight());
        }

        const int rows = (images.size() + columns - 1) / columns;
        juce::Image sheet (juce::Image::ARGB, gap + columns * (cellWidth + gap), gap + rows * (cellHeight + gap), true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colours::white);

        for (int i = 0; i < images.size(); ++i)
            g.drawImageAt (images[i], gap + (i % columns) * (cellWidth + gap), gap + (i / columns) * (cellHeight + gap));

        return sheet;
    }
}

//==============================================================================
// The pages that refuse a name and report a failed save speak the chosen language, and their
// headline is drawn as the replace page's, above a smaller explanation that fits its box.
TEST_F (MovraLanguageTest, TheSaveWindowsMessagePagesSpeakTheChosenLanguageUnderAHeadlineLikeTheOthers)
{
    const auto bank = userFolder().getChildFile ("Crushers");
    writeMovraPreset (bank.getChildFile ("Bit Rot.olpreset"));

    struct Case { const char* name; juce::String typed; const char* headline; const char* explanation; };
    const Case cases[] { { "refused name", "Crush/Lead", "This name cannot be used for a preset!",
                           "Please choose a name that does not start with a dot, holds no slash or backslash, "
                           "and holds characters allowed in file names." },
                         { "failed save", juce::String::repeatedString ("x", 260), "The preset could not be saved!",
                           "Please check that the bank can be written to and that the name is not too long." } };

    for (auto* code : languageCodes)
    {
        SCOPED_TRACE (code);
        open (code);
        const juce::LocalisedStrings texts (vantel::LocalisedStringsManager::getFrameworkText (code), false);
        openSaveWindowOn (bank);
        auto& form = saveForm();
        auto& lf = form.getLookAndFeel();

        ASSERT_TRUE (pressSave ("Bit Rot"));
        ASSERT_EQ (form.getVisiblePage(), vantel::SavePresetComponent::ReplaceConfirmation);
        auto* replaceHeadline = findLabel (form, texts.translate ("A preset with this name already exists!"));
        ASSERT_NE (replaceHeadline, nullptr);
        const auto headlineHeight = lf.getLabelFont (*replaceHeadline).getHeight();

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            ASSERT_TRUE (pressSave (c.typed));
            ASSERT_EQ (form.getVisiblePage(), vantel::SavePresetComponent::Message);

            const auto headlineText = texts.translate (c.headline);
            const auto explanationText = texts.translate (c.explanation);

            if (juce::String (code) != "en")
            {
                EXPECT_NE (headlineText, c.headline);
                EXPECT_NE (explanationText, c.explanation);
            }

            auto& headline = form.getMessageLabel();
            EXPECT_EQ (headline.getText(), headlineText);
            auto* explanation = findLabel (form, explanationText);
            ASSERT_NE (explanation, nullptr) << "no label shows: " << explanationText;
            EXPECT_TRUE (headline.isVisible() && explanation->isVisible());

            EXPECT_FLOAT_EQ (lf.getLabelFont (headline).getHeight(), headlineHeight);
            EXPECT_LT (lf.getLabelFont (*explanation).getHeight(), headlineHeight);
            EXPECT_TRUE (fitsAtItsFont (headline));
            EXPECT_TRUE (fitsAtItsFont (*explanation));
        }
    }
}

//==============================================================================
// The texts the tool windows show fit their places in every language at the editor's default
// size: at their siblings' size where they have siblings, and clear of the window's edge.
TEST_F (MovraLanguageTest, TranslatedTextsFitTheirPlacesInTheToolWindows)
{
    const auto isRed = [] (juce::Colour c) { return c.getAlpha() > 64 && c.getRed() > 150 && c.getGreen() < 90 && c.getBlue() < 90; };
    int englishToggleLine = 0;

    for (auto* code : languageCodes)
    {
        SCOPED_TRACE (code);
        open (code);

        // Preferences: the update-check switch keeps one line, at no less than 0.75 of its
        // English size, and stays clear of the window's edge. Its text is drawn in red here, to
        // read it apart from the tick box.
        windows().showAboutWindow (0);
        auto* prefs = dynamic_cast<MovraPrefsComp*> (windows().getAboutTabs().getTabContentComponent (0));
        ASSERT_NE (prefs, nullptr);
        auto& toggle = prefs->getVersionCheckToggle();
        toggle.setColour (juce::ToggleButton::textColourId, juce::Colours::red);
        juce::Image toggleImage (juce::Image::ARGB, toggle.getWidth(), toggle.getHeight(), true);
        {
            juce::Graphics g (toggleImage);
            toggle.getLookAndFeel().drawToggleButton (g, toggle, false, false);
        }
        const vantel::test::TextInk toggleInk (toggleImage, isRed);
        const auto toggleLines = toggleInk.lines();
        ASSERT_EQ (toggleLines.size(), 1u) << toggleInk.describe();
        EXPECT_LT (toggleInk.clusters.back().right, toggle.getWidth() - toggle.getHeight() / 4) << toggleInk.describe();

        if (juce::String (code) == "en")
            englishToggleLine = toggleLines[0].getLength();

        EXPECT_GE ((float) toggleLines[0].getLength(), 0.75f * (float) englishToggleLine) << toggleInk.describe();

        // Freezer: four buttons in one size, each text whole in its button.
        windows().showFreezerWindow();
        auto& freezer = windows().getFreezerPage();
        const auto freezerFont = fontOf (freezer.getSaveAsDefaultButton());

        for (auto* button : { &freezer.getClearAllButton(), &freezer.getCloseButton(), &freezer.getSaveAsDefaultButton(),
                              &freezer.getRecallDefaultButton() })
        {
            EXPECT_FLOAT_EQ (fontOf (*button), freezerFont) << button->getButtonText();
            EXPECT_TRUE (fitsAtItsFont (*button));
        }

        // Save window: the form's buttons, and the new-bank strip's hint and buttons.
        windows().showSavePresetWindow();
        auto& form = saveForm();

        for (auto* button : { &form.getNewBankButton(), &form.getCancelButton(), &form.getSaveButton() })
            EXPECT_TRUE (fitsAtItsFont (*button));

        form.getNewBankButton().triggerClick();
        ASSERT_TRUE (movra_test::waitUntil ([&] { return form.getCreateBankPanel().getHeight() > 0; }));
        form.resized();   // the strip at its final place
        auto& strip = form.getCreateBankPanel();
        auto& field = strip.getNameField();
        const auto hintWidth = field.getFont().getStringWidthFloat (field.getTextToShowWhenEmpty());
        EXPECT_EQ (field.getTextToShowWhenEmpty(),
                   juce::LocalisedStrings (vantel::LocalisedStringsManager::getFrameworkText (code), false).translate ("new bank name"));
        EXPECT_LE (hintWidth, (float) (field.getWidth() - field.getBorder().getLeftAndRight() - field.getLeftIndent()))
            << field.getTextToShowWhenEmpty() << " in " << field.getFont().getHeight() << " px";

        for (auto* button : { &strip.getCreateButton(), &strip.getCancelButton() })
            EXPECT_TRUE (fitsAtItsFont (*button));

        // The questions before saving over the current preset and the current MIDI mapping.
        windows().showUpdatePresetConfirmation (userFolder().getChildFile ("Current.olpreset").getFullPathName());
        auto& footer = editor->getFooter();

        for (auto* dialog : { &windows().getConfirmationDialog(), &footer.getConfirmationDialog() })
        {
            dialog->resized();
            EXPECT_TRUE (fitsAtItsFont (dialog->getMessageLabel()));

            for (auto* button : { &dialog->getCancelButton(), &dialog->getConfirmButton() })
                EXPECT_TRUE (fitsAtItsFont (*button));
        }
    }
}

//==============================================================================
// The browser shows a preset name too long for its place on one line at the size of the
// others, shortened at its end, and its information panel shows the name from its beginning.
TEST_F (MovraLanguageTest, ALongPresetNameInTheBrowserKeepsItsSizeAndItsBeginning)
{
    const auto bank = userFolder().getChildFile ("Crushers");
    const auto shortPreset = writeMovraPreset (bank.getChildFile ("Lead.olpreset"));
    const auto longPreset = writeMovraPreset (bank.getChildFile ("Warm Bit Crusher Distortion Lead Sound.olpreset"));
    open ("en");
    movra->getPresetManager()->loadPresetFile (longPreset, nullptr);
    windows().showPresetsBrowser();

    auto& tabs = windows().getPresetsBrowser();
    auto* userTab = tabs.getFolderTab (tabs.getUserTabPosition());
    ASSERT_NE (userTab, nullptr);
    auto& model = userTab->getTable().getModel();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return model.getRowOf (longPreset) >= 0 && model.getRowOf (shortPreset) >= 0; }));
    userTab->getTable().getListBox().updateContent();

    const auto isRed = [] (juce::Colour c) { return c.getAlpha() > 64 && c.getRed() > 150 && c.getGreen() < 90 && c.getBlue() < 90; };
    const auto inkOfName = [&] (const juce::File& preset)
    {
        auto* label = model.getLabel (model.getRowOf (preset), vantel::PresetsTableModel::presetNameColumn);
        juce::Image image (juce::Image::ARGB, 1, 1, true);

        if (label != nullptr)
        {
            label->setColour (juce::Label::textColourId, juce::Colours::red);
            image = juce::Image (juce::Image::ARGB, label->getWidth(), label->getHeight(), true);
            juce::Graphics g (image);
            label->getLookAndFeel().drawLabel (g, *label);
        }

        return vantel::test::TextInk (image, isRed);
    };

    const auto shortInk = inkOfName (shortPreset);
    const auto longInk = inkOfName (longPreset);
    ASSERT_EQ (shortInk.lines().size(), 1u) << shortInk.describe();
    ASSERT_EQ (longInk.lines().size(), 1u) << longInk.describe();
    const auto line = longInk.lines()[0];
    EXPECT_EQ (line.getLength(), shortInk.lines()[0].getLength()) << longInk.describe();
    EXPECT_TRUE (longInk.ellipsisEndsAt (longInk.clusters.size(), line)) << longInk.describe();

    auto& nameField = userTab->getInfoPanel().getNameField();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return nameField.getText() == longPreset.getFileNameWithoutExtension(); }));
    ASSERT_GT (nameField.getTextWidth(), nameField.getWidth());
    EXPECT_EQ (nameField.getTextIndexAt (nameField.getLeftIndent() + 2, nameField.getHeight() / 2), 0);
}

//==============================================================================
// Writes, for each language, the editor with a long preset name that has unsaved changes, the
// presets browser, and the save window's pages on one sheet (form, replace, refused name,
// failed save, no bank), into build/screenshots/ (or $MOVRA_SCREENSHOT_DIR).
TEST_F (MovraLanguageTest, ScreenshotsOfTheHeaderTheBrowserAndTheSaveWindowInEveryLanguage)
{
    writeMovraPreset (userFolder().getChildFile ("Crushers/Bit Rot.olpreset"));
    writeMovraPreset (userFolder().getChildFile ("Crushers/Telephone.olpreset"));
    writeMovraPreset (userFolder().getChildFile ("Deep/Sub Crush.olpreset"));
    const auto longPreset = writeMovraPreset (userFolder().getChildFile ("Crushers/Warm Bit Crusher Distortion Lead Sound.olpreset"));

    for (auto* code : languageCodes)
    {
        SCOPED_TRACE (code);
        open (code);

        movra->getPresetManager()->loadPresetFile (longPreset, nullptr);
        movra_test::set (*movra, "drive", 70.0);
        movra->setMidiEnabled (true);
        auto& mappings = *movra->getMidiPresetManager();
        mappings.loadPresetFile (writeMovraMapping (mappings.getUserFolder().getChildFile ("Warm Bit Crusher Distortion.olpreset")), nullptr);
        mappings.stateChanged (nullptr);

        auto& name = editor->getHeader().getPresetNameButton();
        auto& midi = editor->getFooter().getMidiMenuButton();
        ASSERT_TRUE (movra_test::waitUntil ([&] { return name.getButtonText().endsWith (" *") && midi.getButtonText().endsWith (" *")
                                                      && midi.isVisible(); }));

        // One round of the editor's and the panels' refresh timers, as the next 40 ms bring.
        editor->refreshWidgets();
        auto& panel = editor->getMainComponent();
        panel.timerCallback();
        panel.getFilterPanel().timerCallback();
        panel.getLfoPanel().timerCallback();

        const auto whole = render (*editor);
        ASSERT_TRUE (vantel::test::writePng (whole, vantel::test::screenshotFile (juce::String ("editor-long-dirty-name-") + code + ".png")));

        windows().showPresetsBrowser();
        auto& browserWindow = windows().getPresetsBrowserWindow();
        ASSERT_TRUE (browserWindow.isVisible());
        auto& browser = windows().getPresetsBrowser();
        auto* userTab = browser.getFolderTab (browser.getUserTabPosition());
        ASSERT_NE (userTab, nullptr);
        ASSERT_TRUE (movra_test::waitUntil ([&] { return userTab->getTable().getModel().getRowOf (longPreset) >= 0; }));
        userTab->getTable().getListBox().updateContent();
        ASSERT_TRUE (vantel::test::writePng (render (browserWindow),
                                             vantel::test::screenshotFile (juce::String ("presets-browser-") + code + ".png")));

        openSaveWindowOn (userFolder().getChildFile ("Crushers"));
        auto& saveWindow = windows().getSavePresetWindow();
        auto& form = saveForm();
        juce::Array<juce::Image> pages;

        form.getNameField().setText ("Warm Crush", true);
        form.getAuthorField().setText ("Ondrel");
        form.getDescriptionField().setText ("Drive into a slow bit crusher.");
        ASSERT_TRUE (movra_test::waitUntil ([&] { return form.getSaveButton().isEnabled(); }));
        pages.add (render (saveWindow));

        ASSERT_TRUE (pressSave ("Bit Rot"));
        EXPECT_EQ (form.getVisiblePage(), vantel::SavePresetComponent::ReplaceConfirmation);
        pages.add (render (saveWindow));

        ASSERT_TRUE (pressSave ("Crush/Lead"));
        EXPECT_EQ (form.getVisiblePage(), vantel::SavePresetComponent::Message);
        pages.add (render (saveWindow));

        ASSERT_TRUE (pressSave (juce::String::repeatedString ("x", 260)));
        EXPECT_EQ (form.getVisiblePage(), vantel::SavePresetComponent::Message);
        pages.add (render (saveWindow));

        // A bank that vanished while it was selected: nothing is selected any more.
        const auto gone = userFolder().getChildFile ("Gone");
        ASSERT_TRUE (gone.createDirectory());
        ASSERT_TRUE (form.getBankTree().selectFolder (gone));
        ASSERT_TRUE (movra_test::waitUntil ([&] { return form.getBankTree().getSelectedFolder() == gone; }));
        ASSERT_TRUE (gone.deleteRecursively());
        ASSERT_TRUE (pressSave ("Warm Crush"));
        EXPECT_EQ (form.getVisiblePage(), vantel::SavePresetComponent::NoBankSelected);
        pages.add (render (saveWindow));

        ASSERT_TRUE (vantel::test::writePng (sheetOf (pages),
                                             vantel::test::screenshotFile (juce::String ("save-window-") + code + ".png")));
    }
}
