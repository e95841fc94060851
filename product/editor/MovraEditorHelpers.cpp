#include "MovraEditorHelpers.h"

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/Fader.h"
#include "framework/gui/VantelSlider.h"

namespace
{
    constexpr int helperHoverDurationMs = 120;
    constexpr float arcStart = 3.944444f;   // 226 degrees clockwise from twelve o'clock
    constexpr float arcEnd   = 8.621926f;   // 494 degrees
}

void configureFader (vantel::Fader& fader, int decimals, int textBoxPosition)
{
    auto* slider = fader.getSlider();

    if (slider == nullptr)
        return;

    slider->setTextBoxStyle ((juce::Slider::TextEntryBoxPosition) textBoxPosition, false,
                             slider->getTextBoxWidth(), slider->getTextBoxHeight());

    if (auto* animated = dynamic_cast<vantel::GenericComponentAnimator*> (slider))
    {
        animated->animator.setComponent (slider, helperHoverDurationMs);
        // The highlight is complete as soon as the mouse enters; only leaving, pressing,
        // releasing and showing animate.
        animated->animator.enterDuration = 0;
        animated->animator.enterElapsed = 0;
    }

    slider->setNumDecimalPlacesToDisplay (juce::jmax (0, decimals));

    if (auto* vantelSlider = dynamic_cast<vantel::VantelSlider*> (slider))
        vantelSlider->setDecimalPlaces (decimals);

    slider->setRotaryParameters (arcStart, arcEnd, true);
    slider->updateText();
}

void setColourRecursively (juce::Component& c, int colourId, juce::Colour colour)
{
    c.setColour (colourId, colour);

    for (auto* child : c.getChildren())
        setColourRecursively (*child, colourId, colour);
}

void removeLookAndFeelRecursively (juce::Component& root, juce::LookAndFeel& lookAndFeel)
{
    if (&root.getLookAndFeel() == &lookAndFeel)
        root.setLookAndFeel (nullptr);

    for (auto* child : root.getChildren())
        removeLookAndFeelRecursively (*child, lookAndFeel);
}
