/*
 * Builds the freezer page's rows from the processor's parameters and keeps the list box's
 * selection and the frozen section's flags in step both ways. The constructor registers with the
 * frozen section, the list box and the buttons, then addRows fills paramIDs in the same order as
 * the list rows, so row i always stands for paramIDs[i]. Ticks the user makes arrive in
 * buttonsListBoxStatesChanged and are written to the frozen section. Flag changes come back
 * through paramFrozenStateChanged and are shown by showFrozenState, whose guard keeps them from
 * being written back again.
 */
#include "framework/editor/PresetsFreezerComponent.h"

#include "framework/core/PluginProcessor.h"
#include "framework/editor/NonModalTopWindow.h"
#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

// A null processor leaves both pointers null; later code tests them before use.
PresetsFreezerComponent::PresetsFreezerComponent (PluginProcessor* processorToUse)
    : processor (processorToUse),
      frozenSection (processorToUse != nullptr ? processorToUse->getFrozenSection() : nullptr),
      label ({}, juce::translate ("Checked parameters will not get changed when loading presets")),
      saveAsDefaultButton (juce::translate ("Save As Default")),
      recallDefaultButton (juce::translate ("Recall Default")),
      clearAllButton (juce::translate ("Clear all")),
      closeButton (juce::translate ("Close"))
{
    label.setJustificationType (juce::Justification::centred);
    label.getProperties().set ("fontScale", 0.5);

    if (frozenSection != nullptr)
        frozenSection->addListener (this);

    listBox.addListener (this);
    listBox.setMultipleSelectionEnabled (true);

    addAndMakeVisible (label);
    addAndMakeVisible (listBox);

    // All four buttons get the listener but start hidden; the next loop shows three, and Close
    // stays hidden until resized finds an enclosing NonModalTopWindow.
    for (auto* button : { &saveAsDefaultButton, &recallDefaultButton, &clearAllButton, &closeButton })
    {
        button->addListener (this);
        addChildComponent (button);
    }

    for (auto* button : { &saveAsDefaultButton, &recallDefaultButton, &clearAllButton })
        button->setVisible (true);

    addRows();
    setOpaque (false);
}

PresetsFreezerComponent::~PresetsFreezerComponent()
{
    if (frozenSection != nullptr)
        frozenSection->removeListener (this);

    listBox.removeListener (this);

    for (auto* button : { &saveAsDefaultButton, &recallDefaultButton, &clearAllButton, &closeButton })
        button->removeListener (this);
}

