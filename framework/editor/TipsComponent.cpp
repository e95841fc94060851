/*
 * Shows the tips as one bulleted text in an editor view with transparent outline and background,
 * and scales the font to the component's height. Each tip passes through juce::translate once at
 * construction, so the text follows the language active then.
 */
#include "framework/editor/TipsComponent.h"

#include "framework/gui/VantelColourIds.h"

namespace vantel
{

namespace
{
    const char* const englishTips[] =
    {
        "The interface is fully resizable (drag the bottom-right corner)",
        "If you need more precision while dragging a knob, press ctrl (win) or cmd (osx)",
        "Double-click a knob to reset it to its default factory value",
        "Right-click on the preset name to copy/paste the current state using the system clipboard",
        "If you want to lock a parameter so that it does not change when you load a preset, check it in the 'freezer' "
            "which is accessible through the 'presets' menu",
        "In the presets browser : right click on a preset to show a contextual menu with some options (rename, show, "
            "set as default...) renaming is only available for user's presets. Double-clicking on a user's preset name "
            "also turns on renaming. press enter to validate the new name or click anywhere to cancel."
    };
}

TipsComponent::TipsComponent()
    : bullet (juce::String::charToString ((juce::juce_wchar) 0x2022))
{
    // The text is static, so it is drawn into a cached image instead of being repainted each time.
    setBufferedToImage (true);

    for (auto* tip : englishTips)
    {
        const auto translated = juce::translate (tip);

        // A translation mapped to an empty string drops that tip.
        if (translated.isNotEmpty())
            tips.add (translated);
    }

    for (const auto& tip : tips)
        text << bullet << "  " << tip << "\n\n";

    view.editor.setText (text, false);

    const auto transparent = juce::Colour (0x00ffffff);
    view.setColour (juce::TextEditor::outlineColourId, transparent);
    view.setColour (VantelColourIds::displayTextBackgroundColourId, transparent);
    addAndMakeVisible (view);
}

void TipsComponent::resized()
{
    view.setBounds (getLocalBounds());

    // For example, a height of 200 with a factor of 0.1 gives a 20-pixel font; a factor of 0 or
    // less keeps the editor's own font.
    if (fontHeightFactor > 0.0f)
        view.editor.applyFontToAllText (juce::Font ((float) juce::roundToInt ((float) getHeight() * fontHeightFactor)));
}

} // namespace vantel
