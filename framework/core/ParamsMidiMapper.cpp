#include "ParamsMidiMapper.h"

#include "PluginProcessor.h"
#include "SafeText.h"

namespace vantel
{

ParamsMidiMapper::ParamsMidiMapper (PluginProcessor& owner, const juce::String& sectionName)
    : PresetStateManager (sectionName, {}), processor (owner)
{
}

ParamsMidiMapper::~ParamsMidiMapper()
{
    // The audio thread has stopped by now: nothing reads the tables any more.
    delete table.exchange (nullptr);
    retiredTables.clear();
}

//==============================================================================
void ParamsMidiMapper::mapParam (int controller, const juce::String& paramID)
{
    {
        const juce::ScopedLock sl (mapLock);
        const auto old = controllerByParam.contains (paramID) ? controllerByParam[paramID] : -1;

        if (controller == old)
            return;

        if (old != -1 && paramsByController.contains (old))
        {
            auto ids = paramsByController[old];
            ids.removeString (paramID, false);
            paramsByController.set (old, ids);
        }

        auto ids = paramsByController[controller];
        ids.addIfNotAlreadyThere (paramID, false);
        paramsByController.set (controller, ids);

        controllerByParam.set (paramID, controller);
        publishTable();
    }

    notifyMappingChanged (paramID, controller);
}

void ParamsMidiMapper::unmapParam (const juce::String& paramID)
{
    {
        const juce::ScopedLock sl (mapLock);

        if (! controllerByParam.contains (paramID))
            return;

        const auto controller = controllerByParam[paramID];

        if (controller == -1)
            return;

        if (paramsByController.contains (controller))
        {
            auto ids = paramsByController[controller];
            ids.removeString (paramID, false);
            paramsByController.set (controller, ids);
        }

        controllerByParam.remove (paramID);
        publishTable();
    }

    notifyMappingChanged (paramID, -1);
}

int ParamsMidiMapper::getCCForParam (const juce::String& paramID) const
{
    const juce::ScopedLock sl (mapLock);
    return controllerByParam.contains (paramID) ? controllerByParam[paramID] : -1;
}

juce::StringArray ParamsMidiMapper::getParamsForCC (int controller) const
{
    const juce::ScopedLock sl (mapLock);
    return paramsByController[controller];
}

void ParamsMidiMapper::notifyMappingChanged (const juce::String& paramID, int controller)
{
    listeners.call ([&] (Listener& l) { l.midiMappingChanged (this, paramID, controller); });
    notifyStateChanged();
}

//==============================================================================
void ParamsMidiMapper::handleControllerValue (int controller, int value) noexcept
{
    if (controller < 0 || controller >= numControllers)
        return;

    // The count tells the message thread that a table may still be in use here.
    activeReaders.fetch_add (1);

    if (const auto* t = table.load())
        for (auto i = t->first[(size_t) controller]; i < t->first[(size_t) controller + 1]; ++i)
            t->params[(size_t) i]->setMidiValue (value, paramSourceMidi);

    activeReaders.fetch_sub (1);
}

void ParamsMidiMapper::publishTable()
{
    auto next = std::make_unique<ControllerTable>();

    for (int c = 0; c < numControllers; ++c)
    {
        next->first[(size_t) c] = (int) next->params.size();

        // Controllers outside 0..127 never match a message; IDs without a parameter are skipped.
        for (auto& id : paramsByController[c])
            if (auto* p = processor.getParamById (id))
                next->params.push_back (p);
    }

    next->first[(size_t) numControllers] = (int) next->params.size();

    if (auto* old = table.exchange (next.release()))
        retiredTables.emplace_back (old);

    reclaimRetiredTables();
}

void ParamsMidiMapper::reclaimRetiredTables()
{
    // A reader that starts after the exchange above sees the new table, so once no reader is
    // active none of the retired tables can be in use. Otherwise they wait for the next change.
    if (activeReaders.load() == 0)
        retiredTables.clear();
}

//==============================================================================
void ParamsMidiMapper::addListener (Listener* listener)
{
    listeners.add (listener);
}

void ParamsMidiMapper::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

//==============================================================================
void ParamsMidiMapper::writeState (juce::XmlElement& element)
{
    const auto ids = processor.getProcessorParamIDs();

    for (int i = ids.size(); --i >= 0;)
    {
        const auto controller = getCCForParam (ids[i]);

        if (controller != -1)
            element.setAttribute (ids[i], controller);
    }
}

void ParamsMidiMapper::readState (const juce::XmlElement& element)
{
    for (auto& id : processor.getProcessorParamIDs())
    {
        // A value that is no controller number (damaged, or from elsewhere) counts as absent: it
        // could only ever map the parameter to a controller no message reaches.
        const auto controller = element.hasAttribute (id)
                                  ? SafeText::toIntegerInRange (element.getStringAttribute (id), 0, numControllers - 1, -1)
                                  : -1;

        if (controller != -1)
            mapParam (controller, id);
        else
            unmapParam (id);
    }
}

} // namespace vantel
