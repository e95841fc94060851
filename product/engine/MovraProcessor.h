#pragma once

#include "framework/core/PluginProcessor.h"

/** The effect's processor. For now it holds the first of its parameters and passes audio
    through; the signal chain and the full parameter table follow. */
class MovraProcessor : public vantel::PluginProcessor
{
public:
    MovraProcessor();
    ~MovraProcessor() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    double getTailLengthSeconds() const override                { return 0.0; }

    void processAudio (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    int getReleaseYear() override                               { return 2016; }
    void paramValueChanged (vantel::Param* param, double value, double normalisedValue, int source) override;

private:
    vantel::Param* drive = nullptr;
    vantel::Param* bypassFilter = nullptr;
    vantel::Param* filterType = nullptr;
    vantel::Param* lowpassFreq = nullptr;
    vantel::Param* lfoSyncOrFree = nullptr;

    std::atomic<float> driveAmount { 0.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraProcessor)
};
