#include "MidiTestProcessor.h"

#include "framework/core/PresetFolders.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <thread>

using namespace vantel;
using namespace vantel_test;

namespace
{
    juce::File programsFolder()
    {
        return getUserPresetsFolder ("Ondrel", "Movra").getChildFile ("MIDI Programs");
    }

    /** A preset of the test processor that sets "drive" to the value. */
    juce::File writePreset (const juce::File& file, int drive, const juce::String& rootTag = "Movra")
    {
        file.getParentDirectory().createDirectory();
        juce::XmlElement root (rootTag);
        root.setAttribute ("company", "Ondrel");
        root.setAttribute ("version", "1.2.5");
        auto* params = root.createNewChildElement ("PARAMS");

        for (auto* id : { "drive", "tone", "driveModDepth", "mix" })
            params->setAttribute (id, juce::String (juce::StringRef (id)) == "drive" ? drive : 0);

        EXPECT_TRUE (root.writeTo (file));
        return file;
    }

    juce::MidiMessage programChange (int channel, int program)
    {
        return juce::MidiMessage::programChange (channel, program);
    }

    /** Four programs in the "MIDI Programs" folder, written before any processor exists. */
    struct MidiProgramTest : ::testing::Test
    {
        MidiProgramTest()
        {
            for (int i = 0; i < 4; ++i)
                files.add (writePreset (programsFolder().getChildFile ("Program " + juce::String (i + 1) + ".olpreset"),
                                        10 * (i + 1)));

            processor = std::make_unique<MidiTestProcessor>();
            processor->initialise();
            processor->setMidiEnabled (true);
            processor->setMidiProgramChangeEnabled (true);
        }

        ~MidiProgramTest() override
        {
            processor.reset();
            programsFolder().deleteRecursively();
        }

        juce::Array<juce::File> files;
        std::unique_ptr<MidiTestProcessor> processor;
    };
}

TEST_F (MidiProgramTest, ProgramChangeLoadsThatPresetOnTheMessageThread)
{
    processor->setMidiChannel (3);
    processor->process ({ programChange (9, 2) });

    // The load waits for the message thread.
    EXPECT_EQ (processor->valueOf ("drive"), 0.0);
    ASSERT_TRUE (waitForHandOver (*processor));

    EXPECT_EQ (processor->valueOf ("drive"), 30.0);
    EXPECT_EQ (processor->getPresetManager()->getCurrentPresetFile(), files[2]);
    EXPECT_FALSE (processor->getUndoManager().canUndo());
}

TEST_F (MidiProgramTest, ANewerProgramChangeReplacesAPendingOne)
{
    processor->process ({ programChange (1, 0), programChange (1, 3) });
    ASSERT_TRUE (waitForHandOver (*processor));

    EXPECT_EQ (processor->valueOf ("drive"), 40.0);
    EXPECT_EQ (processor->getPresetManager()->getCurrentPresetFile(), files[3]);

    for (auto& change : processor->changes)
        EXPECT_FALSE (change.paramID == "drive" && change.value == 10.0) << "program 0 was loaded too";
}

TEST_F (MidiProgramTest, ProgramChangesBeyondTheListAndWhileSwitchedOffDoNothing)
{
    struct Case { bool midi, programs; int program; };

    const Case cases[] = {
        { true,  true,  4 },
        { true,  true,  5 },
        { true,  true,  127 },
        { true,  false, 1 },
        { false, true,  1 },
    };

    for (auto& c : cases)
    {
        processor->setMidiEnabled (c.midi);
        processor->setMidiProgramChangeEnabled (c.programs);
        processor->process ({ programChange (1, c.program) });
        ASSERT_TRUE (waitForHandOver (*processor));

        EXPECT_EQ (processor->valueOf ("drive"), 0.0) << c.midi << c.programs << " program " << c.program;
        EXPECT_EQ (processor->getPresetManager()->getCurrentPresetPath(), juce::String());
    }
}

TEST (MidiProgramList, ScanKeepsValidPresetsInNaturalOrderOfTheirPaths)
{
    const auto folder = programsFolder();
    writePreset (folder.getChildFile ("b10.olpreset"), 1);
    writePreset (folder.getChildFile ("B2.olpreset"), 2);
    writePreset (folder.getChildFile ("Bank/a.olpreset"), 3);
    writePreset (folder.getChildFile ("other plug-in.olpreset"), 4, "Elsewhere");
    writePreset (folder.getChildFile (".hidden.olpreset"), 5);
    writePreset (folder.getChildFile ("wrong extension.xml"), 6);
    folder.getChildFile ("garbage.olpreset").replaceWithText ("not xml <<<");

    MidiTestProcessor processor;
    processor.initialise();
    auto* list = processor.getMidiProgramList();
    ASSERT_NE (list, nullptr);

    const juce::StringArray expected { folder.getChildFile ("B2.olpreset").getFullPathName(),
                                       folder.getChildFile ("b10.olpreset").getFullPathName(),
                                       folder.getChildFile ("Bank/a.olpreset").getFullPathName() };
    ASSERT_EQ (list->size(), expected.size());

    for (int i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (list->getPath (i), expected[i]);
        ASSERT_NE (list->getPreset (i), nullptr);
        EXPECT_EQ (list->getPreset (i), list->getPreset (expected[i]));
    }

    EXPECT_EQ (list->getPreset (3), nullptr);
    EXPECT_EQ (list->getPreset (-1), nullptr);
    EXPECT_EQ (list->getPath (3), juce::String());
}

