#pragma once

#include "framework/core/LocalisedStringsManager.h"
#include "framework/core/PresetTestFixture.h"
#include "framework/editor/EditorTestSupport.h"
#include "framework/editor/PluginFooterComponent.h"
#include "framework/editor/PluginHeaderComponent.h"
#include "framework/editor/PluginToolWindows.h"
#include "framework/gui/support/GuiTestSupport.h"
#include "support/X11Connect.h"
#include "support/X11ErrorHandler.h"
#include "support/DisplayLock.h"
#include "support/WaitUntil.h"

namespace vantel::test
{

/** Tool windows that only write down what they were asked to show. */
struct RecordingToolWindows : public PluginToolWindows
{
    void showSavePresetWindow() override                    { calls.add ("save preset"); }
    void showPresetsBrowser() override                      { calls.add ("presets browser"); }
    void showFreezerWindow() override                       { calls.add ("freezer"); }
    void showSaveMidiPresetWindow() override                { calls.add ("save MIDI preset"); }
    void showMidiPresetsBrowser() override                  { calls.add ("MIDI presets browser"); }
    void showUpdatePresetConfirmation (const juce::String& path) override { calls.add ("confirm " + juce::File (path).getFileName()); }
    void showAboutWindow (int tab) override                 { calls.add ("about " + juce::String (tab)); }
    void showSavePresetFailed() override                    { calls.add ("save preset failed"); }
    void showSaveMidiPresetFailed() override                { calls.add ("save MIDI preset failed"); }

    juce::StringArray calls;
};

/** One line per menu item: "id|text", with " (off)" for a disabled and " *" for a ticked item,
    "---" for a separator, "# text" for a section header and "> text" for a sub-menu, whose items
    follow indented by two spaces. */
inline juce::StringArray describeMenu (const juce::PopupMenu& menu, const juce::String& indent = {})
{
    juce::StringArray lines;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        const juce::String marks = juce::String (item.isEnabled ? "" : " (off)") + (item.isTicked ? " *" : "");

        if (item.isSeparator)
            lines.add (indent + "---");
        else if (item.isSectionHeader)
            lines.add (indent + "# " + item.text);
        else if (item.subMenu != nullptr)
        {
            lines.add (indent + "> " + item.text + marks);
            lines.addArray (describeMenu (*item.subMenu, indent + "  "));
        }
        else
            lines.add (indent + juce::String (item.itemID) + "|" + item.text + marks);
    }

    return lines;
}

/** The lines of describeMenu as one text, for readable test failures. */
inline std::string menuText (const juce::PopupMenu& menu)
{
    return describeMenu (menu).joinIntoString ("\n").toStdString();
}

inline std::string linesText (const juce::StringArray& lines)
{
    return lines.joinIntoString ("\n").toStdString();
}

/** A processor with three parameters on temporary preset folders, an editor of 750 x 316 with
    its bars laid out as the product lays them out, and the English texts installed. */
class BarsTest : public PresetTest
{
protected:
    BarsTest()
    {
        english.setLanguage ("en");
    }

    ~BarsTest() override
    {
        closeEditor();
        displayLock.reset();
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }

    /** Opens the editor (after the presets a test wrote, so the menus list them). */
    void openEditor()
    {
        if (processor == nullptr)
            makeProcessor();

        editor = std::make_unique<LimitedEditor> (*processor, PluginEditor::SizeLimits { 300, 150, 1000, 500 }, 2.37);
        editor->setSize (750, 316);
        editor->initialise();
        editor->getHeader().setBounds (0, 0, 750, 44);
        editor->getFooter().setBounds (0, 288, 750, 28);

        auto windows = std::make_unique<RecordingToolWindows>();
        toolWindows = windows.get();
        editor->setToolWindows (std::move (windows));
    }

    void closeEditor()
    {
        toolWindows = nullptr;

        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();

        editor.reset();
    }

    /** Puts the editor on the desktop and gives its window the focus (JUCE closes the popup
        menus of a process that has none). */
    void showOnDesktop()
    {
        displayLock = std::make_unique<movra_test::ScopedDisplayLock>();
        movra_test::installQuietX11ErrorHandler();
        // The events the tests send stand for the pointer: the real one stays off the window.
        movra_test::parkPointerInACorner();
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);
        takeFocus();
    }

    /** Brings the window to the front once and waits until the X server has given it the
        focus. */
    void takeFocus()
    {
        editor->toFront (true);
        EXPECT_TRUE (movra_test::waitUntil ([] { return juce::Process::isForegroundProcess(); }));
    }

    /** A real mouse event through the editor's window. */
    void mouse (juce::Point<float> editorPosition, juce::ModifierKeys buttons = {})
    {
        auto* peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);
        eventTime += 30;

        // As the window system does before it hands on an event (popup menus read this).
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons()
                                                   .withFlags (buttons.getRawFlags());
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, editorPosition, buttons,
                                juce::MouseInputSource::defaultPressure, 0.0f, eventTime);
    }

    void click (juce::Component& target, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        const auto centre = editor->getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
        mouse (centre);
        mouse (centre, button);
        mouse (centre);
    }

    /** The editor's popup menu window while one is showing. */
    juce::Component* findMenuWindow() const
    {
        for (auto* child : editor->getChildren())
            if (child->getName() == "menu" && child->isShowing())
                return child;

        return nullptr;
    }

    PluginHeaderComponent& header()             { return editor->getHeader(); }
    PluginFooterComponent& footer()             { return editor->getFooter(); }

    static juce::File writeMidiPreset (const juce::File& file, int controller)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"1.2.5\">\r\n"
                              "  <MIDIMAPPING alpha=\"" + juce::String (controller) + "\"/>\r\n</Movra>\r\n");
        return file;
    }

    juce::File userMidiFolder() const           { return folders.user.getChildFile ("Ondrel/Movra/midi"); }
    juce::File factoryMidiFolder() const        { return folders.common.getChildFile ("Ondrel/Movra/midi"); }

    std::unique_ptr<movra_test::ScopedDisplayLock> displayLock;
    LocalisedStringsManager english { nullptr };
    std::unique_ptr<LimitedEditor> editor;
    RecordingToolWindows* toolWindows = nullptr;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};

} // namespace vantel::test
