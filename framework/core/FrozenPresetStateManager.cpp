/*
 * Keeps, per parameter ID, whether that parameter is frozen, and copies each change onto the
 * parameter itself. On each change it tells its frozen listeners first and its change listeners
 * after them. It stores the states as one attribute per processor parameter.
 */
#include "FrozenPresetStateManager.h"
#include "PluginProcessor.h"

namespace vantel
{

FrozenPresetStateManager::FrozenPresetStateManager (PluginProcessor& processorToUse, const juce::String& sectionName)
    : PresetStateManager (sectionName, {}), processor (processorToUse)
{
}

bool FrozenPresetStateManager::isFrozen (const juce::String& paramID) const
{
    // An ID that was never set counts as not frozen.
    return frozenStates.contains (paramID) && frozenStates[paramID];
}

void FrozenPresetStateManager::setFrozen (const juce::String& paramID, bool shouldBeFrozen)
{
    // Setting the state the ID already has does nothing, so listeners hear only real changes.
    if (isFrozen (paramID) == shouldBeFrozen)
        return;

    frozenStates.set (paramID, shouldBeFrozen);

    if (auto* p = processor.getParamById (paramID))
        p->setFrozen (shouldBeFrozen);

    // juce::ListenerList calls in adding order; the framework's lists call the newest first.
    for (int i = frozenListeners.size(); --i >= 0;)
        if (auto* l = frozenListeners.getListeners()[i])
            l->paramFrozenStateChanged (this, paramID, shouldBeFrozen);

    notifyStateChanged();
}

void FrozenPresetStateManager::unfreezeAll()
{
    for (auto& id : processor.getProcessorParamIDs())
        setFrozen (id, false);
}

void FrozenPresetStateManager::setFrozenStates (const juce::StringPairArray& states)
{
    // Only the text "1" freezes; any other value unfreezes.
    for (auto& key : states.getAllKeys())
        setFrozen (key, states[key] == "1");
}

void FrozenPresetStateManager::writeState (juce::XmlElement& element)
{
    for (auto& id : processor.getProcessorParamIDs())
        element.setAttribute (id, isFrozen (id) ? "1" : "0");
}

void FrozenPresetStateManager::readState (const juce::XmlElement& element)
{
    // An ID with no attribute keeps its current state.
    for (auto& id : processor.getProcessorParamIDs())
        setFrozen (id, element.getBoolAttribute (id, isFrozen (id)));

    // Change listeners hear from this once more, even when no state changed.
    notifyStateChanged();
}

} // namespace vantel
