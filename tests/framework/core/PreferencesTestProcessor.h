#pragma once

#include "framework/core/ParamFloat.h"
#include "framework/core/PluginProcessor.h"

/** A small processor with three parameters "alpha", "beta" and "gamma", initialised like the
    plug-in factory does. */
class PreferencesTestProcessor : public vantel::PluginProcessor
{
public:
    PreferencesTestProcessor()
    {
        auto& set = getParamSet();

        for (auto* id : { "alpha", "beta", "gamma" })
            new vantel::ParamFloat (id, id, &set, 0.0, 0.0, 10.0, 0.0, "");

        initialise();
    }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override                { return 0.0; }
    void processAudio (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    int getReleaseYear() override                               { return 2016; }
    void paramValueChanged (vantel::Param*, double, double, int) override {}

    vantel::GlobalPreferences& prefs()                          { return *getPreferences(); }
    vantel::FrozenPresetStateManager& frozen()                  { return *getFrozenSection(); }
};
