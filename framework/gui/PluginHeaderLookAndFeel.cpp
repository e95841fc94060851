#include "framework/gui/PluginHeaderLookAndFeel.h"

namespace vantel
{

PluginHeaderLookAndFeel::PluginHeaderLookAndFeel() : popupMenuFontScale (1.0f / 30.0f)
{
    const juce::Colour menu (0xff191919);

    for (auto colourId : { (int) juce::PopupMenu::backgroundColourId, (int) juce::PopupMenu::highlightedBackgroundColourId,
                           (int) juce::PopupMenu::headerTextColourId })
        setColour (colourId, menu);

    setColour (juce::PopupMenu::textColourId, juce::Colour (0xffaeaeae));
    setColour (VantelColourIds::popupMenuSectionHeaderColourId, juce::Colour (0xffaaaaaa));
}

juce::Font PluginHeaderLookAndFeel::getPopupMenuFont()
{
    return regularFont.withHeight (juce::jmax (11.0f, (float) referenceWidth * popupMenuFontScale));
}

} // namespace vantel
