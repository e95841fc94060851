#pragma once

#include "framework/core/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace movra_fuzz
{

/** Points HOME and the XDG folders at a private temporary folder and starts JUCE, once. */
void initialiseOnce();

/** A processor made by the plug-in factory, as a host gets it. */
std::unique_ptr<vantel::PluginProcessor> createProcessor();

/** Fails loudly (the fuzzer then keeps the input) when a parameter is outside its range. */
void checkParamsInRange (vantel::PluginProcessor& processor);

/** The processor's state block as text, for before/after comparisons. */
juce::String stateText (vantel::PluginProcessor& processor);

/** The bytes as text, converted as the program converts what it reads. */
juce::String textFrom (const void* data, size_t size);

/** Writes a parsed element as the program's writers do, on one line (states, clipboard texts,
    preference values) and on several (preset and preferences files), and reads each text back
    through the framework's parser: the same elements, attributes and text (leaving out white
    space, which the writer adds and the reader drops) must come back. Fails loudly otherwise. */
void checkWrittenAndReadBack (const juce::XmlElement& element);

[[noreturn]] void fail (const char* what);

} // namespace movra_fuzz
