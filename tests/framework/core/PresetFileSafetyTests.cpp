// What the preset files may meet on a user's disk: a full trash on another disk, named pipes and
// huge files where presets are expected, old states naming any path, long and badly encoded file
// names, and two kinds of presets with the same name. Nothing may be lost and nothing may hang.
#include "PresetTestFixture.h"

#include "framework/core/MidiProgramList.h"
#include "framework/core/PresetFileScanner.h"
#include "framework/core/PresetFolders.h"
#include "support/PipeWatchdog.h"
#include "support/SmallFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

using namespace vantel;

namespace
{
    juce::MemoryBlock blockFor (const juce::XmlElement& root)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (root, block);
        return block;
    }

    juce::MemoryBlock processorStateOf (juce::AudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    /** Writes raw bytes under a name given as raw bytes (which need not be UTF-8). */
    bool writeWithRawName (const juce::File& folder, const std::string& name, const juce::String& text)
    {
        folder.createDirectory();
        const auto path = folder.getFullPathName().toStdString() + "/" + name;
        const auto fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

        if (fd < 0)
            return false;

        const auto size = (ssize_t) text.getNumBytesAsUTF8();
        const auto ok = ::write (fd, text.toRawUTF8(), (size_t) size) == size;
        return ::close (fd) == 0 && ok;
    }

    bool existsWithRawName (const juce::File& folder, const std::string& name)
    {
        return ::access ((folder.getFullPathName().toStdString() + "/" + name).c_str(), F_OK) == 0;
    }

    /** Tests that run the pipe watchdog's thread beside the message thread. */
    using PresetPipeConcurrencyTest = PresetTest;
}

//==============================================================================
TEST_F (PresetTest, DeletingToAFullTrashOnAnotherDiskKeepsThePreset)
{
    movra_test::SmallFileSystem disk (128);

    if (! disk.isMounted())
        GTEST_SKIP() << disk.getReason();

    const auto a = writePreset (userFolder().getChildFile ("a.olpreset"), 3);
    const auto text = a.loadFileAsString();
    makeProcessor();
    manager().loadPresetFile (a, nullptr);

    const auto otherTrash = disk.getFolder().getChildFile ("Trash");
    ASSERT_TRUE (otherTrash.getChildFile ("files").createDirectory());
    ASSERT_TRUE (otherTrash.getChildFile ("info").createDirectory());
    FreedesktopTrash trashOnOtherDisk (otherTrash);
    const RecycleBin::ScopedOverride useOtherTrash (trashOnOtherDisk);

    disk.fillLeaving (0);

    EXPECT_FALSE (manager().deletePreset (a));
    EXPECT_EQ (a.loadFileAsString(), text);
    EXPECT_EQ (manager().getCurrentPresetPath(), a.getFullPathName());
    EXPECT_TRUE (manager().getUserPresets().contains (a.getFullPathName()));
    EXPECT_EQ (otherTrash.getChildFile ("files").getNumberOfChildFiles (juce::File::findFiles, "*"), 0);

    disk.emptyFiller();

    EXPECT_TRUE (manager().deletePreset (a));
    EXPECT_FALSE (a.exists());
    EXPECT_EQ (otherTrash.getChildFile ("files/a.olpreset").loadFileAsString(), text);
}

//==============================================================================
TEST_F (PresetPipeConcurrencyTest, AStateNamingAPipeIsRestoredWithoutWaitingForIt)
{
    const auto good = writePreset (userFolder().getChildFile ("good.olpreset"), 4);
    makeProcessor();
    manager().loadPresetFile (good, nullptr);

    struct Case
    {
        const char* tag;
        const char* attribute;
        juce::String value;
    };

    const auto pipeFile = userFolder().getChildFile ("Bank/pipe.olpreset");
    const Case cases[] = {
        { "lastPreset", "path", "Bank/pipe.olpreset" },
        { "PARAMSLastLoadedPreset", "preset", pipeFile.getFullPathName() },
        { "PARAMSLastLoadedPreset", "preset", "~/Library/Application Support/Ondrel/Movra/presets/Bank/pipe.olpreset" },
    };

    // The old re-rooting sends "~/Library/Application Support/Ondrel/" to the user's company folder.
    ASSERT_EQ (getUserCompanyFolder ("Ondrel").getChildFile ("Movra/presets/Bank/pipe.olpreset"), pipeFile);

    for (auto& c : cases)
    {
        juce::XmlElement state ("Movra");
        state.createNewChildElement ("PARAMS")->setAttribute ("alpha", 7.0);
        auto* reference = state.createNewChildElement (c.tag);
        reference->setAttribute ("root", "USER");
        reference->setAttribute (c.attribute, c.value);
        reference->setAttribute ("dirty", "0");
        const auto block = blockFor (state);

        movra_test::PipeWatchdog pipe (pipeFile);
        ASSERT_TRUE (pipe.wasCreated());
        processor->setStateInformation (block.getData(), (int) block.getSize());
        pipe.finish();

        EXPECT_FALSE (pipe.hung()) << c.tag << " " << c.value;
        EXPECT_DOUBLE_EQ (alphaValue(), 7.0) << c.tag;
        EXPECT_EQ (manager().getCurrentPresetPath(), good.getFullPathName()) << c.tag;
        EXPECT_TRUE (manager().isDirty()) << c.tag;

        manager().loadPresetFile (good, nullptr);
    }
}

