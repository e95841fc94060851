#pragma once

// The host's side of a VST3 process call.
#include <pluginterfaces/vst/ivstaudioprocessor.h>

namespace movra_test
{

/** What a host hands a VST3 processor for one block of 32-bit samples in real time: one stereo
    input bus and one stereo output bus on the host's channels. The rest of the call (parameter
    changes, events, the transport) the host sets in data. */
struct Vst3StereoBlock
{
    Vst3StereoBlock (const float* const* input, float* const* output, int numSamples)
        : inputChannels { const_cast<float*> (input[0]), const_cast<float*> (input[1]) },
          outputChannels { output[0], output[1] }
    {
        inputBus.numChannels = outputBus.numChannels = 2;
        inputBus.channelBuffers32 = inputChannels;
        outputBus.channelBuffers32 = outputChannels;

        data.processMode = Steinberg::Vst::kRealtime;
        data.symbolicSampleSize = Steinberg::Vst::kSample32;
        data.numSamples = numSamples;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &inputBus;
        data.outputs = &outputBus;
    }

    // The buses point into the block itself.
    Vst3StereoBlock (const Vst3StereoBlock&) = delete;
    Vst3StereoBlock& operator= (const Vst3StereoBlock&) = delete;

    float* inputChannels[2];
    float* outputChannels[2];
    Steinberg::Vst::AudioBusBuffers inputBus {}, outputBus {};
    Steinberg::Vst::ProcessData data;
};

} // namespace movra_test
