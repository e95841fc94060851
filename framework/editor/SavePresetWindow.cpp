/*
 * Hosts a SavePresetComponent as the unowned content of a resizable tool window and hides the
 * window when the form reports it closed. Every visibility change resets the form to its first
 * page.
 */
#include "framework/editor/SavePresetWindow.h"

namespace vantel
{

SavePresetWindow::SavePresetWindow (PresetFileManager* manager, int folderIconStyle, const juce::String& title,
                                    juce::Colour background, juce::Component* owner)
    : NonModalTopWindow (title, background, nullptr, owner, true, nullptr),
      form (manager, folderIconStyle)
{
    // The form is a member, so the window must not delete it; the destructor detaches it before it
    // is destroyed.
    setContentNonOwned (&form, false);
    setResizable (true, false);
    setResizeLimits (240, 200, 2000, 2000);
    form.addListener (this);
}

SavePresetWindow::~SavePresetWindow()
{
    form.removeListener (this);
    clearContentComponent();
}

void SavePresetWindow::savePresetComponentClosed (SavePresetComponent*)
{
    showWindow (false);
}

void SavePresetWindow::visibilityChanged()
{
    NonModalTopWindow::visibilityChanged();
    // This runs on hiding as well as showing.
    form.showForm();
}

} // namespace vantel
