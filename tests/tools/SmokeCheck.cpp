// Loads an installed VST3 bundle through JUCE's hosting, lists its parameters and processes a
// block of audio: the quick check that the installed module works in a host.
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char** argv)
{
    // Exit codes: 2 for a usage error, 1 when no plug-in is found, it fails to load or it gives
    // non-finite output, and 0 only after one block has been processed cleanly.
    if (argc < 2)
    {
        std::cerr << "usage: movra_smoke_check <path to Movra.vst3>\n";
        return 2;
    }

    // The initialiser keeps JUCE's GUI subsystems alive for all of main. The plug-in is declared
    // after it, so it is destroyed first, while those subsystems still exist.
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, argv[1]);

    if (types.isEmpty())
    {
        std::cerr << "no plug-in found in " << argv[1] << "\n";
        return 1;
    }

    juce::String error;
    // Only the first description found in the file is instantiated, at the same 48 kHz and
    // 512-sample block that prepareToPlay uses below.
    auto plugin = format.createInstanceFromDescription (*types[0], 48000.0, 512, error);

    if (plugin == nullptr)
    {
        std::cerr << "could not load: " << error << "\n";
        return 1;
    }

    plugin->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    // Both channels get the same sine at half level. The check afterwards looks only for NaN or
    // infinite samples, not for level or silence.
    for (int i = 0; i < 512; ++i)
        for (int c = 0; c < 2; ++c)
            buffer.setSample (c, i, 0.5f * std::sin ((float) i * 0.05f));

    plugin->processBlock (buffer, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
            {
                std::cerr << "non-finite output\n";
                return 1;
            }

    std::cout << plugin->getName() << " " << types[0]->version << " (VST3) OK: "
              << plugin->getParameters().size() << " host parameters, one block processed\n";
    return 0;
}