TEST (MidiProgramList, AFolderLinkBackToItsParentIsFollowedOnceWithoutLooping)
{
    const auto folder = programsFolder();
    const auto preset = writePreset (folder.getChildFile ("Bank/only.olpreset"), 1);
    ASSERT_TRUE (folder.createSymbolicLink (folder.getChildFile ("Bank/loop"), true));

    MidiTestProcessor processor;
    processor.initialise();
    auto* list = processor.getMidiProgramList();

    ASSERT_EQ (list->size(), 1);
    EXPECT_EQ (list->getPath (0), preset.getFullPathName());
}

TEST (MidiProgramList, OneListPerProcessScannedOnceAndFreedWithTheLastProcessor)
{
    writePreset (programsFolder().getChildFile ("first.olpreset"), 1);

    auto a = std::make_unique<MidiTestProcessor>();
    a->initialise();
    ASSERT_EQ (a->getMidiProgramList()->size(), 1);

    writePreset (programsFolder().getChildFile ("second.olpreset"), 2);

    {
        MidiTestProcessor b;
        b.initialise();
        EXPECT_EQ (b.getMidiProgramList(), a->getMidiProgramList());
        EXPECT_EQ (b.getMidiProgramList()->size(), 1);
    }

    a.reset();

    MidiTestProcessor c;
    c.initialise();
    EXPECT_EQ (c.getMidiProgramList()->size(), 2);
}

TEST (MidiProgramList, ScanCreatesTheMissingFolder)
{
    programsFolder().deleteRecursively();

    MidiTestProcessor processor;
    processor.initialise();

    EXPECT_TRUE (programsFolder().isDirectory());
    EXPECT_EQ (processor.getMidiProgramList()->size(), 0);
}

//==============================================================================
namespace
{
    /** Three presets in the user folder, and a processor whose clock a test moves: it stands a
        minute back, so the processor stays within its first second however slow the machine,
        until the test moves it past. */
    struct HostProgramTest : ::testing::Test
    {
        HostProgramTest()
        {
            processor.moveClock (-60000);
            const auto user = getUserPresetsFolder ("Ondrel", "Movra");

            for (int i = 0; i < 3; ++i)
                files.add (writePreset (user.getChildFile ("Host " + juce::String (i + 1) + ".olpreset"), 5 * (i + 1)));

            processor.initialise();
            presetManager = processor.getPresetManager();
        }

        void passTheFirstSecond()
        {
            processor.moveClock (60000 + 1000);
        }

        juce::Array<juce::File> files;
        MidiTestProcessor processor;
        PresetFileManager* presetManager = nullptr;
        PresetFileManager& presets() { return *presetManager; }
    };
}

TEST_F (HostProgramTest, ProgramsAreTheEffectPresets)
{
    ASSERT_EQ (processor.getNumPrograms(), 3);
    EXPECT_EQ (processor.getProgramName (0), "Host 1");
    EXPECT_EQ (processor.getProgramName (2), "Host 3");
    EXPECT_EQ (processor.getProgramName (3), juce::String());
    EXPECT_EQ (processor.getProgramName (-1), juce::String());
}

TEST_F (HostProgramTest, ProgramNameIgnoresDotsInFolderNames)
{
    const auto withDot = writePreset (getUserPresetsFolder ("Ondrel", "Movra").getChildFile ("v1.2 bank/Pad v2.olpreset"), 1);
    presets().rescanUserPresets();

    const auto index = presets().getAllPresets().indexOf (withDot.getFullPathName());
    ASSERT_GE (index, 0);
    EXPECT_EQ (processor.getProgramName (index), "Pad v2");
}

TEST_F (HostProgramTest, SetCurrentProgramWaitsOneSecondThenLoadsOnlyANewProgram)
{
    processor.setCurrentProgram (2);
    EXPECT_EQ (processor.valueOf ("drive"), 0.0);
    EXPECT_EQ (presets().getCurrentPresetPath(), juce::String());

    passTheFirstSecond();

    processor.setCurrentProgram (2);
    EXPECT_EQ (processor.valueOf ("drive"), 15.0);
    EXPECT_EQ (presets().getCurrentPresetFile(), files[2]);
    EXPECT_EQ (processor.getCurrentProgram(), 2);
    EXPECT_FALSE (processor.getUndoManager().canUndo());

    // The user loads another preset; the same program again is still ignored.
    presets().loadPresetFile (files[0], nullptr);
    processor.setCurrentProgram (2);
    EXPECT_EQ (processor.valueOf ("drive"), 5.0);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    processor.setCurrentProgram (1);
    EXPECT_EQ (processor.valueOf ("drive"), 10.0);

    // Out of range: nothing loads.
    processor.setCurrentProgram (7);
    EXPECT_EQ (processor.valueOf ("drive"), 10.0);
    EXPECT_EQ (presets().getCurrentPresetFile(), files[1]);
}

