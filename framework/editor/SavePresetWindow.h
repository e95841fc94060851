#pragma once

#include "framework/editor/NonModalTopWindow.h"
#include "framework/editor/SavePresetComponent.h"
#include "framework/editor/SavePresetComponentListener.h"

namespace vantel
{

class PresetFileManager;

/** The tool window that holds a save-preset form for one preset manager.

    Every opening starts on the form with the new-bank strip closed and the name field focused;
    the texts typed last time stay. The form closes the window after a save or on cancel.
    On its own the window is resizable through its border between 240 x 200 and 2000 x 2000;
    the editor's tool-window holder replaces those rules with its own.
*/
class SavePresetWindow : public NonModalTopWindow,
                         public SavePresetComponentListener
{
public:
    SavePresetWindow (PresetFileManager* manager, int folderIconStyle, const juce::String& title,
                      juce::Colour background, juce::Component* owner);
    ~SavePresetWindow() override;

    SavePresetComponent& getForm() noexcept     { return form; }

    void savePresetComponentClosed (SavePresetComponent*) override;
    void visibilityChanged() override;

private:
    SavePresetComponent form;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavePresetWindow)
};

} // namespace vantel
