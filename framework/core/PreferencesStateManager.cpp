#include "PreferencesStateManager.h"

namespace vantel
{

PreferencesStateManager::PreferencesStateManager (const juce::String& sectionName)
    : PresetStateManager (sectionName, {})
{
}

void PreferencesStateManager::writeState (juce::XmlElement& element)
{
    for (int i = 0; i < values.size(); ++i)
        element.setAttribute (values.getAllKeys()[i], values.getAllValues()[i]);
}

void PreferencesStateManager::readState (const juce::XmlElement& element)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
        values.set (element.getAttributeName (i), element.getAttributeValue (i));
}

} // namespace vantel