void PresetsFreezerComponent::addRows()
{
    if (processor == nullptr)
        return;

    // The processor's param set gives the count when it holds any entries; otherwise the count of
    // the processor's parameters is used. Rows are looked up through getParamID(i) either way.
    const int numParams = processor->getParamSet().size();
    const int n = numParams > 0 ? numParams : processor->getParameters().size();

    for (int i = 0; i < n; ++i)
    {
        const auto id = processor->getParamID (i);

        if (id.isEmpty())
            continue;

        juce::String name;

        if (auto* param = processor->getParamById (id))
        {
            if (! param->freezable)
                continue;

            name = param->getName();
        }
        else if (auto* stateParam = processor->getStateParameter (id))
        {
            name = stateParam->getName (1024);

            // A state parameter whose name has no ASCII letter gets no row, for example a name
            // made only of digits and punctuation.
            if (! name.containsAnyOf ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"))
                continue;
        }
        else
        {
            continue;
        }

        if (name.isEmpty())
            continue;

        // The list shows each text once: a second parameter of the same name gets its ID too, so
        // that rows and IDs stay in step.
        if (listBox.getItems().contains (name))
            name << " (" << id << ")";

        // The item and its ID are added together so that indices match;
        // buttonsListBoxStatesChanged maps states[i] to paramIDs[i] and relies on it. With two
        // parameters named "Gain" and IDs "gain" and "gain2", the second row reads "Gain (gain2)".
        listBox.addItem (name);
        paramIDs.add (id);

        // The row just added is the last one, at size() - 1.
        if (frozenSection != nullptr && frozenSection->isFrozen (id))
            showFrozenState (listBox.getItems().size() - 1, true);
    }
}

void PresetsFreezerComponent::showFrozenState (int row, bool frozen)
{
    // The list box reports selections made in code too; that report is this page talking to
    // itself, not the user.
    const juce::ScopedValueSetter<bool> showing (showingFrozenState, true);

    // A selected row is how the list shows a ticked, frozen parameter.
    if (frozen)
        listBox.selectRow (row);
    else
        listBox.deselectRow (row);
}

//==============================================================================
void PresetsFreezerComponent::buttonClicked (juce::Button* button)
{
    if (processor == nullptr)
        return;

    if (button == &saveAsDefaultButton)
    {
        if (auto* preferences = processor->getPreferences())
            preferences->setDefaultFrozenStates();
    }
    else if (button == &recallDefaultButton)
    {
        processor->recallDefaultFrozenStates();
    }
    else if (button == &clearAllButton)
    {
        // The rows are not touched here; they change only through paramFrozenStateChanged.
        if (frozenSection != nullptr)
            frozenSection->unfreezeAll();
    }
    else if (button == &closeButton)
    {
        // Outside a NonModalTopWindow the Close button does nothing.
        if (auto* window = findParentComponentOfClass<NonModalTopWindow>())
            window->closeButtonPressed();
    }
}

void PresetsFreezerComponent::buttonsListBoxStatesChanged (ButtonsListBox*, const juce::StringArray&, juce::Array<bool> states)
{
    if (showingFrozenState || frozenSection == nullptr)
        return;

    // Every listed ID gets a value: a row past the end of states counts as unfrozen. With three
    // IDs and states {true, false}, the third is set unfrozen.
    for (int i = 0; i < paramIDs.size(); ++i)
        frozenSection->setFrozen (paramIDs[i], i < states.size() && states[i]);
}

void PresetsFreezerComponent::paramFrozenStateChanged (FrozenPresetStateManager* section, const juce::String& paramID, bool)
{
    // Parameters that got no row (not freezable, or without a usable name) are ignored.
    const int row = paramIDs.indexOf (paramID);

    if (row < 0)
        return;

    // Notifications can arrive out of order when a listener changes the flag again inside one:
    // the row shows the flag as it is now, not as the (possibly stale) report says.
    showFrozenState (row, section->isFrozen (paramID));
}

//==============================================================================
void PresetsFreezerComponent::resized()
{
    // "Close" only makes sense inside a tool window.
    if (! closeButton.isVisible() && findParentComponentOfClass<NonModalTopWindow>() != nullptr)
        closeButton.setVisible (true);

    // With any other look-and-feel the children keep the bounds they have.
    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
        lf->layoutPresetsFreezerComponent (*this, label, listBox, saveAsDefaultButton, recallDefaultButton,
                                           clearAllButton, closeButton);
}

void PresetsFreezerComponent::paint (juce::Graphics& g)
{
    const auto list = listBox.getBounds();
    // The list box's bounds grown 5 px to the left and 1 px above and below, right edge unchanged:
    // a list at (10, 20, 100, 50) gives (5, 19, 105, 52).
    const auto area = juce::Rectangle<int> (list.getX() - 5, list.getY() - 1, list.getWidth() + 5, list.getHeight() + 2).toFloat();
    const auto base = findColour (VantelColourIds::presetPanelBackgroundColourId);

    // Fill a little darker than the panel background, then an outline darker still.
    g.setColour (base.darker (0.04f));
    g.fillRoundedRectangle (area, 2.0f);

    g.setColour (base.darker (0.08f));

    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
        lf->drawInsetRoundedRectangle (g, area, 2.0f);
    else
        g.drawRoundedRectangle (area, 2.0f, 1.0f);
}

} // namespace vantel
