// The built modules read the "MIDI Programs" folder when their first instance is created: with
// thousands of presets there, the host's thread must not be held for seconds, and the programs
// must keep the natural order of their paths.
#include "host/support/HostTestSupport.h"
#include "host/support/Vst3Module.h"
#include "support/ThreadTime.h"

#include <gtest/gtest.h>

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <dlfcn.h>

using namespace movra_test;

namespace
{
    juce::File programsFolder()
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Ondrel/Movra/presets/MIDI Programs");
    }

    /** "Program <n>.olpreset" for n from 0, each setting drive to n % 40 + 1: natural order is the
        order of n, which plain order is not ("Program 10" before "Program 2"). */
    void writePrograms (int count)
    {
        ASSERT_TRUE (programsFolder().createDirectory());

        for (int n = 0; n < count; ++n)
            ASSERT_TRUE (programsFolder().getChildFile ("Program " + juce::String (n) + ".olpreset")
                             .replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Movra company=\"Ondrel\" version=\"1.2.5\">"
                                               "<PARAMS drive=\"" + juce::String (n % 40 + 1) + "\"/></Movra>\n"));
    }

    /** The processor time the calling thread takes to create the module's first instance as a
        host does (the VST3 component and controller, connected; the VST2 effect from its entry
        point): the instance reads the programs. Negative when no instance was made. */
    double secondsToCreateFirstInstance (PluginFormat format)
    {
        if (format == PluginFormat::vst3)
        {
            const auto start = threadSeconds();
            Vst3Module module (builtModule (format));
            const auto seconds = threadSeconds() - start;
            return module.isLoaded() ? seconds : -1.0;
        }

        const auto start = threadSeconds();
        auto* handle = dlopen (MOVRA_VST2_BINARY, RTLD_NOW | RTLD_LOCAL);
        using EntryPoint = AEffect* (*) (audioMasterCallback);
        auto entry = handle != nullptr ? reinterpret_cast<EntryPoint> (dlsym (handle, "VSTPluginMain")) : nullptr;
        auto* effect = entry == nullptr ? nullptr : entry ([] (AEffect*, int opcode, int, t_fstPtrInt, void*, float) -> t_fstPtrInt
        {
            return opcode == audioMasterVersion ? kVstVersion : 0;
        });
        const auto seconds = threadSeconds() - start;

        if (effect != nullptr)
            effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);

        if (handle != nullptr)
            dlclose (handle);

        return effect != nullptr ? seconds : -1.0;
    }

    /** The peer of that creation, timed in the same run: the processor time the calling thread
        takes to read and parse every program plainly, twice (as the instance does: once for its
        presets and once for the programs). */
    double secondsToReadProgramsPlainly()
    {
        const auto start = threadSeconds();
        int parsed = 0;

        for (int pass = 0; pass < 2; ++pass)
            for (const auto& entry : juce::RangedDirectoryIterator (programsFolder(), false, "*.olpreset"))
                parsed += juce::parseXML (entry.getFile().loadFileAsString()) != nullptr ? 1 : 0;

        const auto seconds = threadSeconds() - start;
        return parsed > 0 ? seconds : -1.0;
    }
}

class MidiProgramsHost : public ::testing::TestWithParam<PluginFormat> {};

// 8,000 programs: the first instance is created within a second of the creating thread's
// processor time (each file's path was searched for among those before it: 11 s), and a program
// change picks its preset in natural order (the VST2 module's: JUCE's VST3 host sends none).
//
// In a virtual machine the thread's processor time also counts the time its processor was lent
// to other work, so a busy host stretches it as it stretches the clock (a quiet 0.35 s took 1.1 s
// in a loaded run). Where plainly reading the same files, timed just before and after, shows the
// machine that slowed, the second is stretched by as much: the bound is three such reads.
TEST_P (MidiProgramsHost, EightThousandProgramsAreReadWithinASecond)
{
    writePrograms (8000);
    ASSERT_FALSE (HasFatalFailure());

    const auto peerBefore = secondsToReadProgramsPlainly();
    const auto seconds = secondsToCreateFirstInstance (GetParam());
    const auto peer = juce::jmax (peerBefore, secondsToReadProgramsPlainly());
    RecordProperty ("processorSeconds", juce::String (seconds, 3).toStdString());
    RecordProperty ("peerProcessorSeconds", juce::String (peer, 3).toStdString());
    ASSERT_GT (peer, 0.0) << "the programs were not read plainly";
    EXPECT_GE (seconds, 0.0) << "no instance was made";
    EXPECT_LT (seconds, juce::jmax (1.0, 3.0 * peer));

    if (GetParam() != PluginFormat::vst2)
        return;

    auto instance = loadBuiltPlugin (GetParam(), 48000.0, 256);
    ASSERT_NE (instance, nullptr);

    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    const auto state = replaceInHostState (saved, "isMidiEnabled=\"0\" isMidiProgramChangeEnabled=\"0\"",
                                                  "isMidiEnabled=\"1\" isMidiProgramChangeEnabled=\"1\"");
    ASSERT_GT (state.getSize(), 0u);
    instance->setStateInformation (state.getData(), (int) state.getSize());

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::programChange (1, 127), 0);
    processOneBlock (*instance, buffer, midi);

    EXPECT_TRUE (waitUntil ([&] { return savedParamValue (*instance, "drive") == 127 % 40 + 1; }, 20000))
        << "drive " << savedParamValue (*instance, "drive");
}

INSTANTIATE_TEST_SUITE_P (Formats, MidiProgramsHost, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return std::string (formatName (info.param)); });
