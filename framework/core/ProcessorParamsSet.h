#pragma once

#include "PresetStateManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantel
{

class PluginProcessor;

/** A "PARAMS" section over the processor's application-framework parameters, for products
    that have no Param objects. */
class ProcessorParamsSet : public PresetStateManager,
                           public juce::AudioProcessorListener
{
public:
    ProcessorParamsSet (const juce::String& sectionName, PluginProcessor& processorToUse);
    ~ProcessorParamsSet() override;

    void writeState (juce::XmlElement& element) override;
    void readState (const juce::XmlElement& element) override;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override   { notifyStateChanged(); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override  {}

private:
    PluginProcessor& processor;
};

} // namespace vantel
