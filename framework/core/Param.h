#pragma once

#include "ConcurrentListenerList.h"
#include "ParamSource.h"

#include <juce_data_structures/juce_data_structures.h>
#include <atomic>

namespace vantel
{

class ParamSet;

/** One parameter of a product: its range, flags, current value and listeners.

    The value is read and written atomically, so the audio thread, the host's automation thread
    and the message thread may all change it; listeners are told on the thread that made the
    change. Listener registration belongs to the message thread.
*/
class Param
{
public:
    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void paramChanged (Param* param, double value, double normalisedValue, int source) = 0;
        virtual void paramLockedChanged (Param*, bool /*locked*/) {}
        virtual void paramFrozenChanged (Param*, bool /*frozen*/) {}
    };

    //==============================================================================
    /** The undoable change of one parameter's value. */
    class ModifyParamAction : public juce::UndoableAction
    {
    public:
        ModifyParamAction (Param& p, double newValueToUse, double oldValueToUse)
            : param (p), newValue (newValueToUse), oldValue (oldValueToUse) {}

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override                   { return 10; }
        juce::UndoableAction* createCoalescedAction (juce::UndoableAction* nextAction) override;

        Param& param;
        const double newValue, oldValue;
    };

    //==============================================================================
    virtual ~Param();

    /** The one path by which a value changes: clamps, drops changes of a quarter step or less,
        optionally wraps the change in an undoable action, then notifies the listeners. */
    void setValue (double newValue, int source, juce::UndoManager* undoManager);

    /** A normalised value from the host; with source 1 only a meta parameter accepts it. */
    void setFromHost (double normalisedValue, int source, juce::UndoManager* undoManager);

    /** A MIDI controller value 0..127; with source 1 only a meta parameter accepts it. */
    virtual void setMidiValue (int controllerValue, int source);

    virtual double toNormalised (double plainValue) const = 0;
    virtual double fromNormalised (double normalisedValue) const = 0;
    virtual juce::String getText (float value, int maximumLength) const = 0;

    double getValue() const noexcept                    { return value.load(); }
    double getNormalisedValue() const                   { return toNormalised (getValue()); }

    void setSkewForCentre (double centreValue);
    double getSkew() const noexcept                     { return skew; }

    void setValueText (int valueToName, const juce::String& text);
    juce::String getValueText (int valueToName) const;
    bool hasValueTexts() const noexcept                 { return valueTexts.size() > 0; }

    void setFrozen (bool shouldBeFrozen);

    /** Adds the listener (once) and sends it the current value at once, with source 4. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    const juce::String& getID() const noexcept          { return id; }
    const juce::String& getName() const noexcept        { return name; }
    const juce::String& getUnit() const noexcept        { return unit; }
    double getMinimum() const noexcept                  { return minimum; }
    double getMaximum() const noexcept                  { return maximum; }
    double getStep() const noexcept                     { return step; }
    double getRange() const noexcept                    { return range; }
    double getDefault() const noexcept                  { return defaultValue; }
    void setDefault (double newDefault) noexcept        { defaultValue = newDefault; }
    int getType() const noexcept                        { return type; }

    //==============================================================================
    // Flags, set directly by the code that builds a parameter.
    bool automatable = true;
    bool savedInPresets = true;
    bool midiLearnable = true;
    bool meta = false;
    bool locked = false;
    bool freezable = true;
    bool frozen = false;

protected:
    Param (const juce::String& paramID, const juce::String& paramName, int paramType,
           double defaultVal, double minimumVal, double maximumVal, double stepVal,
           const juce::String& unitLabel);

    std::atomic<double> value;
    ConcurrentListenerList<Listener> listeners;

    // The flags above sit here in the declaration order.

    double skew = 1.0;
    const juce::String id, name, unit;
    const double minimum, maximum, step, range;
    double defaultValue;
    const int type;
    juce::HashMap<int, juce::String> valueTexts;

private:
    void notifyListeners (double plainValue, int source);

    JUCE_DECLARE_NON_COPYABLE (Param)
};

/** The number as text with exactly that many digits after the decimal point. */
juce::String formatWithDecimals (double value, int numberOfDecimals);

} // namespace vantel
