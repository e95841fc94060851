/*
 * Saves and loads the processor's parameters as attributes of one element. Each attribute is keyed
 * by parameter ID and holds the value in the parameter's own range, not the normalised 0..1 value.
 * The section listens to the processor for its whole life, so any parameter change notifies the
 * section's listeners.
 */
#include "ProcessorParamsSet.h"
#include "FrozenPresetStateManager.h"
#include "PluginProcessor.h"

namespace vantel
{

ProcessorParamsSet::ProcessorParamsSet (const juce::String& sectionName, PluginProcessor& processorToUse)
    : PresetStateManager (sectionName, {}), processor (processorToUse)
{
    // The cast picks the AudioProcessorListener base, and the destructor must remove that same
    // pointer.
    processor.addListener (static_cast<juce::AudioProcessorListener*> (this));
}

ProcessorParamsSet::~ProcessorParamsSet()
{
    processor.removeListener (static_cast<juce::AudioProcessorListener*> (this));
}

void ProcessorParamsSet::writeState (juce::XmlElement& element)
{
    auto& state = processor.getValueTreeState();

    for (auto* p : processor.getParameters())
    {
        auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (p);

        // Parameters unknown to the value tree state are not written. On reading they are treated
        // as having a 0..1 range.
        if (withID == nullptr || state.getParameter (withID->paramID) == nullptr)
            continue;

        const auto range = state.getParameterRange (withID->paramID);
        // For a linear range of 0..10, a normalised value of 0.25 is written as 2.5.
        element.setAttribute (withID->paramID, (double) range.convertFrom0to1 (p->getValue()));
    }
}

void ProcessorParamsSet::readState (const juce::XmlElement& element)
{
    auto& state = processor.getValueTreeState();
    auto* frozen = processor.getFrozenSection();

    // Pass 0 sets the meta parameters and pass 1 sets the rest, so every meta parameter is applied
    // before the others.
    for (auto pass = 0; pass < 2; ++pass)
    {
        for (auto* p : processor.getParameters())
        {
            auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (p);

            if (withID == nullptr || p->isMetaParameter() != (pass == 0))
                continue;

            // A frozen parameter keeps its current value whatever the element holds.
            if (frozen != nullptr && frozen->isFrozen (withID->paramID))
                continue;

            const auto range = state.getParameter (withID->paramID) != nullptr
                                 ? state.getParameterRange (withID->paramID)
                                 : juce::NormalisableRange<float> (0.0f, 1.0f);

            // A missing attribute defaults to the current value, clamped first, so that parameter
            // normally ends up unchanged.
            const auto current = range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, p->getValue()));
            const auto x = element.getDoubleAttribute (withID->paramID, current);
            const auto n = range.convertTo0to1 ((float) x);

            // Only changed values are set. setValue alone does not inform the parameter's
            // listeners, so the change is sent explicitly.
            if (n != p->getValue())
            {
                p->setValue (n);
                p->sendValueChangedMessageToListeners (n);
            }
        }
    }
}

} // namespace vantel
