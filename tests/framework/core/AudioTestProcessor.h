#pragma once

#include "framework/core/DryWetProcessor.h"
#include "framework/core/PluginProcessor.h"

namespace movra_test
{

/** The smallest product processor with an output stage: a dry/wet stage with levels from -48
    to 18 dB, whose five parameters are the whole set. */
struct AudioTestProcessor : vantel::PluginProcessor
{
    AudioTestProcessor() : dryWet (*this, -48.0, 18.0)
    {
        // The buses are off until a host switches them on; here: stereo in and out.
        setPlayConfigDetails (2, 2, 48000.0, 512);
    }

    void prepareToPlay (double, int) override                                   {}
    void releaseResources() override                                            {}
    double getTailLengthSeconds() const override                                { return 0.0; }
    void processAudio (juce::AudioBuffer<float>&, juce::MidiBuffer&) override   {}
    int getReleaseYear() override                                               { return 2016; }
    void paramValueChanged (vantel::Param*, double, double, int) override       {}

    vantel::DryWetProcessor dryWet;
};

} // namespace movra_test