TEST_F (HostProgramTest, ADirtyCurrentPresetIsLoadedAgain)
{
    passTheFirstSecond();
    processor.setCurrentProgram (1);
    processor.setCurrentProgram (0);
    presets().loadPresetFile (files[1], nullptr);
    ASSERT_EQ (processor.valueOf ("drive"), 10.0);

    processor.getParamById ("drive")->setValue (60.0, paramSourceGesture, nullptr);
    ASSERT_TRUE (presets().isDirty());

    processor.setCurrentProgram (1);
    EXPECT_EQ (processor.valueOf ("drive"), 10.0);
    EXPECT_FALSE (presets().isDirty());
}

TEST_F (HostProgramTest, CurrentProgramIsZeroForAPresetOutsideTheList)
{
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    const auto outside = writePreset (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                          .getChildFile ("movra-outside-" + juce::String (juce::Random::getSystemRandom().nextInt()))
                                          .getChildFile ("Outside.olpreset"), 70);
    presets().loadPresetFile (outside, nullptr);
    ASSERT_EQ (presets().getCurrentPresetFile(), outside);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    presets().loadPresetFile (files[2], nullptr);
    EXPECT_EQ (processor.getCurrentProgram(), 2);

    outside.getParentDirectory().deleteRecursively();
}

using HostProgramConcurrency = HostProgramTest;

TEST_F (HostProgramConcurrency, ProgramFromAnotherThreadIsPostedAndDroppedOnceTheProcessorIsGone)
{
    passTheFirstSecond();

    std::thread ([this] { processor.setCurrentProgram (1); }).join();
    EXPECT_EQ (processor.valueOf ("drive"), 0.0);
    EXPECT_TRUE (movra_test::waitUntil ([this] { return processor.valueOf ("drive") == 10.0; }));

    auto doomed = std::make_unique<MidiTestProcessor>();
    doomed->initialise();
    std::thread ([&] { doomed->setCurrentProgram (2); }).join();
    doomed.reset();

    ASSERT_TRUE (movra_test::waitForPostedMessages());
    EXPECT_EQ (processor.valueOf ("drive"), 10.0);
    EXPECT_EQ (presets().getCurrentPresetFile(), files[1]);
}

//==============================================================================
// Program changes and learned controllers arrive on an audio thread while the message thread
// loads the programs and applies the learned mappings.
using MidiProgramConcurrency = MidiProgramTest;

TEST_F (MidiProgramConcurrency, ProgramChangesAndLearningWithTheMessageThread)
{
    processor->recordChanges = false;
    processor->beginMidiLearn ("tone");

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> buffer (2, 32);

        for (int i = 0; running.load(); ++i)
        {
            midi.clear();
            midi.addEvent (programChange (1, i % 6), 0);
            midi.addEvent (cc (1, 20 + i % 4, i % 128), 1);
            processor->processBlock (buffer, midi);
            blocks.fetch_add (1);
        }
    });

    // The message thread runs its loop beside the audio thread for half a second and at least
    // 100 blocks.
    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_TRUE (movra_test::waitUntil ([&] { return juce::Time::getMillisecondCounter() - start >= 500 && blocks.load() >= 100; },
                                        120000));

    running = false;
    audio.join();
    ASSERT_TRUE (waitForHandOver (*processor));

    EXPECT_TRUE (files.contains (processor->getPresetManager()->getCurrentPresetFile()));
    EXPECT_GE (processor->getMidiMapper()->getCCForParam ("tone"), 20);
    EXPECT_LE (processor->getMidiMapper()->getCCForParam ("tone"), 23);
}

//==============================================================================
// Controllers, a learned controller and program changes on the audio thread allocate nothing.
TEST_F (MidiProgramTest, MidiInputAllocatesNothing)
{
    processor->recordChanges = false;
    processor->getMidiMapper()->mapParam (20, "drive");
    processor->getMidiMapper()->mapParam (20, "mix");
    processor->beginMidiLearn ("tone");

    juce::MidiBuffer midi;
    midi.ensureSize (1024);

    for (int i = 0; i < 32; ++i)
    {
        midi.addEvent (cc (1, 20, i), i);
        midi.addEvent (cc (1, 21, i), i);
        midi.addEvent (programChange (1, i % 6), i);
    }

    juce::AudioBuffer<float> buffer (2, 64);

    for (int round = 0; round < 3; ++round)
    {
        EXPECT_EQ (movra_test::countAllocations ([&] { processor->processBlock (buffer, midi); }), 0);
        ASSERT_TRUE (waitForHandOver (*processor));
    }

    EXPECT_EQ (processor->getMidiMapper()->getCCForParam ("tone"), 21);
    EXPECT_TRUE (files.contains (processor->getPresetManager()->getCurrentPresetFile()));
}
