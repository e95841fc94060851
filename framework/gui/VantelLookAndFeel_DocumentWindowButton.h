#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The close, minimise and maximise buttons of a document window's title bar. */
class VantelLookAndFeel_DocumentWindowButton : public juce::Button
{
public:
    VantelLookAndFeel_DocumentWindowButton (const juce::String& name, juce::Colour colour,
                                            const juce::Path& normalShape, const juce::Path& toggledShape);

    /** Makes the button of a juce::DocumentWindow::TitleBarButtons type (close, minimise or
        maximise); nullptr for any other type. The caller owns the button.
    */
    static juce::Button* create (int buttonType);

    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

private:
    juce::Colour colour;
    juce::Path normalShape, toggledShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantelLookAndFeel_DocumentWindowButton)
};

} // namespace vantel
