#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "support/WaitUntil.h"

namespace movra_test
{

enum class PluginFormat { vst3, vst2 };

const char* formatName (PluginFormat format);

/** The built module of a format, as a host would be given it (the VST3 bundle folder). */
juce::File builtModule (PluginFormat format);

/** Creates an instance of the built module as a strict host finds it: the buses as the plug-in
    declares them by default, not prepared. Fails the test when it cannot. */
std::unique_ptr<juce::AudioPluginInstance> createBuiltPlugin (PluginFormat format,
                                                              double sampleRate = 48000.0,
                                                              int blockSize = 512);

/** Loads the built module through JUCE's own hosting, every bus enabled and prepared; fails the
    test when it cannot. */
std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (PluginFormat format,
                                                            double sampleRate = 48000.0,
                                                            int blockSize = 512);

/** The hosted parameter with that name, or null. */
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name);

/** The plug-in's own state block inside what the host stores (the wrappers add their headers). */
juce::MemoryBlock extractStateBlock (const juce::MemoryBlock& hostState);

/** The XML root of the plug-in's state block inside a host's stored state. */
std::unique_ptr<juce::XmlElement> parseHostState (const juce::MemoryBlock& hostState);

/** The XML root of the plug-in's own state block as the instance saves it now. */
std::unique_ptr<juce::XmlElement> pluginStateOf (juce::AudioPluginInstance& instance);

/** A parameter's value as the instance's saved state holds it, or -1. */
double savedParamValue (juce::AudioPluginInstance& instance, const char* paramID);

/** The host's stored state with one text of the plug-in's block replaced by another of the same
    length (so every length field of the wrappers' headers stays valid); empty when not found. */
juce::MemoryBlock replaceInHostState (const juce::MemoryBlock& hostState, const juce::String& from,
                                      const juce::String& to);

/** The plug-in's state block around an XML text, as the framework's wrapper writes it ("VC2!", its
    length, the text and a zero), without parsing the text (which may be made to break a parser). */
juce::MemoryBlock pluginBlockFromText (const juce::String& xmlText);

/** The state JUCE's VST3 host stores for a plug-in whose component holds this block: restoring it
    hands the block to the plug-in's setStateInformation. */
juce::MemoryBlock vst3HostStateFor (const juce::MemoryBlock& pluginBlock);

/** What the VST3 component itself saves (JUCE's host keeps it base64-encoded in an XML of its
    own around it). */
juce::MemoryBlock vst3ComponentStateOf (juce::AudioPluginInstance& instance);

/** The bypass flag of the VST2-compatible header that the VST3 component writes first ("VstW",
    its length, its version, the flag; big-endian), or -1 without one. */
int vst2HeaderBypassFlag (const juce::MemoryBlock& componentState);

/** Runs one block of the given length through the plug-in, input and output in buffer. */
void processOneBlock (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& buffer,
                      juce::MidiBuffer& midi);

/** Makes the allocation counter of this thread count only allocations made from the code of
    the loaded module at that path (JUCE's own hosting code allocates while it processes). */
void countOnlyAllocationsOfModule (const juce::File& moduleBinary);

/** Runs the message loop for a while: a turn for the loop between actions, never a wait before
    an assertion (wait for the condition with waitUntil, or for what was posted with
    waitForPostedMessages). */
void pumpMessages (int milliseconds = 50);

/** Pumps the run loop until a fresh read-back of the screen (grab) shows what the condition
    looks for, reading back every 40 ms at most: test programs beside this one share the X
    server. */
template <typename Grab, typename Condition>
bool waitForReadBack (Grab&& grab, Condition&& condition, int deadlineMs = 20000)
{
    juce::uint32 nextGrab = 0;

    return waitUntil ([&]
    {
        const auto now = juce::Time::getMillisecondCounter();

        if (now < nextGrab)
            return false;

        nextGrab = now + 40;
        const auto image = grab();
        return image.isValid() && condition (image);
    }, deadlineMs);
}

} // namespace movra_test
