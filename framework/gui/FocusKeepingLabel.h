#pragma once

#include "framework/gui/FocusKeepingTextEditor.h"

namespace vantel
{

/** A label whose in-place editor is a FocusKeepingTextEditor, set up as a plain label sets up
    its own: the label's font and colours, with the "when editing" colours where given. */
class FocusKeepingLabel : public juce::Label
{
public:
    explicit FocusKeepingLabel (const juce::String& componentName = {}, const juce::String& labelText = {});

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusKeepingLabel)
};

} // namespace vantel
