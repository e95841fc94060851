/*
 * Declares the preset section that records which parameters are frozen. Plain change notices go
 * out through its base classes. Each change of a frozen state goes, with the parameter ID, through
 * its own listener list.
 */
#pragma once

#include "PresetStateManager.h"

#include <juce_events/juce_events.h>

namespace vantel
{

class PluginProcessor;

/** The "frozenParams" section: which parameters keep their value when a preset is loaded. */
class FrozenPresetStateManager : public PresetStateManager,
                                 public juce::ChangeBroadcaster
{
public:
    // Receives each real change of one parameter's frozen state, the newest listener first.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void paramFrozenStateChanged (FrozenPresetStateManager* section,
                                              const juce::String& paramID, bool frozen) = 0;
    };

    FrozenPresetStateManager (PluginProcessor& processorToUse, const juce::String& sectionName);

    bool isFrozen (const juce::String& paramID) const;
    void setFrozen (const juce::String& paramID, bool shouldBeFrozen);
    void unfreezeAll();
    void setFrozenStates (const juce::StringPairArray& states);

    // These overloads take a frozen-state listener; the using declarations keep the base class's
    // addListener and removeListener reachable beside them.
    void addListener (Listener* l)                              { frozenListeners.add (l); }
    void removeListener (Listener* l)                           { frozenListeners.remove (l); }
    using PresetStateManager::addListener;
    using PresetStateManager::removeListener;

    void writeState (juce::XmlElement& element) override;
    void readState (const juce::XmlElement& element) override;

private:
    // Holds only the IDs set since construction.
    juce::HashMap<juce::String, bool> frozenStates;
    juce::ListenerList<Listener> frozenListeners;
    // A reference, so the processor must outlive this section.
    PluginProcessor& processor;
};

} // namespace vantel
