#include "PreferencesStateManager.h"

#include <unordered_map>

namespace vantel
{

namespace
{
    // A key as the pairs compare keys: two keys are the same when their letters are, each taken
    // in upper case (what juce::String::equalsIgnoreCase does).
    juce::String keyWithoutCase (const juce::String& key)
    {
        return key.toUpperCase();
    }
}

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
    // A state may hold tens of thousands of attributes, and both juce::StringPairArray::set (which
    // searches the keys one by one) and XmlElement::getAttributeName (which walks the attributes
    // from the first) take time in proportion to their number: reading each attribute through
    // them took many seconds (minutes for a hundred thousand). The pairs' own arrays are filled
    // through an index of their keys instead, and the attributes taken off the front of a copy.
    // The arrays belong to the pairs, which this object owns; the pairs have no way to add to them
    // that does not search.
    auto& keys = const_cast<juce::StringArray&> (values.getAllKeys());
    auto& pairValues = const_cast<juce::StringArray&> (values.getAllValues());

    std::unordered_map<juce::String, int> indexOfKey;

    for (int i = 0; i < keys.size(); ++i)
        indexOfKey.emplace (keyWithoutCase (keys[i]), i);

    juce::XmlElement remaining (element);

    for (auto numAttributes = element.getNumAttributes(); numAttributes > 0; --numAttributes)
    {
        const auto name = remaining.getAttributeName (0);
        const auto value = remaining.getAttributeValue (0);
        const auto [entry, isNew] = indexOfKey.emplace (keyWithoutCase (name), keys.size());

        if (isNew)
        {
            keys.add (name);
            pairValues.add (value);
        }
        else
        {
            pairValues.set (entry->second, value);
        }

        remaining.removeAttribute (name);
    }
}

} // namespace vantel
