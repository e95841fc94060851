#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the gallery tools share: drawing components into an area of a sheet, counting what they
    drew, and writing the sheet to the PNG file named on the command line. */
namespace gallery
{

/** Paints the component, as it is, into area of the sheet (clipped to it). */
void paintInto (juce::Graphics& g, juce::Component& component, juce::Rectangle<int> area);

/** Sizes the component to area and paints it there. */
void paintAt (juce::Graphics& g, juce::Component& component, juce::Rectangle<int> area);

/** The number of pixels in area of image that are not background. */
int countPixelsOtherThan (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background);

/** The file the first argument names (relative to the working folder), else defaultName. */
juce::File outputFile (int argc, char** argv, const char* defaultName);

/** Writes the sheet as a PNG file; says on the error stream when it cannot. */
bool writePng (const juce::Image& sheet, const juce::File& output);

} // namespace gallery
