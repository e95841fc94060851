#pragma once

#include "framework/gui/DisplayTextComponent.h"

namespace vantel
{

/** A page of six usage tips as a bulleted text (each tip translated; a tip whose translation is
    empty is left out). The product shows it as a tab of the about-and-preferences window.
*/
class TipsComponent : public juce::Component
{
public:
    TipsComponent();

    /** When above 0, the text's font height is this fraction of the page height. */
    float fontHeightFactor = 0.0f;

    const juce::String& getText() const noexcept            { return text; }
    const juce::StringArray& getTips() const noexcept       { return tips; }
    DisplayTextComponent& getView() noexcept                { return view; }

    void resized() override;

private:
    DisplayTextComponent view;
    juce::StringArray tips;
    juce::String bullet;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TipsComponent)
};

} // namespace vantel
