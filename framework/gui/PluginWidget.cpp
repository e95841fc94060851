#include "framework/gui/PluginWidget.h"

#include "framework/core/PluginProcessor.h"
#include "framework/gui/MidiCCLearnComponent.h"
#include "framework/gui/PopupBubbleComponent.h"
#include "framework/gui/TooltipBubbleLookAndFeel.h"

namespace vantel
{

PluginWidget::PluginWidget (PluginProcessor& p, const juce::String& paramID)
    : processor (p),
      midiMapper (p.getMidiMapper())
{
    auto* param = p.getParamById (paramID);
    jassert (param != nullptr);
    params.add (param);
    learnable = param != nullptr && param->midiLearnable;
    setName (paramID + "Widget");
}

PluginWidget::~PluginWidget()
{
    closeLearnPopup();
    bubble.reset();
}

//==============================================================================
void PluginWidget::paramChanged (Param* param, double value, double normalisedValue, int source)
{
    if (source != paramSourceGesture || ! settingOwnValue.load())
        needsRefresh.exchange (true);

    paramValueChanged (param, value, normalisedValue, source);
}

void PluginWidget::paramLockedChanged (Param*, bool locked)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        setEnabled (! locked);
        return;
    }

    juce::Component::SafePointer<PluginWidget> safeThis (this);
    juce::MessageManager::callAsync ([safeThis, locked] { if (safeThis != nullptr) safeThis->setEnabled (! locked); });
}

void PluginWidget::paramFrozenChanged (Param*, bool)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        repaint();
        return;
    }

    juce::Component::SafePointer<PluginWidget> safeThis (this);
    juce::MessageManager::callAsync ([safeThis] { if (safeThis != nullptr) safeThis->repaint(); });
}

void PluginWidget::setParamValueFromGesture (double value, juce::UndoManager* undoManager)
{
    setParamValueFromGesture (getParam(), value, undoManager);
}

void PluginWidget::setParamValueFromGesture (Param* param, double value, juce::UndoManager* undoManager)
{
    if (param == nullptr)
        return;

    settingOwnValue.store (true);
    param->setValue (value, paramSourceGesture, undoManager);
    settingOwnValue.store (false);
}

bool PluginWidget::refreshIfNeeded()
{
    if (! needsRefresh.load() || ! needsRefresh.exchange (false))
        return false;

    updateFromParam();
    return true;
}

bool PluginWidget::isParamFrozen() const
{
    return getParam() != nullptr && getParam()->frozen;
}

//==============================================================================
void PluginWidget::setMidiLearnMode (bool on)
{
    setEnabled (! on);

    if (learnable)
    {
        learnMode = on;
        repaint();
    }
}

void PluginWidget::mouseDown (const juce::MouseEvent&)
{
    bubble.reset();

    if (learnMode && learnable && ! learnPopupOpen && getParam() != nullptr && getParam()->midiLearnable)
        openLearnPopup();
}

void PluginWidget::openLearnPopup()
{
    const auto& paramID = getParam()->getID();
    auto content = std::make_unique<MidiCCLearnComponent> (midiMapper, paramID);

    if (midiMapper != nullptr)
    {
        const int cc = midiMapper->getCCForParam (paramID);

        if (cc != -1)
            content->setCC (cc);
    }

    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        content->setSize (lf->getMidiCCLearnComponentWidth (*this), lf->getMidiCCLearnComponentHeight (*this));
    else
        content->setSize (juce::jmax (80, juce::roundToInt (0.1 * getWidth())),
                          juce::jmax (20, juce::roundToInt (0.025 * getWidth())));

    auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>();
    const auto area = editor != nullptr ? editor->getLocalArea (this, getLocalBounds()) : getScreenBounds();

    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), area, editor);
    box.setArrowSize (14.0f);

    learnPopup = &box;
    box.addComponentListener (this);
    learnPopupOpen = true;

    // The processor counts nested learns only when the target changes: end only what began here.
    learnBegunHere = processor.getMidiLearnTarget() != getParam();
    processor.beginMidiLearn (paramID);
    repaint();
}

void PluginWidget::endLearnBegunHere()
{
    if (std::exchange (learnBegunHere, false))
        processor.endMidiLearn();
}

void PluginWidget::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    learnPopup = nullptr;
    learnPopupOpen = false;
    endLearnBegunHere();
    repaint();
}

void PluginWidget::closeLearnPopup()
{
    if (auto* box = learnPopup.getComponent())
    {
        box->removeComponentListener (this);
        box->exitModalState (0);
    }

    learnPopup = nullptr;

    if (std::exchange (learnPopupOpen, false))
        repaint();

    endLearnBegunHere();
}

//==============================================================================
bool PluginWidget::isMouseOverForOverlay() const
{
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
    {
        auto* under = source.getComponentUnderMouse();

        if (under != nullptr && (under == this || isParentOf (under)) && (source.isDragging() || ! source.isTouch()))
            return true;
    }

    return false;
}

void PluginWidget::paint (juce::Graphics& g)
{
    if (! (learnMode && learnable))
        return;

    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        lf->drawMidiLearnOverlay (g, *this, isMouseOverForOverlay(), learnPopupOpen);
}

void PluginWidget::mouseEnter (const juce::MouseEvent&)
{
    repaint();

    if (! valueBubbleEnabled.load() || getTooltip().isEmpty() || ! isEnabled())
        return;

    if (bubble == nullptr)
    {
        bubble = std::make_unique<PopupBubbleComponent> (this);
        bubble->setLookAndFeel (bubbleLookAndFeel.get());
        bubble->addMouseListener (this, true);
        bubble->addToDesktop (0);
        bubble->show();
    }

    bubble->setText (getTooltip());
}

void PluginWidget::mouseExit (const juce::MouseEvent&)
{
    bubble.reset();
    repaint();
}

void PluginWidget::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (bubble != nullptr && getTooltip().isNotEmpty())
        bubble->setText (getTooltip());

    juce::Component::mouseWheelMove (e, wheel);
}

//==============================================================================
void PluginWidget::setValueBubbleEnabled (bool shouldBeEnabled)
{
    if (shouldBeEnabled && bubbleLookAndFeel == nullptr)
    {
        bubbleLookAndFeel = std::make_unique<TooltipBubbleLookAndFeel>();
        copyBubbleColours();
    }

    valueBubbleEnabled = shouldBeEnabled;

    if (! shouldBeEnabled)
        bubble.reset();
}

void PluginWidget::copyBubbleColours()
{
    if (bubbleLookAndFeel == nullptr)
        return;

    for (auto id : { (int) juce::BubbleComponent::backgroundColourId, (int) juce::BubbleComponent::outlineColourId,
                     (int) juce::TooltipWindow::textColourId })
        bubbleLookAndFeel->setColour (id, findColour (id));
}

void PluginWidget::lookAndFeelChanged()
{
    copyBubbleColours();
}

} // namespace vantel
