#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** The tool windows of one editor as the header, the footer and the product open them.

    The editor owns one implementation (PluginEditor::setToolWindows) and the bars reach it
    through the nearest enclosing PluginEditor; while an editor has none, their window commands
    do nothing. Each operation sizes its window as the holder's settings say and shows it.
*/
class PluginToolWindows
{
public:
    virtual ~PluginToolWindows() = default;

    virtual void showSavePresetWindow() = 0;
    virtual void showPresetsBrowser() = 0;
    virtual void showFreezerWindow() = 0;
    virtual void showSaveMidiPresetWindow() = 0;
    virtual void showMidiPresetsBrowser() = 0;

    /** Asks whether to save over the preset at that path; confirming saves there. */
    virtual void showUpdatePresetConfirmation (const juce::String& presetPath) = 0;

    /** Show the save window of effect presets, or of MIDI presets, saying that a save failed. */
    virtual void showSavePresetFailed() = 0;
    virtual void showSaveMidiPresetFailed() = 0;

    /** Shows the about-and-preferences window on that tab (tab 0 when there is no such tab). */
    virtual void showAboutWindow (int tabIndex) = 0;
};

} // namespace vantel
