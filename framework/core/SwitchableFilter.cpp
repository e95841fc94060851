#include "SwitchableFilter.h"

#include <algorithm>

namespace vantel
{

SwitchableFilter::SwitchableFilter()
    : previousOutput ((size_t) capacity, 0.0f),
      dryCopy ((size_t) capacity, 0.0f)
{
}

SwitchableFilter::~SwitchableFilter() = default;

VantelFilter* SwitchableFilter::getFilter (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, getNumFilters()) ? filters[(size_t) index].get() : nullptr;
}

void SwitchableFilter::addFilter (VantelFilter* filterToAdd)
{
    if (filterToAdd == nullptr)
        return;

    filters.emplace_back (filterToAdd);

    // Usable before the first prepare().
    if (activeFilter == nullptr && getNumFilters() == activeIndex + 1)
        activeFilter = filterToAdd;
}

void SwitchableFilter::setActiveFilter (int index)
{
    if (index == activeIndex || getFilter (index) == nullptr)
        return;

    previousIndex = activeIndex;
    activeIndex = index;
    switchCount = 0;
    switching = true;
    activeFilter = getFilter (index);
    activeFilter->reset();
}

void SwitchableFilter::setEnabled (bool shouldBeEnabled)
{
    if (shouldBeEnabled == enabled)
        return;

    if (shouldBeEnabled)
        bypassed = false;

    enabled = shouldBeEnabled;
    enableFadeCount = 0;
    enableFading = true;
}

//==============================================================================
void SwitchableFilter::prepare (float sampleRate, int maxBlockSize)
{
    activeFilter = getFilter (activeIndex);

    for (auto& f : filters)
        f->prepare (sampleRate, maxBlockSize);

    // Room for twice the announced block, so a host that sends somewhat longer blocks still
    // finds it in one piece.
    if (maxBlockSize > 0 && 2 * maxBlockSize > capacity)
    {
        capacity = 2 * maxBlockSize;
        previousOutput.assign ((size_t) capacity, 0.0f);
        dryCopy.assign ((size_t) capacity, 0.0f);
    }

    reset();
}

void SwitchableFilter::reset()
{
    for (auto& f : filters)
        f->reset();
}

void SwitchableFilter::processBlock (float* samples, int numSamples)
{
    if (bypassed || activeFilter == nullptr || samples == nullptr)
        return;

    // Pieces of the scratch length instead of a reallocation on the audio thread; both fades
    // are counted per sample, so the result is the same as for one block.
    for (int start = 0; start < numSamples; start += capacity)
    {
        if (bypassed)
            return;

        processPiece (samples + start, std::min (capacity, numSamples - start));
    }
}

void SwitchableFilter::processPiece (float* samples, int numSamples)
{
    if (enableFading)
        std::copy (samples, samples + numSamples, dryCopy.begin());

    if (switching)
        crossfadeFilters (samples, numSamples);
    else
        activeFilter->processBlock (samples, numSamples);

    if (enableFading)
    {
        enableRamp.crossfadeBuffer (dryCopy.data(), samples, numSamples, enabled ? 1.0f : 0.0f);
        advanceEnableFade (numSamples);
    }
}

void SwitchableFilter::crossfadeFilters (float* samples, int numSamples)
{
    std::copy (samples, samples + numSamples, previousOutput.begin());
    filters[(size_t) previousIndex]->processBlock (previousOutput.data(), numSamples);
    activeFilter->processBlock (samples, numSamples);

    for (int i = 0; i < numSamples && switching; ++i)
    {
        const auto weight = (float) switchCount * switchStep;
        samples[i] = previousOutput[(size_t) i] + (samples[i] - previousOutput[(size_t) i]) * weight;

        if (++switchCount >= fadeLength)
        {
            switching = false;
            switchCount = 0;
        }
    }
}

void SwitchableFilter::advanceEnableFade (int numSamples)
{
    enableFadeCount += numSamples;

    if (enableFadeCount < fadeLength)
        return;

    enableFadeCount = 0;
    enableFading = false;

    if (! enabled)
        bypassed = true;
}

float SwitchableFilter::processSample (float x)
{
    if (activeFilter == nullptr)
        return x;

    float y;

    if (switching)
    {
        const auto weight = (float) switchCount * switchStep;
        const auto a = filters[(size_t) previousIndex]->processSample (x);
        const auto b = activeFilter->processSample (x);
        y = a + (b - a) * weight;

        if (++switchCount >= fadeLength)
        {
            switching = false;
            switchCount = 0;
        }
    }
    else
    {
        y = activeFilter->processSample (x);
    }

    if (enableFading)
    {
        y = enableRamp.crossfadeSample (x, y, enabled ? 1.0f : 0.0f);
        advanceEnableFade (1);
    }

    return y;
}

} // namespace vantel
