#include "PluginWidget.h"

#include "framework/core/PluginProcessor.h"

namespace vantel
{

PluginWidget::PluginWidget (PluginProcessor& owner, const juce::String& paramID)
    : processor (owner)
{
    auto* param = owner.getParamById (paramID);
    jassert (param != nullptr);

    if (param != nullptr)
    {
        params.add (param);
        learnable = param->midiLearnable;
    }

    setName (paramID + "Widget");
}

PluginWidget::~PluginWidget()
{
    closeLearnPopup();
}

void PluginWidget::paramChanged (Param* param, double value, double normalisedValue, int source)
{
    if (source != paramSourceGesture)
        needsRefresh.exchange (true);

    paramValueChanged (param, value, normalisedValue, source);
}

void PluginWidget::setMidiLearnMode (bool on)
{
    setEnabled (! on);

    if (learnable)
    {
        learnMode = on;
        repaint();
    }
}

void PluginWidget::closeLearnPopup()
{
    if (auto* box = learnPopup.getComponent())
    {
        box->removeComponentListener (this);
        box->exitModalState (0);
    }

    learnPopup = nullptr;
    learnPopupOpen = false;
}

void PluginWidget::componentBeingDeleted (juce::Component& component)
{
    if (&component == learnPopup.getComponent())
    {
        learnPopup = nullptr;
        learnPopupOpen = false;
    }
}

} // namespace vantel
