#pragma once

#include "framework/gui/ButtonsDropDownList.h"
#include "framework/gui/PluginWidget.h"

#include <memory>

namespace vantel
{

/** A ButtonsDropDownList bound to a choice parameter: item i stands for the value i. Only a
    choice in the list's popup sets the parameter; a refresh only shows its value.
*/
class ButtonsDropDownListWidget : public PluginWidget,
                                  public ButtonsDropDownList::Listener
{
public:
    /** The list owns the items and customFace (which may be null), as ButtonsDropDownList does. */
    ButtonsDropDownListWidget (PluginProcessor&, const juce::String& paramID, const juce::Array<juce::Button*>& items,
                               juce::Button* customFace = nullptr, int columns = 1);
    ~ButtonsDropDownListWidget() override;

    ButtonsDropDownList& getList() noexcept         { return *list; }

    //==============================================================================
    void updateFromParam() override;
    void buttonsDropDownListSelectionChanged (ButtonsDropDownList*, int index) override;
    void colourChanged() override;
    void resized() override;

private:
    juce::UndoManager* undoManager;
    std::unique_ptr<ButtonsDropDownList> list;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsDropDownListWidget)
};

} // namespace vantel
