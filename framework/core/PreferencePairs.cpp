/*
 * Keeps case-blind text pairs in first-set order: each upper-cased key maps to its slot in the
 * parallel key and value arrays.
 */
#include "PreferencePairs.h"

namespace vantel
{

void PreferencePairs::set (const juce::String& key, const juce::String& value)
{
    // emplace keeps an existing entry, so setting "Gain" then "GAIN" overwrites slot 0's value and
    // keeps the spelling "Gain".
    const auto [entry, isNew] = indexOfKey.emplace (withoutCase (key), keys.size());

    if (isNew)
    {
        keys.add (key);
        values.add (value);
    }
    else
    {
        values.set (entry->second, value);
    }
}

juce::String PreferencePairs::operator[] (const juce::String& key) const
{
    const auto found = indexOfKey.find (withoutCase (key));
    return found != indexOfKey.end() ? values[found->second] : juce::String();
}

} // namespace vantel
