#include "framework/editor/AboutWindow.h"

#include "framework/editor/AboutComponent.h"
#include "framework/gui/VantelColourIds.h"

namespace vantel
{

AboutWindow::AboutWindow (const juce::String& title, AboutComponent& aboutPage, juce::Component& editorToFollow)
    : juce::DialogWindow (title, aboutPage.findColour (VantelColourIds::aboutWindowBackgroundColourId), true, true),
      juce::ComponentMovementWatcher (&editorToFollow),
      page (&aboutPage),
      editor (&editorToFollow)
{
    aboutPage.windows.addIfNotAlreadyThere (this);
    setContentNonOwned (&aboutPage, true);
}

AboutWindow::~AboutWindow()
{
    if (auto* p = page.getComponent())
        p->windows.removeFirstMatchingValue (this);

    clearContentComponent();
}

void AboutWindow::pageBeingDeleted()
{
    clearContentComponent();
    page = nullptr;
}

//==============================================================================
void AboutWindow::centreOnEditor()
{
    auto* p = page.getComponent();
    auto* e = editor.getComponent();

    if (p == nullptr || e == nullptr)
        return;

    setContentComponentSize (p->getWidth(), p->getHeight());

    if (auto* parent = getParentComponent())
        setCentrePosition (parent->getLocalArea (e, e->getLocalBounds()).getCentre());
    else
        setCentrePosition (e->getScreenBounds().getCentre());
}

void AboutWindow::visibilityChanged()
{
    juce::DialogWindow::visibilityChanged();

    if (isVisible())
        centreOnEditor();
}

void AboutWindow::componentMovedOrResized (bool, bool)
{
    if (isVisible())
        centreOnEditor();
}

void AboutWindow::mouseDown (const juce::MouseEvent&)
{
    exitModalState (0);
    setVisible (false);
}

void AboutWindow::closeButtonPressed()
{
    setVisible (false);
}

} // namespace vantel
