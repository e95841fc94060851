#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantel
{

/** The base of a product's editor. Framework components size themselves relative to the nearest
    enclosing PluginEditor.
*/
class PluginEditor : public juce::AudioProcessorEditor
{
public:
    using juce::AudioProcessorEditor::AudioProcessorEditor;
};

} // namespace vantel
