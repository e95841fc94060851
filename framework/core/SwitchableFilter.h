#pragma once

#include "GainRamp.h"
#include "VantelFilter.h"

#include <memory>
#include <vector>

namespace vantel
{

/** Holds several filters and runs one of them. Changing the active filter cross-fades from the
    old filter's output to the new one's over 256 samples; switching the whole filter off fades
    to the unfiltered input over 256 samples, after which blocks pass untouched.

    The scratch arrays are sized by prepare() (twice the longest block announced, at least 512
    samples) and never on the audio thread: a longer block is processed in pieces.
*/
class SwitchableFilter : public VantelFilter
{
public:
    SwitchableFilter();
    ~SwitchableFilter() override;

    /** Takes ownership and appends; the index of a filter is its position. */
    void addFilter (VantelFilter* filterToAdd);

    /** Starts a 256-sample cross-fade to the filter at that index (reset first). */
    void setActiveFilter (int index);

    /** Starts a 256-sample fade between the filtered and the unfiltered signal. */
    void setEnabled (bool shouldBeEnabled);

    void prepare (float sampleRate, int maxBlockSize) override;
    void reset() override;
    void processBlock (float* samples, int numSamples) override;
    float processSample (float x) override;

    int getNumFilters() const noexcept                  { return (int) filters.size(); }
    VantelFilter* getFilter (int index) const noexcept;
    int getActiveIndex() const noexcept                 { return activeIndex; }
    bool isEnabled() const noexcept                     { return enabled; }
    bool isBypassed() const noexcept                    { return bypassed; }
    bool isSwitching() const noexcept                   { return switching; }
    bool isEnableFading() const noexcept                { return enableFading; }
    float getEnableWeight() const noexcept              { return enableRamp.gain; }
    int getCapacity() const noexcept                    { return capacity; }

    static constexpr int fadeLength = 256;

private:
    void processPiece (float* samples, int numSamples);
    void crossfadeFilters (float* samples, int numSamples);
    void advanceEnableFade (int numSamples);

    int capacity = 512;
    std::vector<float> previousOutput, dryCopy;
    std::vector<std::unique_ptr<VantelFilter>> filters;
    VantelFilter* activeFilter = nullptr;
    GainRamp enableRamp { fadeLength };
    bool enabled = true;
    bool enableFading = true;
    int enableFadeCount = 0;
    int activeIndex = 0;
    int previousIndex = 0;
    bool switching = false;
    int switchCount = 0;
    bool bypassed = false;
    float switchStep = 1.0f / (float) fadeLength;

    JUCE_DECLARE_NON_COPYABLE (SwitchableFilter)
};

} // namespace vantel
