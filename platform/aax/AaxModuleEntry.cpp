#include "MovraAaxModule.h"

#include "plugin/PluginFactory.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#define MOVRA_EXPORT extern "C" __attribute__ ((visibility ("default")))

namespace
{
    std::atomic<int> liveInstances { 0 };
    std::atomic<int> startupCount { 0 };

    constexpr uint64_t stubSdkVersion = 0x0002000700000000ull;
    constexpr MovraAcfResult acfOk = 0;
    constexpr MovraAcfResult acfUnsupported = -20001;

    int copyText (const juce::String& text, char* destination, int capacity)
    {
        const auto bytes = (int) text.getNumBytesAsUTF8();

        if (destination != nullptr && capacity > 0)
            text.copyToUTF8 (destination, (size_t) capacity);

        return bytes;
    }

    juce::AudioChannelSet setForChannels (int n)
    {
        return n == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    }
}

struct MovraAaxInstance
{
    MovraAaxInstance()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
        processor.reset (createPluginFilter());
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    std::unique_ptr<juce::AudioProcessor> processor;
    juce::MidiBuffer midi;
};

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

MOVRA_EXPORT MovraAcfResult ACFStartup (void*)
{
    if (startupCount++ == 0)
        juce::initialiseJuce_GUI();

    return acfOk;
}

MOVRA_EXPORT MovraAcfResult ACFShutdown (void*)
{
    if (--startupCount == 0)
        juce::shutdownJuce_GUI();

    return acfOk;
}

MOVRA_EXPORT MovraAcfResult ACFGetSDKVersion (uint64_t* outVersion)
{
    if (outVersion != nullptr)
        *outVersion = stubSdkVersion;

    return acfOk;
}

// Without an AAX host there is no description to register nor a class factory to hand out.
MOVRA_EXPORT MovraAcfResult ACFRegisterPlugin (void*, void** outPluginDefinition)
{
    if (outPluginDefinition != nullptr)
        *outPluginDefinition = nullptr;

    return acfUnsupported;
}

MOVRA_EXPORT MovraAcfResult ACFRegisterComponent (void*, uint32_t, void** outComponentDefinition)
{
    if (outComponentDefinition != nullptr)
        *outComponentDefinition = nullptr;

    return acfUnsupported;
}

MOVRA_EXPORT MovraAcfResult ACFGetClassFactory (void*, const void*, const void*, void** outFactory)
{
    if (outFactory != nullptr)
        *outFactory = nullptr;

    return acfUnsupported;
}

MOVRA_EXPORT MovraAcfResult ACFCanUnloadNow (void*)
{
    return liveInstances.load() == 0 ? acfOk : 1;
}

//==============================================================================
MOVRA_EXPORT MovraAaxInstance* movra_aax_create (void)
{
    ++liveInstances;
    return new MovraAaxInstance();
}

MOVRA_EXPORT void movra_aax_destroy (MovraAaxInstance* instance)
{
    if (instance == nullptr)
        return;

    delete instance;
    --liveInstances;
}

MOVRA_EXPORT void movra_aax_prepare (MovraAaxInstance* instance, double sampleRate, int maximumBlockSize, int numChannels)
{
    if (instance == nullptr)
        return;

    auto& p = *instance->processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (setForChannels (numChannels));
    layout.outputBuses.add (setForChannels (numChannels));
    p.setBusesLayout (layout);
    p.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    p.prepareToPlay (sampleRate, maximumBlockSize);
}

MOVRA_EXPORT void movra_aax_process (MovraAaxInstance* instance, float* const* channels, int numChannels, int numSamples)
{
    if (instance == nullptr || channels == nullptr)
        return;

    juce::AudioBuffer<float> buffer (channels, numChannels, numSamples);
    instance->midi.clear();
    instance->processor->processBlock (buffer, instance->midi);
}

MOVRA_EXPORT int movra_aax_get_state (MovraAaxInstance* instance, void* destination, int capacity)
{
    if (instance == nullptr)
        return 0;

    juce::MemoryBlock block;
    instance->processor->getStateInformation (block);

    if (destination != nullptr && capacity > 0)
        std::memcpy (destination, block.getData(), juce::jmin ((size_t) capacity, block.getSize()));

    return (int) block.getSize();
}

MOVRA_EXPORT void movra_aax_set_state (MovraAaxInstance* instance, const void* data, int size)
{
    if (instance != nullptr)
        instance->processor->setStateInformation (data, size);
}

MOVRA_EXPORT int movra_aax_get_wrapper_type_name (MovraAaxInstance* instance, char* destination, int capacity)
{
    if (instance == nullptr)
        return 0;

    return copyText (juce::AudioProcessor::getWrapperTypeDescription (instance->processor->wrapperType), destination, capacity);
}

MOVRA_EXPORT int movra_aax_get_version_text (MovraAaxInstance* instance, char* destination, int capacity)
{
    if (instance == nullptr)
        return 0;

    return copyText (getPluginVersionText (*instance->processor), destination, capacity);
}

MOVRA_EXPORT int movra_aax_get_num_parameters (MovraAaxInstance* instance)
{
    return instance != nullptr ? instance->processor->getNumParameters() : 0;
}

MOVRA_EXPORT float movra_aax_get_parameter (MovraAaxInstance* instance, int index)
{
    return instance != nullptr ? instance->processor->getParameter (index) : 0.0f;
}

MOVRA_EXPORT void movra_aax_set_parameter (MovraAaxInstance* instance, int index, float normalisedValue)
{
    if (instance != nullptr)
        instance->processor->setParameter (index, normalisedValue);
}

MOVRA_EXPORT float movra_aax_get_parameter_default (MovraAaxInstance* instance, int index)
{
    return instance != nullptr ? instance->processor->getParameterDefaultValue (index) : 0.0f;
}

MOVRA_EXPORT int32_t movra_aax_get_plugin_id (MovraAaxInstance* instance, int numInputChannels, int numOutputChannels, int forAudioSuite)
{
    if (instance == nullptr)
        return 0;

    return instance->processor->getAAXPluginIDForMainBusConfig (setForChannels (numInputChannels),
                                                                 setForChannels (numOutputChannels),
                                                                 forAudioSuite != 0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
