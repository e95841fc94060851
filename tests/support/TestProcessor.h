#pragma once

#include "framework/core/ParamBool.h"
#include "framework/core/ParamFloat.h"
#include "framework/core/ParamInt.h"
#include "framework/core/PluginProcessor.h"

#include <vector>

namespace movra_test
{

/** A small product for testing the framework's processor base. */
class TestProcessor : public vantel::PluginProcessor
{
public:
    struct Change
    {
        juce::String id;
        double value;
        int source;
    };

    TestProcessor()
    {
        auto& set = getParamSet();
        gain = new vantel::ParamFloat ("gain", "Gain", &set, 0.0, -48.0, 18.0, 0.1, "dB");
        mode = new vantel::ParamInt ("mode", "Mode", &set, 0.0, 0.0, 1.0, "");
        mode->setValueText (0, "free");
        mode->setValueText (1, "sync");
        mode->meta = true;
        enabled = new vantel::ParamBool ("enabled", "Enabled", &set, 1.0, "");
        fixed = new vantel::ParamFloat ("fixed", "Fixed", &set, 5.0, 0.0, 10.0, 0.5, "");
        fixed->automatable = false;
        hidden = new vantel::ParamFloat ("hidden", "Hidden", &set, 1.0, 0.0, 10.0, 0.1, "");
        hidden->savedInPresets = false;

        for (int i = 0; i < set.size(); ++i)
            set.getParam (i)->addListener (this);

        changes.clear();
    }

    ~TestProcessor() override
    {
        for (int i = 0; i < getParamSet().size(); ++i)
            getParamSet().getParam (i)->removeListener (this);
    }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }

    void processAudio (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        ++blocksProcessed;
        buffer.applyGain (0.5f);
    }

    int getReleaseYear() override { return 2016; }

    void paramValueChanged (vantel::Param* p, double value, double, int source) override
    {
        if (recordChanges)
            changes.push_back ({ p->getID(), value, source });
    }

    vantel::Param* gain = nullptr;
    vantel::Param* mode = nullptr;
    vantel::Param* enabled = nullptr;
    vantel::Param* fixed = nullptr;
    vantel::Param* hidden = nullptr;

    bool recordChanges = true;
    std::vector<Change> changes;
    std::atomic<int> blocksProcessed { 0 };
};

/** A processor built as the plug-in factory builds one. */
inline std::unique_ptr<TestProcessor> makeTestProcessor()
{
    auto p = std::make_unique<TestProcessor>();
    p->initialise();
    return p;
}

} // namespace movra_test
