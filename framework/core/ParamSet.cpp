#include "ParamSet.h"

namespace vantel
{

ParamSet::ParamSet (const juce::String& sectionName)
    : PresetStateManager (sectionName, {})
{
}

ParamSet::~ParamSet()
{
    for (int i = params.size(); --i >= 0;)
    {
        params[i]->removeListener (this);
        delete params[i];
    }
}

void ParamSet::addParam (Param* param)
{
    if (param == nullptr || params.contains (param))
        return;

    ids.add (param->getID());
    params.add (param);
    param->addListener (this);
}

Param* ParamSet::getParam (const juce::String& paramID) const
{
    for (auto* p : params)
        if (p->getID() == paramID)
            return p;

    return nullptr;
}

int ParamSet::indexOf (const Param* param) const
{
    return params.indexOf (const_cast<Param*> (param));
}

void ParamSet::applyDefaultsFromXml (const juce::XmlElement& sectionElement)
{
    for (auto* p : params)
    {
        if (! p->savedInPresets)
            continue;

        const auto d = sectionElement.getDoubleAttribute (p->getID(), p->getDefault());
        p->setDefault ((double) (float) d);
    }
}

void ParamSet::writeState (juce::XmlElement& element)
{
    for (auto* p : params)
        if (p->savedInPresets)
            element.setAttribute (p->getID(), p->getValue());
}

void ParamSet::readState (const juce::XmlElement& element)
{
    // Meta parameters first, so the values of the others win over whatever their change moved.
    for (auto* p : params)
    {
        if (! p->savedInPresets || p->frozen || ! p->meta)
            continue;

        const auto x = element.getDoubleAttribute (p->getID(), -999.0);
        p->setValue ((double) (float) x, paramSourceLoad, nullptr);
    }

    for (auto* p : params)
    {
        if (! p->savedInPresets || p->frozen || p->meta)
            continue;

        const auto x = element.getDoubleAttribute (p->getID(), p->getDefault());
        p->setValue ((double) (float) x, paramSourceLoad, nullptr);
    }
}

} // namespace vantel
