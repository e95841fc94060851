#pragma once

#include "framework/core/ParamBool.h"
#include "framework/core/ParamFloat.h"
#include "framework/core/ParamInt.h"
#include "framework/core/PluginProcessor.h"

#include <atomic>

namespace vantel::test
{

/** A small product for the widget tests, counting host gestures and parameter changes. */
class WidgetTestProcessor : public PluginProcessor,
                            private juce::AudioProcessorListener
{
public:
    WidgetTestProcessor()
    {
        new ParamFloat ("drive", "Drive", &getParamSet(), 0.0, -1.0, 1.0, 0.1, "dB");
        new ParamFloat ("fine", "Fine", &getParamSet(), 0.5, 0.0, 1.0, 0.01, "");
        new ParamFloat ("coarse", "Coarse", &getParamSet(), 0.0, 0.0, 10.0, 0.5, "");
        new ParamFloat ("steps", "Steps", &getParamSet(), 0.0, 0.0, 10.0, 1.0, "");
        new ParamFloat ("smooth", "Smooth", &getParamSet(), 0.0, 0.0, 1.0, 0.0, "");
        new ParamFloat ("offset", "Offset", &getParamSet(), 1.0, 1.0, 3.0, 1.0, "");
        new ParamInt ("mode", "Mode", &getParamSet(), 0.0, 0.0, 3.0, "");
        new ParamInt ("count", "Count", &getParamSet(), 0.0, 0.0, 8.0, "x");
        new ParamBool ("bypass", "Bypass", &getParamSet(), 0.0, "");
        new ParamBool ("locked", "Locked", &getParamSet(), 0.0, "");

        auto* mode = getParamById ("mode");
        for (auto [i, name] : { std::pair { 0, "Soft" }, { 1, "Hard" }, { 2, "Fold" }, { 3, "Crush" } })
            mode->setValueText (i, name);

        getParamById ("locked")->midiLearnable = false;

        for (int i = 0; i < getParamSet().size(); ++i)
            getParamSet().getParam (i)->addListener (this);

        changes = 0;
        addListener (static_cast<juce::AudioProcessorListener*> (this));
    }

    ~WidgetTestProcessor() override
    {
        removeListener (static_cast<juce::AudioProcessorListener*> (this));

        for (int i = 0; i < getParamSet().size(); ++i)
            getParamSet().getParam (i)->removeListener (this);
    }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override            { return 0.0; }
    void processAudio (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    int getReleaseYear() override                           { return 2016; }

    void paramValueChanged (Param*, double, double, int) override    { ++changes; }

    std::atomic<int> changes { 0 };
    int gestureBegins = 0, gestureEnds = 0;

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override   { ++gestureBegins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override     { ++gestureEnds; }
};

} // namespace vantel::test