TEST_F (PresetPipeConcurrencyTest, APipeOrAHugeFileInMidiProgramsNeitherHoldsUpTheProcessorNorJoinsAList)
{
    const auto programs = userFolder().getChildFile ("MIDI Programs");
    const auto good = writePreset (programs.getChildFile ("1 good.olpreset"), 2);

    // A sound preset followed by a gigabyte of zero bytes (sparse on disk): the framework's parser
    // stops at the first zero and would take it, after reading all of it.
    const auto huge = writePreset (programs.getChildFile ("2 huge.olpreset"), 3);
    ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), (off_t) 1 << 30), 0);

    movra_test::PipeWatchdog pipe (programs.getChildFile ("3 pipe.olpreset"));
    ASSERT_TRUE (pipe.wasCreated());

    makeProcessor();
    pipe.finish();
    EXPECT_FALSE (pipe.hung());

    auto* list = processor->getMidiProgramList();
    ASSERT_NE (list, nullptr);
    ASSERT_EQ (list->size(), 1);
    EXPECT_EQ (list->getPath (0), good.getFullPathName());

    // The user list walks the same folder.
    EXPECT_EQ (manager().getUserPresets(), juce::StringArray (good.getFullPathName()));
    EXPECT_FALSE (manager().isValidPreset (huge));
}

TEST_F (PresetTest, OlderStatesReachOnlyPresetsUnderThePresetFolders)
{
    const auto inside = writePreset (userFolder().getChildFile ("Bank/inside.olpreset"), 6);
    const auto outside = writePreset (folders.user.getChildFile ("elsewhere/outside.olpreset"), 5);
    makeProcessor();

    struct Case
    {
        juce::String path;
        juce::File expectedCurrent;
    };

    const Case cases[] = {
        { inside.getFullPathName(), inside },
        { outside.getFullPathName(), {} },
        { "~/Library/Application Support/Ondrel/../elsewhere/outside.olpreset", {} },
        { userFolder().getFullPathName() + "/../../../elsewhere/outside.olpreset", {} },
    };

    ASSERT_EQ (getUserCompanyFolder ("Ondrel").getChildFile ("../elsewhere/outside.olpreset"), outside);

    for (auto& c : cases)
    {
        makeProcessor();

        juce::XmlElement state ("Movra");
        state.createNewChildElement ("PARAMS")->setAttribute ("alpha", 8.0);
        state.createNewChildElement ("PARAMSLastLoadedPreset")->setAttribute ("preset", c.path);
        const auto block = blockFor (state);
        processor->setStateInformation (block.getData(), (int) block.getSize());

        EXPECT_EQ (manager().getCurrentPresetPath(), c.expectedCurrent.getFullPathName()) << c.path;
        EXPECT_DOUBLE_EQ (alphaValue(), 8.0) << c.path;
    }
}

//==============================================================================
TEST_F (PresetTest, NamesUpToTheFileSystemsLimitCanBeSaved)
{
    makeProcessor();
    setAlpha (2.5);

    // 233 to 246 bytes before the extension: 242 to 255 bytes in all.
    const juce::String names[] = {
        juce::String::repeatedString ("a", 233),
        juce::String::repeatedString ("b", 240),
        juce::String::repeatedString ("c", 246),
        juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 123),
    };

    for (auto& name : names)
    {
        const auto file = userFolder().getChildFile (name + ".olpreset");
        ASSERT_LE (file.getFileName().getNumBytesAsUTF8(), 255u);

        ASSERT_TRUE (manager().savePresetFile (file)) << name.getNumBytesAsUTF8();
        EXPECT_EQ (manager().getCurrentPresetPath(), file.getFullPathName());

        const auto saved = PresetFileScanner::parse (file);
        ASSERT_NE (saved, nullptr);
        ASSERT_NE (saved->getChildByName ("PARAMS"), nullptr);
        EXPECT_DOUBLE_EQ (saved->getChildByName ("PARAMS")->getDoubleAttribute ("alpha"), 2.5);

        // Saving over it goes through a temporary file too.
        setAlpha (3.5);
        EXPECT_TRUE (manager().savePresetFile (file)) << name.getNumBytesAsUTF8();
        setAlpha (2.5);
    }

    // No temporary file is left behind, hidden or not.
    EXPECT_EQ (userFolder().getNumberOfChildFiles (juce::File::findFiles, "*"), 4);
}

