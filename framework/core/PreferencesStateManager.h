#pragma once

#include "PreferencePairs.h"
#include "PresetStateManager.h"

namespace vantel
{

/** The "instancePrefs" section: per-instance preference pairs (keys ignore case). */
class PreferencesStateManager : public PresetStateManager
{
public:
    explicit PreferencesStateManager (const juce::String& sectionName);

    void writeState (juce::XmlElement& element) override;
    void readState (const juce::XmlElement& element) override;

    PreferencePairs& getValues() noexcept                       { return values; }

private:
    /** An element of that tag whose attributes are the pairs, read from their text; null when a
        key is not a name the reader reads whole. */
    std::unique_ptr<juce::XmlElement> readElementWithPairs (const juce::String& tagName) const;

    PreferencePairs values;
};

} // namespace vantel
