/*
 * Builds the about page from two centred labels and three link buttons, which the page listens to.
 * Clicking a button opens the address stored at the same index. The layout is left to a
 * look-and-feel that implements VantelLookAndFeelMethods, and the colours come from the page's
 * colour ids. Windows that show the page register themselves in windows and are told when the page
 * is deleted.
 */
#include "framework/editor/AboutComponent.h"

#include "framework/editor/AboutWindow.h"
#include "framework/gui/VantelColourIds.h"
#include "platform/shell/SystemShell.h"

namespace vantel
{

AboutComponent::AboutComponent (const juce::String& text, const juce::String& bottomText)
{
    textLabel.setText (text, juce::dontSendNotification);
    textLabel.setJustificationType (juce::Justification::centred);
    bottomLabel.setText (bottomText, juce::dontSendNotification);
    bottomLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (textLabel);
    addAndMakeVisible (bottomLabel);

    for (int i = 0; i < numLinks; ++i)
    {
        auto* button = linkButtons.add (new juce::TextButton());
        button->addListener (this);
        addAndMakeVisible (button);
    }

    // Applies the text colours and the opaque flag from the start, before any colour has changed.
    colourChanged();
}

AboutComponent::~AboutComponent()
{
    // Each window is told before the page goes away, so it can stop referring to it.
    for (auto* window : windows)
        window->pageBeingDeleted();

    for (auto* button : linkButtons)
        button->removeListener (this);
}

//==============================================================================
void AboutComponent::setLink (int index, juce::URL url, const juce::String& buttonText)
{
    if (! juce::isPositiveAndBelow (index, numLinks))
        return;

    // Moved, not copied: copying an address copies its (empty) post data through a null pointer.
    links[(size_t) index] = std::move (url);
    linkButtons[index]->setButtonText (buttonText);
}

const juce::URL& AboutComponent::getLink (int index) const
{
    // An index outside 0..2 gets a shared empty address, so the returned reference stays valid.
    static const juce::URL none;
    return juce::isPositiveAndBelow (index, numLinks) ? links[(size_t) index] : none;
}

void AboutComponent::setLinkButton (int index, juce::Button* buttonToOwn)
{
    // The button is owned from here on, also when there is no such link to give it to.
    std::unique_ptr<juce::Button> button (buttonToOwn);

    if (! juce::isPositiveAndBelow (index, numLinks) || button == nullptr)
        return;

    // The old button is deleted by set below, so it stops reporting clicks to this page first.
    linkButtons[index]->removeListener (this);
    button->addListener (this);
    addAndMakeVisible (*button);
    linkButtons.set (index, button.release(), true);
    // Lays the page out again so that the new button gets its bounds.
    resized();
}

void AboutComponent::setOtherComponent (juce::Component* component)
{
    if (auto* old = otherComponent.getComponent())
        removeChildComponent (old);

    otherComponent = component;

    if (component != nullptr)
        addAndMakeVisible (component);
}

//==============================================================================
void AboutComponent::buttonClicked (juce::Button* button)
{
    // A button's position in linkButtons is the index of its address. A link without an address
    // does nothing.
    const int index = linkButtons.indexOf (button);

    if (index >= 0 && ! links[(size_t) index].isEmpty())
        SystemShell::getCurrent().openUrl (links[(size_t) index]);
}

void AboutComponent::resized()
{
    auto* other = otherComponent.getComponent();

    // Without these look-and-feel methods, the children keep their present bounds.
    // noOtherComponent stands in when there is no further child.
    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        lf->layoutAboutComponent (*this, textLabel, other != nullptr ? *other : noOtherComponent,
                                  *linkButtons[0], *linkButtons[1], *linkButtons[2], bottomLabel);
}

void AboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (VantelColourIds::aboutWindowBackgroundColourId));
}

void AboutComponent::colourChanged()
{
    // Only a fully opaque background may mark the page as opaque. Otherwise whatever lies behind a
    // translucent colour would not be drawn.
    setOpaque (findColour (VantelColourIds::aboutWindowBackgroundColourId).getAlpha() == 255);

    const auto text = findColour (VantelColourIds::aboutWindowTextColourId);
    textLabel.setColour (juce::Label::textColourId, text);
    bottomLabel.setColour (juce::Label::textColourId, text);
    repaint();
}

} // namespace vantel
