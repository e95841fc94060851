#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where Movra's editor puts its header, footer and main panel, for an editor of a given size:
    MovraEditor lays itself out with it. Header-only, so that a program that only hosts the
    plug-in can tell where its parts lie too.
*/
struct MovraEditorLayout
{
    juce::Rectangle<int> header, footer, main;

    static MovraEditorLayout forSize (int width, int height)
    {
        const auto headerHeight = juce::jmin (height, juce::roundToInt (0.14 * height));
        const auto footerHeight = juce::jmin (height - headerHeight, juce::roundToInt (0.09 * height));

        return { { 0, 0, width, headerHeight },
                 { 0, height - footerHeight, width, footerHeight },
                 { 0, headerHeight, width, height - headerHeight - footerHeight } };
    }
};
