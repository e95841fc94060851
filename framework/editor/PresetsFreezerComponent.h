#pragma once

#include "framework/core/FrozenPresetStateManager.h"
#include "framework/gui/ButtonsListBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

class PluginProcessor;

/** The freezer page: one tick row per freezable parameter. A ticked parameter is frozen, so
    loading presets leaves it unchanged. Buttons store and recall the default frozen set, clear
    all, and (inside a window) close the window.

    The rows follow the frozen flags wherever they change; a change the page makes to its own
    rows is not taken for a change of the flags, so the two never feed each other.
*/
class PresetsFreezerComponent : public juce::Component,
                                public juce::Button::Listener,
                                public ButtonsListBox::Listener,
                                public FrozenPresetStateManager::Listener
{
public:
    /** With a null processor the page shows no rows. */
    explicit PresetsFreezerComponent (PluginProcessor* processor);
    ~PresetsFreezerComponent() override;

    const juce::StringArray& getParamIDs() const noexcept   { return paramIDs; }
    ButtonsListBox& getListBox() noexcept                   { return listBox; }
    juce::Label& getLabel() noexcept                        { return label; }
    juce::TextButton& getSaveAsDefaultButton() noexcept     { return saveAsDefaultButton; }
    juce::TextButton& getRecallDefaultButton() noexcept     { return recallDefaultButton; }
    juce::TextButton& getClearAllButton() noexcept          { return clearAllButton; }
    juce::TextButton& getCloseButton() noexcept             { return closeButton; }

    //==============================================================================
    void buttonClicked (juce::Button*) override;
    void buttonsListBoxButtonClicked (ButtonsListBox*, const juce::String&, int) override {}
    void buttonsListBoxStatesChanged (ButtonsListBox*, const juce::StringArray& texts, juce::Array<bool> states) override;
    void paramFrozenStateChanged (FrozenPresetStateManager*, const juce::String& paramID, bool frozen) override;

    void lookAndFeelChanged() override      { resized(); }
    void resized() override;
    void paint (juce::Graphics&) override;

    //==============================================================================
    /** Layout and drawing that PresetsFreezerComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void layoutPresetsFreezerComponent (PresetsFreezerComponent& page, juce::Label& label, juce::Component& listBox,
                                                     juce::Button& saveAsDefaultButton, juce::Button& recallDefaultButton,
                                                     juce::Button& clearAllButton, juce::Button& closeButton) = 0;
    };

private:
    void addRows();
    void showFrozenState (int row, bool frozen);

    PluginProcessor* processor;
    FrozenPresetStateManager* frozenSection;
    juce::Label label;
    juce::TextButton saveAsDefaultButton, recallDefaultButton, clearAllButton, closeButton;
    ButtonsListBox listBox;
    juce::StringArray paramIDs;
    bool showingFrozenState = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsFreezerComponent)
};

} // namespace vantel
