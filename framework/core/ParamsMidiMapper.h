#pragma once

#include "ConcurrentListenerList.h"
#include "PresetStateManager.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace vantel
{

class Param;
class PluginProcessor;

/** Which MIDI continuous controller drives which parameter, saved as the "MIDImapping" section.

    Several parameters may follow one controller, each parameter follows at most one. The maps
    change on the message thread, and on a host's thread that restores a state: they are changed
    and read under a lock, and listeners are told outside it. After every change the mapper
    publishes an immutable table from controller number to parameters, which
    handleControllerValue() reads on the audio thread without locks or allocation. Replaced
    tables are freed by a later change once no reader can still see them.
*/
class ParamsMidiMapper : public PresetStateManager
{
public:
    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** controller is -1 when the parameter was unmapped. */
        virtual void midiMappingChanged (ParamsMidiMapper* mapper, const juce::String& paramID, int controller) = 0;
    };

    //==============================================================================
    ParamsMidiMapper (PluginProcessor& owner, const juce::String& sectionName);
    ~ParamsMidiMapper() override;

    /** Maps the parameter to the controller, removing its previous mapping. */
    void mapParam (int controller, const juce::String& paramID);

    /** Removes the parameter's mapping, if any. */
    void unmapParam (const juce::String& paramID);

    /** The controller the parameter follows, or -1. */
    int getCCForParam (const juce::String& paramID) const;

    /** The IDs mapped to the controller, in the order in which they were mapped. */
    juce::StringArray getParamsForCC (int controller) const;

    /** Moves every parameter mapped to the controller to the value (0..127), in mapping order.
        Safe on the audio thread: reads the published table only. */
    void handleControllerValue (int controller, int value) noexcept;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    using PresetStateManager::addListener;
    using PresetStateManager::removeListener;

    void writeState (juce::XmlElement& element) override;

    /** Maps each parameter whose attribute holds a controller number (0 to 127) and unmaps every
        other one: no attribute, -1, or text that is no controller number. */
    void readState (const juce::XmlElement& element) override;

    static constexpr int numControllers = 128;

private:
    //==============================================================================
    /** The parameters of controller c are params[first[c] .. first[c + 1]). Never changed once
        published. */
    struct ControllerTable
    {
        std::array<int, numControllers + 1> first {};
        std::vector<Param*> params;
    };

    void publishTable();
    void reclaimRetiredTables();
    void notifyMappingChanged (const juce::String& paramID, int controller);

    PluginProcessor& processor;
    ConcurrentListenerList<Listener> listeners;
    juce::CriticalSection mapLock;
    juce::HashMap<juce::String, int> controllerByParam;
    juce::HashMap<int, juce::StringArray> paramsByController;

    std::atomic<ControllerTable*> table { nullptr };
    std::atomic<int> activeReaders { 0 };
    std::vector<std::unique_ptr<ControllerTable>> retiredTables;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ParamsMidiMapper)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamsMidiMapper)
};

} // namespace vantel
