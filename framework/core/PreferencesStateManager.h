#pragma once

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

    juce::StringPairArray& getValues() noexcept                 { return values; }

private:
    juce::StringPairArray values { true };
};

} // namespace vantel
