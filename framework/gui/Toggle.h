#pragma once

#include "framework/gui/PluginWidget.h"

#include <memory>

namespace vantel
{

/** An on/off button bound to a parameter; an inverted toggle is on while the parameter is off. */
class Toggle : public PluginWidget,
               public juce::Button::Listener
{
public:
    Toggle (PluginProcessor&, const juce::String& paramID, juce::Button* button, bool inverted = false);
    ~Toggle() override;

    /** Takes ownership of the button, deleting the previous one. */
    void setButton (juce::Button*, bool inverted);
    juce::Button* getButton() const noexcept        { return button.get(); }

    void setOffTooltip (const juce::String& text)   { offTooltip = text; }
    void setOnTooltip (const juce::String& text)    { onTooltip = text; }

    //==============================================================================
    void updateFromParam() override;
    void setTooltip (const juce::String&) override;
    void resized() override;
    void colourChanged() override;
    void buttonClicked (juce::Button*) override;

private:
    void releaseButton();

    juce::UndoManager* undoManager;
    std::unique_ptr<juce::Button> button;
    juce::String offTooltip, onTooltip;
    bool inverted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Toggle)
};

} // namespace vantel
