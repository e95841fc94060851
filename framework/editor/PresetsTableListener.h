#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

class PresetsTable;

/** What a presets table reports: clicks, selection, renames and the pointer over its rows.
    The file is the full path of the row's preset. */
class PresetsTableListener
{
public:
    virtual ~PresetsTableListener() = default;

    virtual void presetDoubleClicked (const juce::MouseEvent&, PresetsTable*, const juce::File&)   {}
    virtual void presetClicked (const juce::MouseEvent&, PresetsTable*, const juce::File&)         {}
    virtual void presetReturnKeyPressed (PresetsTable*, const juce::File&)                         {}
    virtual void presetSelected (PresetsTable*, const juce::File&)                                 {}
    virtual void presetRenamed (PresetsTable*, const juce::File&, const juce::String& /*newName*/) {}
    virtual void presetMouseEnter (PresetsTable*, const juce::File&)                               {}
    virtual void presetMouseExit (PresetsTable*, const juce::File&)                                {}
};

} // namespace vantel
