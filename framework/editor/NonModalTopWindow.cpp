#include "framework/editor/NonModalTopWindow.h"

#include "platform/foreground/ForegroundWindowOwner.h"

namespace vantel
{

namespace
{
    const char* const dialogWorkaroundButtonName = "dialogWorkaroundTb";
}

NonModalTopWindow::NonModalTopWindow (const juce::String& title, juce::Colour background)
    : juce::DialogWindow (title, background, false, true, 1.0f)
{
    setUpWindow (background);
}

NonModalTopWindow::NonModalTopWindow (const juce::String& title, juce::Colour background, juce::Component* contentToShow,
                                      juce::Component* ownerToCentreOn, bool shouldFollowForeground,
                                      juce::Component* parentToBlock)
    : juce::DialogWindow (title, background, false, ownerToCentreOn == nullptr && parentToBlock == nullptr, 1.0f),
      followForeground (shouldFollowForeground)
{
    setUpWindow (background);
    setDropShadowEnabled (false);

    content = contentToShow;
    blockedParent = parentToBlock;
    owner = ownerToCentreOn;

    if (contentToShow != nullptr)
        setContentNonOwned (contentToShow, resizeToFitContent);
}

NonModalTopWindow::~NonModalTopWindow()
{
    stopTimer();
    content = nullptr;
    blockedParent = nullptr;
    owner = nullptr;
    closeListeners.clear();
    clearContentComponent();
}

void NonModalTopWindow::setUpWindow (juce::Colour background)
{
    setTitleBarHeight (titleBarHeight);
    setUsingNativeTitleBar (false);
    setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);

    // A child window's background may be translucent, whatever the desktop allows its windows.
    setColour (juce::ResizableWindow::backgroundColourId, background);
    setOpaque (background.isOpaque());
    setOpaque (false);

    // Brought to the front, the window takes the focus for its content: a field focused inside
    // keeps it, otherwise the first component that takes keys gets it. The window itself takes
    // no keys, and a focus it held would leave the content's fields deaf.
    setWantsKeyboardFocus (false);

    if (followForeground)
        startTimer (foregroundCheckIntervalMs);
}

void NonModalTopWindow::setContentInsets (int top, int left, int bottom, int right)
{
    contentInsets = { top, left, bottom, right };
    resized();
}

juce::BorderSize<int> NonModalTopWindow::getContentComponentBorder()
{
    auto border = juce::DocumentWindow::getContentComponentBorder();

    return { border.getTop() + contentInsets.getTop(), border.getLeft() + contentInsets.getLeft(),
             border.getBottom() + contentInsets.getBottom(), border.getRight() + contentInsets.getRight() };
}

//==============================================================================
juce::Component* NonModalTopWindow::findChildOfBlockedParentHoldingThis() const
{
    auto* parent = blockedParent.get();

    for (auto* c = static_cast<const juce::Component*> (this); c != nullptr; c = c->getParentComponent())
        if (c->getParentComponent() == parent)
            return const_cast<juce::Component*> (c);

    return nullptr;
}

void NonModalTopWindow::setBlocking (bool block)
{
    auto* parent = blockedParent.get();

    if (parent == nullptr)
        return;

    auto* holder = findChildOfBlockedParentHoldingThis();

    if (holder == nullptr)
    {
        // The window lies outside the component it blocks: the whole component is disabled.
        parent->setEnabled (! block);
        return;
    }

    for (auto* child : parent->getChildren())
    {
        if (! block)
            child->setEnabled (true);
        else if (child != holder && child->getName() != dialogWorkaroundButtonName)
            child->setEnabled (false);
    }

    if (block)
        holder->setEnabled (true);
}

void NonModalTopWindow::showWindow (bool show)
{
    if (show)
    {
        if (! isVisible())
        {
            if (followForeground)
                setAlwaysOnTop (true);

            if (auto* c = owner.get())
                centreAroundComponent (c, getWidth(), getHeight());

            blocking = blockedParent != nullptr;
            setBlocking (true);
            setEnabled (true);
            shown = true;
            setVisible (true);
        }

        toFront (true);
        return;
    }

    // A window the foreground check hid is still meant to be shown: hiding it must keep it
    // from coming back, and must lift its block.
    if (! isVisible() && ! shown)
        return;

    if (followForeground)
        setAlwaysOnTop (false);

    shown = false;
    setVisible (false);

    if (blocking)
    {
        blocking = false;
        setBlocking (false);
    }
}

void NonModalTopWindow::activeWindowStatusChanged()
{
    juce::DialogWindow::activeWindowStatusChanged();

    for (auto* button : { getCloseButton(), getMinimiseButton(), getMaximiseButton() })
        if (button != nullptr)
            button->setEnabled (true);
}

void NonModalTopWindow::closeButtonPressed()
{
    showWindow (false);
    closeListeners.call ([this] (Listener& l) { l.nonModalTopWindowClosed (this); });
}

void NonModalTopWindow::timerCallback()
{
    if (! shown)
        return;

    if (! ForegroundWindowOwner::getCurrent().isForegroundWindowOwnedByThisProcess())
    {
        setVisible (false);
        return;
    }

    if (! isVisible())
        setVisible (true);
}

} // namespace vantel
