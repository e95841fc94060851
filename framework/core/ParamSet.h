#pragma once

#include "Param.h"
#include "PresetStateManager.h"

namespace vantel
{

/** The ordered parameters of a processor, and the "PARAMS" section that saves their values.
    Owns the parameters; any parameter change is reported as a state change. */
class ParamSet : public PresetStateManager,
                 public Param::Listener
{
public:
    explicit ParamSet (const juce::String& sectionName);
    ~ParamSet() override;

    /** Takes ownership, appends and subscribes to the parameter. */
    void addParam (Param* param);

    Param* getParam (const juce::String& paramID) const;
    int indexOf (const Param* param) const;
    int size() const noexcept                                   { return params.size(); }
    Param* getParam (int index) const noexcept                  { return params[index]; }
    juce::String getID (int index) const                        { return ids[index]; }

    /** Makes each saved parameter's default the section's value for it (single precision). */
    void applyDefaultsFromXml (const juce::XmlElement& sectionElement);

    void writeState (juce::XmlElement& element) override;
    void readState (const juce::XmlElement& element) override;

    void paramChanged (Param*, double, double, int) override    { notifyStateChanged(); }

private:
    juce::StringArray ids;
    juce::Array<Param*> params;
};

} // namespace vantel
