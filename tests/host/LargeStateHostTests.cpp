// The built VST3 module is handed states that are large on purpose: a ".vstpreset" file whose
// chunk list names its component chunk hundreds of thousands of times, and instance preferences
// of tens of thousands of pairs. A host restores and saves states on its own thread, often with a
// small stack, and waits: each must come back within a bound far below what a restore once per
// entry or a search per pair takes, and the instance must then restore a valid state exactly.
#include "host/support/HostTestSupport.h"
#include "host/support/Vst3BlockStream.h"
#include "support/SmallStackThread.h"
#include "support/ThreadTime.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    /** A generous bound for one restore or save: the work it takes is a few hundred milliseconds
        at most (more in a sanitizer build), and many seconds when the work grows with the square
        of the state's size (minutes in a ThreadSanitizer build, which runs everything many times
        slower). The work is the calling thread's processor time, which a loaded machine does not
        stretch as it stretches the time on the clock; a call that waits instead of working ends
        the test at its deadline. */
   #if defined (__SANITIZE_THREAD__)
    constexpr double boundSeconds = 90.0;
   #else
    constexpr double boundSeconds = 5.0;
   #endif

    /** Hands the component these bytes through its setState on a thread with a host's small
        stack: the seconds of work the call took, or a negative number when it did not end. */
    double secondsToRestore (juce::AudioPluginInstance& instance, const juce::MemoryBlock& bytes)
    {
        auto* component = vst3ComponentOf (instance);

        if (component == nullptr)
            return -1.0;

        double seconds = -1.0;
        const auto ended = runOnSmallStack ([&]
        {
            Vst3BlockStream stream (bytes);
            const auto start = threadSeconds();
            component->setState (&stream);
            seconds = threadSeconds() - start;
        }, smallHostStackBytes, 600000);

        return ended ? seconds : -1.0;
    }

    /** Asks the component for its state as a host saves it, on a thread with a host's small
        stack: the seconds it took, or a negative number when it did not end. */
    double secondsToSave (juce::AudioPluginInstance& instance, juce::MemoryBlock& saved)
    {
        double seconds = -1.0;
        const auto ended = runOnSmallStack ([&]
        {
            const auto start = threadSeconds();
            saved = vst3ComponentStateOf (instance);
            seconds = threadSeconds() - start;
        }, smallHostStackBytes, 600000);

        return ended ? seconds : -1.0;
    }

    juce::MemoryBlock joined (std::initializer_list<juce::MemoryBlock> parts)
    {
        juce::MemoryBlock all;

        for (auto& part : parts)
            all.append (part.getData(), part.getSize());

        return all;
    }

    /** The component state JUCE's wrapper writes around a plug-in block: the VST2-compatible
        header ("VstW", its length 8, version 1, bypass off) and a bank whose opaque chunk is the
        block (big-endian fields). */
    juce::MemoryBlock componentChunkAround (const juce::MemoryBlock& pluginBlock)
    {
        juce::MemoryOutputStream out;
        out.write ("VstW", 4);

        for (int field : { 8, 1, 0 })
            out.writeIntBigEndian (field);

        out.write ("CcnK", 4);
        out.writeIntBigEndian ((int) (152 + pluginBlock.getSize()));
        out.write ("FBCh", 4);

        for (int field : { 2, 0, 0, 0, 0 })
            out.writeIntBigEndian (field);

        out.writeRepeatedByte (0, 124);
        out.writeIntBigEndian ((int) pluginBlock.getSize());
        out.write (pluginBlock.getData(), pluginBlock.getSize());
        return out.getMemoryBlock();
    }

    struct ListEntry
    {
        const char* id;
        juce::uint64 offset, size;
    };

    constexpr juce::uint64 presetHeaderSize = 48;

    /** A ".vstpreset" file: "VST3", a version, a class ID, the offset of its chunk list; then
        the chunks, then the list ("List", the entry count, entries of an ID and a 64-bit offset
        and size; little-endian). */
    juce::MemoryBlock presetFile (const juce::MemoryBlock& chunks, const std::vector<ListEntry>& entries)
    {
        juce::MemoryOutputStream out;
        out.write ("VST3", 4);
        out.writeInt (1);
        out.writeRepeatedByte ('0', 32);
        out.writeInt64 ((juce::int64) (presetHeaderSize + chunks.getSize()));
        out.write (chunks.getData(), chunks.getSize());
        out.write ("List", 4);
        out.writeInt ((int) entries.size());

        for (auto& entry : entries)
        {
            out.write (entry.id, 4);
            out.writeInt64 ((juce::int64) entry.offset);
            out.writeInt64 ((juce::int64) entry.size);
        }

        return out.getMemoryBlock();
    }

    /** A preset file whose list names its one chunk, a component state, this many times. */
    juce::MemoryBlock presetFileNamingItsChunk (const juce::MemoryBlock& chunk, int times)
    {
        return presetFile (chunk, std::vector<ListEntry> ((size_t) times, { "Comp", presetHeaderSize, chunk.getSize() }));
    }

    /** The wrapper's trailer after a plug-in block, with its tree saying that the host's bypass
        is on: a zero word, the tree, its size and the text "JUCEPrivateData". */
    juce::MemoryBlock bypassOnTrailer()
    {
        juce::MemoryOutputStream tree;
        tree.write ("JUCEPrivateData", 16);
        tree.writeCompressedInt (1);
        tree.write ("Bypass", 7);
        tree.writeCompressedInt (1);
        tree.writeByte (2);
        tree.writeCompressedInt (0);

        juce::MemoryOutputStream out;
        out.writeInt64 (0);
        out << tree.getMemoryBlock();
        out.writeInt64 ((juce::int64) tree.getDataSize());
        out.write ("JUCEPrivateData", 15);
        return out.getMemoryBlock();
    }

    /** What an instance of the module saves after restoring the plug-in's block in this text. */
    juce::MemoryBlock savedStateFor (const juce::String& pluginXml)
    {
        auto instance = loadBuiltPlugin (PluginFormat::vst3);

        if (instance == nullptr || secondsToRestore (*instance, pluginBlockFromText (pluginXml)) < 0.0)
            return {};

        return vst3ComponentStateOf (*instance);
    }

    /** An instance that has restored a saved state. */
    std::unique_ptr<juce::AudioPluginInstance> instanceRestoring (const juce::MemoryBlock& savedState)
    {
        auto instance = loadBuiltPlugin (PluginFormat::vst3);

        if (instance == nullptr || secondsToRestore (*instance, savedState) < 0.0)
            return {};

        return instance;
    }

    /** The plug-in's block of a state with the drive and this many instance preference pairs
        ("pref00000" to "pref99999", each a digit), some 14 bytes a pair. */
    juce::MemoryBlock stateWithInstancePreferences (int numPairs, double drive)
    {
        juce::MemoryOutputStream text;
        text << "<Movra><PARAMS drive=\"" << drive << "\"/><INSTANCEPREFS";

        for (int i = 0; i < numPairs; ++i)
            text << " pref" << juce::String (i).paddedLeft ('0', 5) << "=\"" << (i % 10) << "\"";

        text << "/></Movra>";
        return pluginBlockFromText (text.toString());
    }
}

