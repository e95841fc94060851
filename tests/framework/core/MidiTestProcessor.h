#pragma once

#include "framework/core/ParamFloat.h"
#include "framework/core/PluginProcessor.h"
#include "support/WaitUntil.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace vantel_test
{

/** A small product for the MIDI tests: four parameters 0..127 (so a controller value reads back
    as itself) and a record of which parameter changed, in order, with which source. */
class MidiTestProcessor : public vantel::PluginProcessor
{
public:
    struct Change
    {
        juce::String paramID;
        double value;
        int source;
    };

    MidiTestProcessor()
    {
        for (auto* id : { "drive", "tone", "driveModDepth", "mix" })
            new vantel::ParamFloat (id, id, &getParamSet(), 0.0, 0.0, 127.0, 1.0, "");

        for (int i = 0; i < getParamSet().size(); ++i)
            getParamSet().getParam (i)->addListener (this);

        changes.clear();
    }

    ~MidiTestProcessor() override
    {
        for (int i = 0; i < getParamSet().size(); ++i)
            getParamSet().getParam (i)->removeListener (this);
    }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override            { return 0.0; }
    void processAudio (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    int getReleaseYear() override                           { return 2016; }

    void paramValueChanged (vantel::Param* p, double value, double, int source) override
    {
        if (recordChanges)
            changes.push_back ({ p->getID(), value, source });
    }

    double valueOf (const juce::String& id) const           { return getParamById (id)->getValue(); }

    using vantel::PluginProcessor::moveClock;

    /** Runs one block whose MIDI buffer holds the given messages. */
    void process (std::initializer_list<juce::MidiMessage> messages)
    {
        juce::MidiBuffer midi;
        int time = 0;

        for (auto& m : messages)
            midi.addEvent (m, time++);

        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        processBlock (buffer, midi);
    }

    std::vector<Change> changes;
    bool recordChanges = true;
};

/** Runs the message loop until the message thread has taken what the audio thread handed over
    (a learned controller, a program change); false when it never did. */
inline bool waitForHandOver (const vantel::PluginProcessor& processor)
{
    return movra_test::waitUntil ([&processor] { return ! processor.hasPendingMidiHandOver(); });
}

inline juce::MidiMessage cc (int channel, int controller, int value)
{
    return juce::MidiMessage::controllerEvent (channel, controller, value);
}

} // namespace vantel_test
