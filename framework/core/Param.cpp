#include "Param.h"

namespace vantel
{

Param::Param (const juce::String& paramID, const juce::String& paramName, int paramType,
              double defaultVal, double minimumVal, double maximumVal, double stepVal,
              const juce::String& unitLabel)
    : value (defaultVal),
      id (paramID), name (paramName), unit (unitLabel),
      minimum (minimumVal), maximum (maximumVal), step (stepVal),
      range (maximumVal - minimumVal),
      defaultValue (defaultVal),
      type (paramType)
{
}

Param::~Param() = default;

void Param::setValue (double newValue, int source, juce::UndoManager* undoManager)
{
    if (locked)
        return;

    const auto clamped = newValue < minimum && newValue < maximum ? juce::jmin (minimum, maximum)
                       : newValue > minimum && newValue > maximum ? juce::jmax (minimum, maximum)
                       : newValue;

    const auto old = value.load();

    if (! (std::abs (old - clamped) > step * 0.25))
        return;

    const bool undoable = source != paramSourceHost && source != paramSourceMidi
                       && source != paramSourceUndo && source != paramSourceLoad;

    if (undoable && undoManager != nullptr)
    {
        setValue (newValue, source, nullptr);
        undoManager->perform (new ModifyParamAction (*this, newValue, old));
        return;
    }

    value.exchange (clamped);
    notifyListeners (clamped, source);
}

void Param::notifyListeners (double plainValue, int source)
{
    const auto normalised = toNormalised (plainValue);
    listeners.call ([&] (Listener& l) { l.paramChanged (this, plainValue, normalised, source); });
}

void Param::setFromHost (double normalisedValue, int source, juce::UndoManager* undoManager)
{
    if (source == paramSourceGesture && ! meta)
        return;

    setValue (fromNormalised (normalisedValue), source, undoManager);
}

void Param::setMidiValue (int controllerValue, int source)
{
    if (source == paramSourceGesture && ! meta)
        return;

    setValue (fromNormalised (controllerValue / 127.0), source, nullptr);
}

void Param::setSkewForCentre (double centreValue)
{
    if (maximum > minimum)
        skew = std::log (0.5) / std::log ((centreValue - minimum) / range);
}

void Param::setValueText (int valueToName, const juce::String& text)
{
    valueTexts.set (valueToName, text);
}

juce::String Param::getValueText (int valueToName) const
{
    return valueTexts[valueToName];
}

void Param::setFrozen (bool shouldBeFrozen)
{
    if (! freezable || frozen == shouldBeFrozen)
        return;

    frozen = shouldBeFrozen;
    listeners.call ([&] (Listener& l) { l.paramFrozenChanged (this, shouldBeFrozen); });
}

void Param::addListener (Listener* listener)
{
    if (listener == nullptr)
        return;

    listeners.add (listener);

    const auto v = value.load();
    listener->paramChanged (this, v, toNormalised (v), paramSourceLoad);
}

void Param::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

//==============================================================================
bool Param::ModifyParamAction::perform()
{
    param.setValue (newValue, paramSourceUndo, nullptr);
    return true;
}

bool Param::ModifyParamAction::undo()
{
    param.setValue (oldValue, paramSourceUndo, nullptr);
    return true;
}

juce::UndoableAction* Param::ModifyParamAction::createCoalescedAction (juce::UndoableAction* nextAction)
{
    if (auto* next = dynamic_cast<ModifyParamAction*> (nextAction))
        if (&next->param == &param)
            return new ModifyParamAction (param, next->newValue, oldValue);

    return nullptr;
}

//==============================================================================
juce::String formatWithDecimals (double value, int numberOfDecimals)
{
    auto text = juce::String (value, numberOfDecimals);

    if (numberOfDecimals <= 0)
        return text;

    if (! text.containsChar ('.'))
        text << '.';

    const auto decimals = text.length() - 1 - text.lastIndexOfChar ('.');

    for (int i = decimals; i < numberOfDecimals; ++i)
        text << '0';

    return text;
}

} // namespace vantel