TEST (LargeStateHostConcurrency, APresetFileRestoresItsOneComponentStateWhateverItsListRepeats)
{
    // The module's own saved states, one of them named by the list.
    const auto knownState = savedStateFor ("<Movra><PARAMS drive=\"33\" crush=\"12\"/></Movra>");
    const auto chunk44 = savedStateFor ("<Movra><PARAMS drive=\"44\"/></Movra>");
    ASSERT_GT (knownState.getSize(), 0u);
    ASSERT_GT (chunk44.getSize(), 0u);

    // A 4 MB plug-in block (a valid state padded with white space) whose restore takes a while.
    const auto chunk55Of4MB = componentChunkAround (pluginBlockFromText ("<Movra><PARAMS drive=\"55\"/>"
                                                                        + juce::String::repeatedString (" ", 4 << 20)
                                                                        + "</Movra>"));
    const auto entry44 = ListEntry { "Comp", presetHeaderSize, chunk44.getSize() };

    struct Case { const char* name; juce::MemoryBlock bytes; double expectedDrive; };

    const Case cases[] = {
        // 200,000 entries of 20 bytes: a list of 4 MB.
        { "a list naming its one chunk 200,000 times",         presetFileNamingItsChunk (chunk44, 200000),    44.0 },
        { "a list naming one 4 MB chunk 100 times",            presetFileNamingItsChunk (chunk55Of4MB, 100),  55.0 },
        { "a list whose first component chunk lies beyond it",
          presetFile (chunk44, { { "Comp", 1u << 30, 16 }, { "Info", 0, 8 }, entry44, entry44 }),              44.0 },
        // A file whose list names no chunk that fits is not read for anything else, such as the
        // wrapper's trailer at its end.
        { "a list naming nothing that fits, then a trailer",
          joined ({ presetFile (chunk44, { { "Comp", presetHeaderSize, 1u << 30 } }), bypassOnTrailer() }),     33.0 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto instance = instanceRestoring (knownState);
        ASSERT_NE (instance, nullptr);

        const auto seconds = secondsToRestore (*instance, c.bytes);
        ASSERT_GE (seconds, 0.0) << "the restore did not end";
        EXPECT_LT (seconds, boundSeconds) << "a block of " << c.bytes.getSize() << " bytes";
        RecordProperty (c.name, juce::String (seconds, 3).toStdString());

        EXPECT_EQ (savedParamValue (*instance, "drive"), c.expectedDrive);
        EXPECT_EQ (vst2HeaderBypassFlag (vst3ComponentStateOf (*instance)), 0);

        // A valid state restores exactly afterwards.
        ASSERT_GE (secondsToRestore (*instance, knownState), 0.0);
        EXPECT_EQ (vst3ComponentStateOf (*instance), knownState);
        EXPECT_EQ (savedParamValue (*instance, "crush"), 12.0);
    }
}

TEST (LargeStateHostConcurrency, ThirtyThousandInstancePreferencesRestoreInTimeAndStayInOrder)
{
    // About 430 KB.
    constexpr int numPairs = 30000;
    const auto manyPairs = stateWithInstancePreferences (numPairs, 44.0);

    auto instance = loadBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (instance, nullptr);

    // Restored once, and again over the pairs it left (each then finds its key).
    for (auto* round : { "first restore", "second restore" })
    {
        SCOPED_TRACE (round);
        const auto seconds = secondsToRestore (*instance, manyPairs);
        ASSERT_GE (seconds, 0.0) << "the restore did not end";
        EXPECT_LT (seconds, boundSeconds) << "a block of " << manyPairs.getSize() << " bytes";
        RecordProperty (round, juce::String (seconds, 3).toStdString());
        EXPECT_EQ (savedParamValue (*instance, "drive"), 44.0);
    }

    // A valid state restores its parameters exactly; one of its pairs names a key of the
    // restored ones in other letters, one is new, and the pairs it lacks stay, in their order.
    const auto valid = pluginBlockFromText ("<Movra><PARAMS drive=\"33\" crush=\"12\"/>"
                                            "<INSTANCEPREFS PREF00002=\"changed\" other=\"new\"/></Movra>");
    ASSERT_GE (secondsToRestore (*instance, valid), 0.0);

    const auto saved = pluginStateOf (*instance);
    ASSERT_NE (saved, nullptr);
    const auto* params = saved->getChildByName ("PARAMS");
    ASSERT_NE (params, nullptr);
    EXPECT_EQ (params->getDoubleAttribute ("drive"), 33.0);
    EXPECT_EQ (params->getDoubleAttribute ("crush"), 12.0);

    const auto* prefs = saved->getChildByName ("INSTANCEPREFS");
    ASSERT_NE (prefs, nullptr);
    ASSERT_EQ (prefs->getNumAttributes(), numPairs + 1);
    EXPECT_EQ (prefs->getAttributeName (0), "pref00000");
    EXPECT_EQ (prefs->getAttributeName (2), "pref00002");
    EXPECT_EQ (prefs->getAttributeValue (2), "changed");
    EXPECT_EQ (prefs->getStringAttribute ("pref29999"), "9");
    EXPECT_EQ (prefs->getAttributeName (numPairs), "other");
}

TEST (LargeStateHostConcurrency, AHundredThousandInstancePreferencesSaveInTimeAndRestoreExactly)
{
    // About 1.4 MB.
    constexpr int numPairs = 100000;
    const auto manyPairs = stateWithInstancePreferences (numPairs, 44.0);

    auto instance = loadBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (instance, nullptr);
    const auto restoreSeconds = secondsToRestore (*instance, manyPairs);
    ASSERT_GE (restoreSeconds, 0.0) << "the restore did not end";
    EXPECT_LT (restoreSeconds, boundSeconds);
    RecordProperty ("restore", juce::String (restoreSeconds, 3).toStdString());

    juce::MemoryBlock saved;
    const auto saveSeconds = secondsToSave (*instance, saved);
    ASSERT_GE (saveSeconds, 0.0) << "the save did not end";
    EXPECT_LT (saveSeconds, boundSeconds);
    RecordProperty ("save", juce::String (saveSeconds, 3).toStdString());

    const auto xml = parseHostState (saved);
    ASSERT_NE (xml, nullptr);
    const auto* prefs = xml->getChildByName ("INSTANCEPREFS");
    ASSERT_NE (prefs, nullptr);
    ASSERT_EQ (prefs->getNumAttributes(), numPairs);
    EXPECT_EQ (prefs->getAttributeName (0), "pref00000");
    EXPECT_EQ (prefs->getAttributeName (numPairs - 1), "pref99999");
    EXPECT_EQ (prefs->getAttributeValue (numPairs - 1), "9");

    // Another instance restores what it saved, and saves the same.
    auto other = loadBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (other, nullptr);
    ASSERT_GE (secondsToRestore (*other, saved), 0.0);
    juce::MemoryBlock savedAgain;
    ASSERT_GE (secondsToSave (*other, savedAgain), 0.0);
    EXPECT_TRUE (savedAgain == saved);
    EXPECT_EQ (savedParamValue (*other, "drive"), 44.0);
}
