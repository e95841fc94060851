/*
 * Binds a ButtonsDropDownList to one parameter in both directions. updateFromParam copies the
 * parameter value into the list without notification. A popup choice comes back through
 * buttonsDropDownListSelectionChanged and is written as one undoable gesture.
 */
#include "framework/gui/ButtonsDropDownListWidget.h"

#include "framework/core/PluginProcessor.h"

namespace vantel
{

ButtonsDropDownListWidget::ButtonsDropDownListWidget (PluginProcessor& p, const juce::String& paramID,
                                                      const juce::Array<juce::Button*>& items,
                                                      juce::Button* customFace, int columns)
    : PluginWidget (p, paramID),
      undoManager (&p.getUndoManager()),
      list (std::make_unique<ButtonsDropDownList> (items, customFace, juce::jmax (1, columns)))
{
    addAndMakeVisible (*list);
    // Listening to the list and all its children gives this widget the mouse events over it.
    list->addMouseListener (this, true);
    list->addListener (this);
    getParam()->addListener (this);
}

ButtonsDropDownListWidget::~ButtonsDropDownListWidget()
{
    getParam()->removeListener (this);
    list->removeListener (this);
    list->removeMouseListener (this);
}

void ButtonsDropDownListWidget::updateFromParam()
{
    // Without notifying: a refresh never writes back to the parameter or opens a gesture.
    list->setSelectedIndex ((int) getParam()->getValue(), false);
    repaint();
}

void ButtonsDropDownListWidget::buttonsDropDownListSelectionChanged (ButtonsDropDownList*, int index)
{
    // A new transaction makes each choice its own undo step, and the gesture brackets the single
    // value write.
    undoManager->beginNewTransaction();
    processor.beginParamChangeGesture (getParam());
    setParamValueFromGesture ((double) index, undoManager);
    processor.endParamChangeGesture (getParam());
}

void ButtonsDropDownListWidget::colourChanged()
{
    // Forwards the four TextButton colours to the list, whose colourChanged passes them on to the
    // face and the items.
    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                     juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        list->setColour (id, findColour (id));
}

void ButtonsDropDownListWidget::resized()
{
    list->setBounds (getLocalBounds());
}

} // namespace vantel
