#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

namespace vantel
{

/** Text pairs in the order their keys were first set, whose keys ignore case: setting a key that
    is there in other letters gives it the value and keeps its first spelling, a new key goes last
    (as juce::StringPairArray does when it ignores case). An index of the keys makes setting and
    reading a pair take the same time however many there are. */
class PreferencePairs
{
public:
    void set (const juce::String& key, const juce::String& value);

    /** The value of a key, or an empty text when there is none. */
    juce::String operator[] (const juce::String& key) const;

    int size() const noexcept                           { return keys.size(); }
    const juce::StringArray& getAllKeys() const noexcept    { return keys; }
    const juce::StringArray& getAllValues() const noexcept  { return values; }

private:
    // Two keys are the same when their letters are, each taken in upper case (what
    // juce::String::equalsIgnoreCase does).
    static juce::String withoutCase (const juce::String& key)   { return key.toUpperCase(); }

    juce::StringArray keys, values;
    std::unordered_map<juce::String, int> indexOfKey;
};

} // namespace vantel
