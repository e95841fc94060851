#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in factory every module's wrapper calls: a new processor of the effect, set up
    for the wrapper type the application framework was told for the next plug-in. */
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

/** The version text a processor made by the factory shows ("v1.2.5 - AAX"); empty for any
    other processor. */
juce::String getPluginVersionText (juce::AudioProcessor& processor);
