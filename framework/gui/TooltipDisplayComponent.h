#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A strip that shows the tooltip of the control under the mouse, polled every 40 ms: of a
    control in its own window only (an editor's footer shows its own editor's tooltips).

    Words between a pair of "**" markers are shown in the bold form of the font and the
    emphasis colour.
*/
class TooltipDisplayComponent : public juce::Component,
                                public juce::Timer
{
public:
    TooltipDisplayComponent();
    ~TooltipDisplayComponent() override = default;

    /** Polls the tooltip under the mouse and shows it when it or the component changed. */
    void timerCallback() override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void colourChanged() override;
    void lookAndFeelChanged() override;

    const juce::String& getDisplayedText() const noexcept       { return displayedText; }
    const juce::AttributedString& getTextLayout() const noexcept { return layout; }

    /** Text shown while there is no tooltip. */
    void setDefaultText (const juce::String& text);

protected:
    /** The tooltip under the desktop's main mouse source (empty when there is none to show, or
        when the component lies in another window), and the component found there.
    */
    virtual juce::String findTooltipUnderMouse (juce::Component*& componentUnderMouse);

private:
    void rebuildLayout();
    void updateOpacity();

    juce::String displayedText, defaultText;
    juce::Font font;
    juce::Component* lastComponent = nullptr;
    juce::String lastTooltip;
    juce::AttributedString layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipDisplayComponent)
};

} // namespace vantel
