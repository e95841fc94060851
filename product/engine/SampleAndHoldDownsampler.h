#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Reduces the sample rate by holding a taken sample until the next one is due.

    rate is the number of samples taken per input sample (1 passes everything); a hold lasts
    the smallest whole number of samples not below 1 / rate.
*/
struct SampleAndHoldDownsampler
{
    SampleAndHoldDownsampler();

    /** Makes room for the held values of this many channels (call outside processing). */
    void reserveChannels (int numChannels);

    /** Processes the buffer in place, with one rate per sample when rates is not null. */
    void process (juce::AudioBuffer<float>& buffer, const float* rates) noexcept;

    /** The same with one hold length (1 / rate) per sample given, so that no division waits
        on the countdown; for channels already made room for. */
    void processHolds (juce::AudioBuffer<float>& buffer, const float* holds) noexcept;

    int heldChannels = 1;
    float rate = 1.0f;
    float countdown = 1.0f;
    juce::HeapBlock<float> held;

private:
    template <typename HoldAt>
    void holdBlock (float* const* channels, int numChannels, int numSamples, HoldAt holdAt) noexcept;
    void holdRuns (float* const* channels, int numChannels, int numSamples, float hold) noexcept;
    void fillHeld (float* const* channels, int numChannels, int start, int length) noexcept;

    int capacity = 0;
};
