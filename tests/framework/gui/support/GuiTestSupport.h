#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/editor/PluginEditor.h"
#include "platform/display/DisplayScale.h"
#include "support/TestProcessor.h"

#include <algorithm>
#include <map>

namespace vantel::test
{

/** The smallest processor that an editor can be attached to. */
class NullProcessor : public juce::AudioProcessor
{
public:
    const juce::String getName() const override                      { return "null"; }
    void prepareToPlay (double, int) override                         {}
    void releaseResources() override                                  {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override                      { return 0.0; }
    bool acceptsMidi() const override                                 { return false; }
    bool producesMidi() const override                                { return false; }
    juce::AudioProcessorEditor* createEditor() override               { return nullptr; }
    bool hasEditor() const override                                   { return false; }
    int getNumPrograms() override                                     { return 1; }
    int getCurrentProgram() override                                  { return 0; }
    void setCurrentProgram (int) override                             {}
    const juce::String getProgramName (int) override                  { return {}; }
    void changeProgramName (int, const juce::String&) override        {}
    void getStateInformation (juce::MemoryBlock&) override            {}
    void setStateInformation (const void*, int) override              {}
};

/** A bare editor of a given size, for components that size themselves by their editor. */
class SizedEditor : public PluginEditor
{
public:
    SizedEditor (PluginProcessor& p, int width, int height) : PluginEditor (p)  { setSize (width, height); }
    ~SizedEditor() override                                                     { processor.editorBeingDeleted (this); }

    juce::String getReleaseNotesUrl() override  { return {}; }
    juce::String getProductPageUrl() override   { return {}; }
    SizeLimits getSizeLimits() override         { return { 0, 0, 0x3fffffff, 0x3fffffff }; }
    double getAspectRatio() override            { return 0.0; }
};

/** A desktop of one display with a given user area and scale, installed for its lifetime. */
class FixedDisplay : public DisplayScale
{
public:
    explicit FixedDisplay (juce::Rectangle<int> area, double displayScale = 1.0)
        : userArea (area), scale (displayScale) {}

    double getScaleForArea (juce::Rectangle<int>) override                 { return scale; }
    juce::Rectangle<int> getUserAreaForPoint (juce::Point<int>) override   { return userArea; }

    juce::Rectangle<int> userArea;
    double scale;

private:
    DisplayScale::ScopedOverride installed { *this };
};

/** The number of pixels of image that differ from background. */
inline int countPixelsDifferentFrom (const juce::Image& image, juce::Colour background)
{
    int count = 0;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (data.getPixelColour (x, y).getARGB() != background.getARGB())
                ++count;

    return count;
}

/** The bounds of the pixels of image that differ from background (empty when none do). */
inline juce::Rectangle<int> boundsOfPixelsDifferentFrom (const juce::Image& image, juce::Colour background)
{
    juce::Rectangle<int> bounds;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (data.getPixelColour (x, y).getARGB() != background.getARGB())
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                          : bounds.getUnion ({ x, y, 1, 1 });

    return bounds;
}

/** The colour of the strongest ink in an area of image: the pixel farthest from the area's most
    common colour. Text or an icon drawn large enough leaves fully inked pixels, which show the
    colour it was drawn in. */
inline juce::Colour strongestInkIn (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    std::map<juce::uint32, int> counts;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            ++counts[image.getPixelAt (x, y).getARGB()];

    if (counts.empty())
        return {};

    const auto mostCommon = std::max_element (counts.begin(), counts.end(),
                                              [] (const auto& a, const auto& b) { return a.second < b.second; });
    const juce::Colour under (mostCommon->first);

    auto distance = [under] (juce::Colour c)
    {
        return std::abs (c.getRed() - under.getRed()) + std::abs (c.getGreen() - under.getGreen())
             + std::abs (c.getBlue() - under.getBlue());
    };

    auto ink = under;

    for (const auto& entry : counts)
        if (distance (juce::Colour (entry.first)) > distance (ink))
            ink = juce::Colour (entry.first);

    return ink;
}

} // namespace vantel::test
