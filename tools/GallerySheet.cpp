/*
 * Implements the shared gallery helpers. paintAt sizes a component to an area, and paintInto draws
 * it there through a saved, translated and clipped Graphics state. countPixelsOtherThan then
 * measures what was drawn, and outputFile and writePng turn the command line into the PNG on disk.
 */
#include "GallerySheet.h"

#include <iostream>

namespace gallery
{

void paintInto (juce::Graphics& g, juce::Component& component, juce::Rectangle<int> area)
{
    // The saved state undoes the origin shift and the clip on return, so repeated calls on one
    // Graphics never accumulate offsets.
    const juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (area.getPosition());
    g.reduceClipRegion (area.withZeroOrigin());
    component.paintEntireComponent (g, true);
}

void paintAt (juce::Graphics& g, juce::Component& component, juce::Rectangle<int> area)
{
    component.setBounds (area.withZeroOrigin());
    paintInto (g, component, area);
}

int countPixelsOtherThan (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    int count = 0;
    const auto clipped = image.getClippedImage (area);

    for (int y = 0; y < clipped.getHeight(); ++y)
        for (int x = 0; x < clipped.getWidth(); ++x)
            if (clipped.getPixelAt (x, y) != background)
                ++count;

    return count;
}

juce::File outputFile (int argc, char** argv, const char* defaultName)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? juce::String (argv[1])
                                                                           : juce::String (defaultName));
}

bool writePng (const juce::Image& sheet, const juce::File& output)
{
    // The file is deleted first because JUCE's FileOutputStream appends to an existing file
    // instead of truncating it.
    output.deleteFile();
    juce::FileOutputStream stream (output);
    juce::PNGImageFormat png;

    if (stream.openedOk() && png.writeImageToStream (sheet, stream))
        return true;

    std::cerr << "could not write " << output.getFullPathName() << "\n";
    return false;
}

} // namespace gallery
