#pragma once

#include "framework/gui/PluginWidget.h"

namespace vantel
{

/** A row or grid of radio buttons choosing the value of a choice parameter: tab i sets the
    value i. */
class TabWidget : public PluginWidget,
                  public juce::Button::Listener
{
public:
    TabWidget (PluginProcessor&, const juce::String& paramID);
    ~TabWidget() override;

    /** Replaces the tab at index (taking over its state and tooltip) or appends after the last. */
    void addTabButton (int index, juce::Button*);
    void setTabTooltip (int index, const juce::String& text);
    void setNumRows (int rows);

    int getNumTabs() const noexcept                 { return buttons.size(); }
    juce::Button* getTab (int index) const          { return buttons[index]; }

    static constexpr int radioGroup = 123;

    //==============================================================================
    void updateFromParam() override;
    void buttonClicked (juce::Button*) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void resized() override;

private:
    juce::UndoManager* undoManager;
    juce::OwnedArray<juce::Button> buttons;
    juce::StringArray tabTooltips;
    int numRows = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabWidget)
};

} // namespace vantel
