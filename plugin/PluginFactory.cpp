// The plug-in factory that every module's wrapper calls.
#include "PluginFactory.h"

#include "product/engine/MovraProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new MovraProcessor();
    processor->initialise();
    return processor;
}

juce::String getPluginVersionText (juce::AudioProcessor& processor)
{
    if (auto* p = dynamic_cast<vantel::PluginProcessor*> (&processor))
        return p->getVersionText();

    return {};
}
