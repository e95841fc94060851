// MIDI input as hosts deliver it: controllers on any channel, program changes, running status,
// truncated and oversized events, while a parameter waits to learn a controller.
// Input: byte 0 = MIDI channel setting (0..16), byte 1 = flags (bit 0 program changes on,
// bit 1 learn a controller), then events as [length][sample offset][bytes...].
#include "FuzzSupport.h"
#include "support/AllocationCounter.h"

#include "framework/core/ParamsMidiMapper.h"

namespace
{
    juce::MidiBuffer toMidiBuffer (const uint8_t* data, size_t size, int numSamples)
    {
        juce::MidiBuffer midi;
        size_t i = 0;

        while (i + 2 <= size)
        {
            const auto length = (int) data[i] % 8;
            const auto offset = (int) data[i + 1] % numSamples;
            i += 2;

            const auto available = (int) juce::jmin ((size_t) length, size - i);

            if (available > 0)
                midi.addEvent (data + i, available, offset);

            i += (size_t) available;
        }

        return midi;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    movra_fuzz::initialiseOnce();

    static auto processor = []
    {
        auto p = movra_fuzz::createProcessor();
        p->setPlayConfigDetails (2, 2, 48000.0, 256);
        p->prepareToPlay (48000.0, 256);
        return p;
    }();

    auto& p = *processor;
    constexpr int numSamples = 64;

    if (size < 2)
        return 0;

    p.setMidiEnabled (true);
    p.setMidiChannel (data[0] % 17);
    p.setMidiProgramChangeEnabled ((data[1] & 1) != 0);
    p.getMidiMapper()->mapParam (74, "drive");
    p.getMidiMapper()->mapParam (75, "lowpassFreq");

    if ((data[1] & 2) != 0)
        p.beginMidiLearn ("crush");

    auto midi = toMidiBuffer (data + 2, size - 2, numSamples);
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();

    const auto allocations = movra_test::countAllocations ([&] { p.processBlock (buffer, midi); });

    if (allocations != 0)
        movra_fuzz::fail ("MIDI input allocated on the audio thread");

    movra_fuzz::checkParamsInRange (p);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                movra_fuzz::fail ("non-finite output");

    if ((data[1] & 2) != 0)
        p.endMidiLearn();

    // Hand-overs reach the message thread; then the next valid controller still works.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    p.setMidiChannel (0);
    p.getMidiMapper()->mapParam (74, "drive");
    juce::MidiBuffer valid;
    valid.addEvent (juce::MidiMessage::controllerEvent (1, 74, 127), 0);
    p.processBlock (buffer, valid);

    if (p.getParamById ("drive")->getValue() != p.getParamById ("drive")->getMaximum())
        movra_fuzz::fail ("a mapped controller no longer works after bad input");

    valid.clear();
    valid.addEvent (juce::MidiMessage::controllerEvent (1, 74, 0), 0);
    p.processBlock (buffer, valid);
    return 0;
}
