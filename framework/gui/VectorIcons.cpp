#include "framework/gui/VectorIcons.h"

#include "BinaryData.h"

namespace vantel
{

namespace
{
    juce::Path load (const char* data, int size)
    {
        juce::Path path;
        path.loadPathFromData (data, (size_t) size);
        return path;
    }
}

#define VANTEL_ICON(function, resource) \
    juce::Path VectorIcons::function()   { return load (BinaryData::resource, BinaryData::resource##Size); }

VANTEL_ICON (lfoSine, IconLfoSine_bin)
VANTEL_ICON (lfoTriangle, IconLfoTriangle_bin)
VANTEL_ICON (lfoRandom, IconLfoRandom_bin)
VANTEL_ICON (lfoSquare, IconLfoSquare_bin)
VANTEL_ICON (logo, IconLogo_bin)
VANTEL_ICON (search, IconSearch_bin)
VANTEL_ICON (randomise, IconRandomise_bin)
VANTEL_ICON (dragHandle, IconDragHandle_bin)
VANTEL_ICON (copy, IconCopy_bin)
VANTEL_ICON (midi, IconMidi_bin)
VANTEL_ICON (stateB, IconStateB_bin)
VANTEL_ICON (stateA, IconStateA_bin)
VANTEL_ICON (redo, IconRedo_bin)
VANTEL_ICON (undo, IconUndo_bin)
VANTEL_ICON (arrow, IconArrow_bin)
VANTEL_ICON (link, IconLink_bin)
VANTEL_ICON (freezer, IconFreezer_bin)
VANTEL_ICON (preferences, IconPreferences_bin)
VANTEL_ICON (clear, IconClear_bin)
VANTEL_ICON (filterLowPass, IconFilterLowPass_bin)
VANTEL_ICON (filterHighPass, IconFilterHighPass_bin)

#undef VANTEL_ICON

juce::Path VectorIcons::link (float h)
{
    auto path = link();
    path.applyTransform (path.getTransformToScaleToFit (0.0f, 0.0f, 2.0f * h, h, true));
    return path;
}

} // namespace vantel
