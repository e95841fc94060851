#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vantel
{

/** Where the header and footer bars put their parts, in the bar's own coordinates, for a bar of a
    given size: the framework look-and-feel lays the bars out with it (layoutPluginHeader,
    layoutPluginFooter). Header-only, so that a program that only hosts the plug-in can tell where
    its controls lie too.
*/
struct PluginBarsLayout
{
    struct Header
    {
        juce::Rectangle<int> presetName, previous, next, undo, redo, stateA, stateB, copy, randomise,
                             leftLogo, rightLogo;
    };

    struct Footer
    {
        juce::Rectangle<int> tooltipDisplay, preferences, freezer, midiSwitch, midiMenu;
    };

    /** The header of an editor in landscape (wider than high) or portrait. */
    static Header header (int width, int height, bool landscape)
    {
        using juce::roundToInt;
        const float W = (float) width;
        const float H = (float) height;
        const float d = landscape ? 0.5f : 0.4f;
        const float c = landscape ? 0.3f : 0.35f;

        Header layout;
        const int g = roundToInt (0.2f * W);
        const int s = roundToInt (d * H);
        const int nameX = roundToInt ((W - (float) g) / 2.0f);
        const int nameY = roundToInt (c * H);
        const int nameBottom = nameY + s;
        layout.presetName = { nameX, nameY, g, s };

        const int nextX = nameX + g + 4;
        const int previousX = nameX - s - 4;
        layout.next = { nextX, nameY, s, s };
        layout.previous = { previousX, nameY, s, s };

        const int u = roundToInt (0.98f * (float) s);
        const int xu = previousX - roundToInt ((landscape ? 3.0f : 2.4f) * (float) u);
        layout.undo = { xu, nameBottom - u, u, u };
        layout.redo = { xu + u, nameBottom - u, u, u };

        const int b = roundToInt (0.9f * (float) s);
        const int k = roundToInt (0.75f * (float) s);
        const int x0 = nextX + s + (landscape ? u : u / 2);
        layout.stateA = { x0, nameBottom - b, b, b };
        layout.stateB = { x0 + b, nameBottom - k, k, k };
        layout.copy = { x0 + b + k, nameBottom - b, b, b };
        layout.randomise = layout.copy.withSizeKeepingCentre (s, s).translated (2 * b, 0);

        const int logoY = roundToInt (0.1f * H);
        // In double precision: 0.15f x 750 is just above the tie 112.5, which must round to even.
        layout.leftLogo = { 16, logoY, roundToInt ((landscape ? 0.15 : 0.2) * (double) W), roundToInt (0.8f * H) };
        layout.rightLogo = { roundToInt (0.8f * W) - (landscape ? 0 : 16), roundToInt (0.25f * H),
                             roundToInt (0.2f * W), roundToInt (0.6f * H) };
        return layout;
    }

    static Footer footer (int width, int height)
    {
        using juce::roundToInt;
        const int W = width;
        const int H = height;
        const int h = juce::jmax (0, H - 1);
        const int e = roundToInt (0.65f * (float) H);

        Footer layout;
        const int c = juce::jmin (W, roundToInt (0.7f * (float) W));
        layout.tooltipDisplay = { 0, 1, c, h };

        // Icon slots are taken from the right end of the room beside the tooltip display.
        int room = W - c - juce::jmin (W - c, 27);
        int right = c + room;
        const int y = (h - e) / 2 + 1;

        auto takeSlot = [&] (juce::Rectangle<int>& slot, int gapAfter)
        {
            const int s = juce::jmin (room, e);
            const int slotX = right - s;
            slot = { slotX + (s - e) / 2, y, e, e };
            room -= s;
            right -= s;

            const int gap = juce::jmin (room, gapAfter);
            room -= gap;
            right -= gap;
        };

        const int halfIcon = roundToInt ((float) e / 2.0f);
        takeSlot (layout.preferences, 1);
        takeSlot (layout.freezer, halfIcon);
        takeSlot (layout.midiSwitch, halfIcon);

        const int q = room;
        const int v = juce::jmax (0, juce::jmin (q, roundToInt (4.5f * (float) e)));
        const int inset = roundToInt (0.25f * (float) e);
        layout.midiMenu = { c + q - v, inset + 1, v, juce::jmax (0, h - 2 * inset) };
        return layout;
    }
};

} // namespace vantel
