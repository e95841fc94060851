// The plug-in factory that every module's wrapper calls.
#include "product/engine/MovraProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new MovraProcessor();
    processor->initialise();
    return processor;
}