TEST_F (PresetTest, APresetWhoseNameIsNotUtf8NeverBecomesAReferenceThatLosesTheCurrentPreset)
{
    const std::string badName ("caf\xe9.olpreset");
    ASSERT_TRUE (writeWithRawName (userFolder(), badName, presetText (7)));
    const auto wellFormed = writePreset (userFolder().getChildFile (juce::String::fromUTF8 ("caf\xc3\xa9.olpreset")), 8);
    writePreset (userFolder().getChildFile ("plain.olpreset"), 9);

    makeProcessor();

    // Every preset the lists offer comes back as the current preset after a state round trip.
    const auto listed = manager().getAllPresets();
    ASSERT_EQ (listed.size(), 2);
    EXPECT_TRUE (listed.contains (wellFormed.getFullPathName()));

    for (auto& path : listed)
    {
        makeProcessor();
        manager().loadPresetFile (juce::File (path), nullptr);
        ASSERT_EQ (manager().getCurrentPresetPath(), path);
        const auto block = processorStateOf (*processor);

        makeProcessor();
        processor->setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (manager().getCurrentPresetPath(), path);
        EXPECT_FALSE (manager().isDirty());
    }

    // Nor can it be loaded by a path that came from elsewhere (a browser, a dropped file).
    const auto rawPath = userFolder().getFullPathName().toStdString() + "/" + badName;
    const juce::File byRawPath (juce::String::fromUTF8 (rawPath.data(), (int) rawPath.size()));
    EXPECT_FALSE (manager().isValidPreset (byRawPath));

    // The file itself is left alone.
    EXPECT_TRUE (existsWithRawName (userFolder(), badName));
}

//==============================================================================
TEST_F (PresetTest, EachManagerReadsOnlyItsOwnKindOfReference)
{
    const auto effect = writePreset (userFolder().getChildFile ("Same.olpreset"), 9);
    const auto midiFolder = folders.user.getChildFile ("Ondrel/Movra/midi");
    const auto midi = midiFolder.getChildFile ("Same.olpreset");
    midiFolder.createDirectory();
    midi.replaceWithText ("<Movra company=\"Ondrel\" version=\"1.2.5\"><MIDIMAPPING/></Movra>");

    // Only the MIDI-mapping preset is current; the effect preset of the same name differs.
    makeProcessor();
    processor->getMidiPresetManager()->loadPresetFile (midi, nullptr);
    setAlpha (1.0);
    const auto block = processorStateOf (*processor);

    makeProcessor();
    processor->setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_TRUE (manager().getCurrentPresetPath().isEmpty());
    EXPECT_DOUBLE_EQ (alphaValue(), 1.0);
    EXPECT_EQ (processor->getMidiPresetManager()->getCurrentPresetPath(), midi.getFullPathName());

    // With both current, each gets its own back.
    manager().loadPresetFile (effect, nullptr);
    const auto both = processorStateOf (*processor);
    makeProcessor();
    processor->setStateInformation (both.getData(), (int) both.getSize());
    EXPECT_EQ (manager().getCurrentPresetPath(), effect.getFullPathName());
    EXPECT_DOUBLE_EQ (alphaValue(), 9.0);
    EXPECT_EQ (processor->getMidiPresetManager()->getCurrentPresetPath(), midi.getFullPathName());

    // States written before references carried their kind still load as they always did: the
    // effect presets' manager takes the first reference.
    juce::XmlElement old ("Movra");
    old.createNewChildElement ("PARAMS")->setAttribute ("alpha", 9.0);
    auto* first = old.createNewChildElement ("lastPreset");
    first->setAttribute ("root", "USER");
    first->setAttribute ("path", "Same.olpreset");
    first->setAttribute ("dirty", "0");
    const auto oldBlock = blockFor (old);

    makeProcessor();
    processor->setStateInformation (oldBlock.getData(), (int) oldBlock.getSize());
    EXPECT_EQ (manager().getCurrentPresetPath(), effect.getFullPathName());
    EXPECT_FALSE (manager().isDirty());
}
