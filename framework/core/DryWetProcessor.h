#pragma once

#include "GainRamp.h"
#include "Param.h"
#include "SafetyLimiter.h"

#include <atomic>
#include <vector>

namespace vantel
{

class PluginProcessor;

/** The output stage of an effect. It creates five parameters in its processor's set (dry and
    wet levels in dB, a mute switch for each, and a link) and follows them; on the audio thread
    it applies the dry and wet gains with ramps, sums the dry signal into the wet one and passes
    every output channel through a SafetyLimiter.

    With the link on, moving one level moves the other so that their difference in dB stays as
    it was when the link was switched on.
*/
class DryWetProcessor : public Param::Listener
{
public:
    DryWetProcessor (PluginProcessor& owner, double minimumLevelDb, double maximumLevelDb);
    ~DryWetProcessor() override;

    void paramChanged (Param* param, double value, double normalisedValue, int source) override;

    /** Mixes the dry signal into wet, which becomes the output. Runs on the audio thread. */
    void process (juce::AudioBuffer<float>& dryBuffer, juce::AudioBuffer<float>& wetBuffer, int numSamples);

    /** The same for a product that has already put each output channel's dry signal in place:
        only the first numChannels channels of both buffers are used, and dry channel c is mixed
        into wet channel c. */
    void processChannels (juce::AudioBuffer<float>& dryBuffer, juce::AudioBuffer<float>& wetBuffer,
                          int numSamples, int numChannels);

    /** When both gain ramps rest at their targets, gives those gains: the mix is then wet times
        wetGain plus dry times dryGain, and a product that computes it itself passes the result
        to limitChannels. False while a ramp moves. */
    bool getSteadyGains (float& wetGainToUse, float& dryGainToUse) const noexcept;

    /** The limiters of the first numChannels channels, for a mix computed by the product;
        peak is the mix's largest absolute sample, so that limiters at rest can skip it. */
    void limitChannels (juce::AudioBuffer<float>& mix, int numSamples, int numChannels, float peak);

    float getDryGain() const noexcept                       { return dryGain.load(); }
    float getWetGain() const noexcept                       { return wetGain.load(); }
    bool isLinked() const noexcept                          { return linked.load(); }
    double getLinkOffset() const noexcept                   { return linkOffset.load(); }
    int getNumLimiters() const noexcept                     { return (int) limiters.size(); }
    SafetyLimiter& getLimiter (int channel) noexcept        { return limiters[(size_t) channel]; }

    /** Output channels the limiter list has room for from the start, so a host that switches
        on more channels after construction causes no allocation on the audio thread. */
    static constexpr int preallocatedChannels = 64;

private:
    float levelToGain (double levelDb) const noexcept;
    void addLimitersFor (int numOutputChannels);

    PluginProcessor* processor;
    double minimumDb;
    std::atomic<float> dryGain { 0.0f };
    std::atomic<bool> dryMuted { false };
    GainRamp dryRamp { 256 };
    std::atomic<float> wetGain { 0.0f };
    std::atomic<bool> wetMuted { false };
    GainRamp wetRamp { 256 };
    Param* dry = nullptr;
    Param* wet = nullptr;
    Param* bypassDrySignal = nullptr;
    Param* bypassWetSignal = nullptr;
    Param* dryWetLink = nullptr;
    std::atomic<bool> linked { false };
    std::atomic<double> linkOffset { 0.0 };
    std::vector<SafetyLimiter> limiters;

    JUCE_DECLARE_NON_COPYABLE (DryWetProcessor)
};

} // namespace vantel
