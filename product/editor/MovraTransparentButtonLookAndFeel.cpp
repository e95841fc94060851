/*
 * Gives text buttons a font chosen by where they sit, and builds the icon buttons drawn with this
 * look.
 */
#include "product/editor/MovraTransparentButtonLookAndFeel.h"

#include "framework/editor/PluginHeaderComponent.h"
#include "framework/gui/ButtonsDropDownList.h"

juce::Font MovraTransparentButtonLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    const bool inHeader = button.findParentComponentOfClass<vantel::PluginHeaderComponent>() != nullptr;
    // Both ancestor searches are independent: a list button inside the header bar gets the
    // monospaced face at 0.9 of its height, e.g. 18 px for a 20 px button.
    const bool inList = button.findParentComponentOfClass<vantel::ButtonsDropDownList>() != nullptr
                     || button.findParentComponentOfClass<juce::PopupMenu::CustomComponent>() != nullptr;

    return (inList ? monoFont : regularFont).withHeight ((inHeader ? 0.9f : 0.55f) * (float) buttonHeight);
}

//==============================================================================
std::unique_ptr<vantel::AnimatedComponent<vantel::FilledPathButton>>
    makeIconButton (MovraTransparentButtonLookAndFeel& lookAndFeel, const juce::Path& path, int margin)
{
    // The button has an empty name; the same margin is applied on all four sides.
    auto button = std::make_unique<vantel::AnimatedComponent<vantel::FilledPathButton>> (juce::String(), path);
    button->animator.setComponent (button.get(), 120);
    button->setMargins ({ margin, margin, margin, margin });
    button->setLookAndFeel (&lookAndFeel);
    return button;
}
