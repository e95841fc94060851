// The built VST3 module is handed state blocks whose lengths lie: a VST2-compatible header, a
// bank, a ".vstpreset" file or the wrapper's own trailer that claims more than the block holds,
// and trailers whose tree is nested far deeper than anything the wrapper writes. A host reads
// such a block from a damaged or hostile project or preset file. Each is restored through the
// component's setState on a thread with a host's small stack: the instance lives, keeps a state
// that saves and restores, and a state saved with the host's bypass on restores with it on.
#include "host/support/HostTestSupport.h"
#include "support/SmallStackThread.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    /** Hands the component these bytes as its state, on a host's small stack; false when the
        restore did not end. */
    bool restoreComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& bytes)
    {
        const auto hosted = vst3HostStateFor (bytes);
        return runOnSmallStack ([&] { instance.setStateInformation (hosted.getData(), (int) hosted.getSize()); });
    }

    juce::MemoryBlock bytesOf (std::initializer_list<juce::MemoryBlock> parts)
    {
        juce::MemoryBlock all;

        for (auto& part : parts)
            all.append (part.getData(), part.getSize());

        return all;
    }

    juce::MemoryBlock text (const char* characters, size_t size)
    {
        return { characters, size };
    }

    juce::MemoryBlock littleEndian64 (juce::uint64 value)
    {
        juce::MemoryOutputStream out;
        out.writeInt64 ((juce::int64) value);
        return out.getMemoryBlock();
    }

    juce::MemoryBlock bigEndian32s (std::initializer_list<juce::uint32> values)
    {
        juce::MemoryOutputStream out;

        for (auto v : values)
            out.writeIntBigEndian ((int) v);

        return out.getMemoryBlock();
    }

    const juce::MemoryBlock magic = text ("JUCEPrivateData", 15);

    /** The wrapper's trailer around a tree's bytes: a zero word, the tree, its size, the text. */
    juce::MemoryBlock trailerAround (const juce::MemoryBlock& tree)
    {
        return bytesOf ({ littleEndian64 (0), tree, littleEndian64 (tree.getSize()), magic });
    }

    /** The wrapper's tree with its bypass, and children below it down to the depth (5 bytes a
        level: a one-letter type and its 0, no properties, one child). */
    juce::MemoryBlock privateTree (bool bypass, int depth)
    {
        juce::MemoryOutputStream out;
        out.write ("JUCEPrivateData", 16);
        out.writeCompressedInt (1);
        out.write ("Bypass", 7);
        out.writeCompressedInt (1);
        out.writeByte (bypass ? 2 : 3);
        out.writeCompressedInt (depth > 0 ? 1 : 0);

        for (int level = 1; level <= depth; ++level)
        {
            out.write ("a", 2);
            out.writeCompressedInt (0);
            out.writeCompressedInt (level < depth ? 1 : 0);
        }

        return out.getMemoryBlock();
    }

    /** A bank header with an opaque chunk that states this size, the given bytes after it. */
    juce::MemoryBlock bankWith (juce::uint32 statedChunkSize, const juce::MemoryBlock& chunk)
    {
        juce::MemoryOutputStream out;
        out.write ("CcnK", 4);
        out.writeIntBigEndian ((int) (152 + chunk.getSize()));
        out.write ("FBCh", 4);

        for (int field : { 2, 0, 0, 0, 0 })
            out.writeIntBigEndian (field);

        out.writeRepeatedByte (0, 124);
        out.writeIntBigEndian ((int) statedChunkSize);
        out.write (chunk.getData(), chunk.getSize());
        return out.getMemoryBlock();
    }

    juce::MemoryBlock vstWHeader (juce::uint32 length)
    {
        return bytesOf ({ text ("VstW", 4), bigEndian32s ({ length, 1, 0 }) });
    }

    /** A ".vstpreset" file whose chunk list is at the offset, holding one "Comp" entry. */
    juce::MemoryBlock presetFile (juce::uint32 listOffset, juce::uint64 chunkOffset, juce::uint64 chunkSize)
    {
        juce::MemoryOutputStream out;
        out.write ("VST3", 4);
        out.writeInt (1);
        out.writeRepeatedByte ('0', 32);
        out.writeInt64 ((juce::int64) listOffset);
        out.write ("List", 4);
        out.writeInt (1);
        out.write ("Comp", 4);
        out.writeInt64 ((juce::int64) chunkOffset);
        out.writeInt64 ((juce::int64) chunkSize);
        return out.getMemoryBlock();
    }
}

TEST (Vst3StateHostConcurrency, NoBlockWhoseLengthsLieCrashesTheHostAndTheInstanceStaysUsable)
{
    // The plug-in's own block for drive 44, and a saved state of drive 33 to start each case from.
    const auto block44 = pluginBlockFromText ("<Movra><PARAMS drive=\"44\"/></Movra>");
    juce::MemoryBlock state33;

    {
        auto instance = loadBuiltPlugin (PluginFormat::vst3);
        ASSERT_NE (instance, nullptr);
        ASSERT_TRUE (restoreComponentState (*instance, pluginBlockFromText ("<Movra><PARAMS drive=\"33\"/></Movra>")));
        state33 = vst3ComponentStateOf (*instance);
        ASSERT_EQ (savedParamValue (*instance, "drive"), 33.0);
    }

    struct Case { const char* name; juce::MemoryBlock bytes; double expectedDrive; };

    const Case cases[] = {
        // The trailer's size makes the rest of the block wrap round.
        { "a trailer alone, claiming 1 GB",            bytesOf ({ littleEndian64 (1u << 30), magic }),               33.0 },
        { "a plug-in block and a trailer of 2 GB",     bytesOf ({ block44, littleEndian64 (0x7fffffff), magic }),    44.0 },
        { "a trailer claiming the whole block",        bytesOf ({ block44, littleEndian64 (block44.getSize() + 20), magic }), 44.0 },
        { "a trailer claiming 2^64 - 1 bytes",         bytesOf ({ block44, littleEndian64 (~(juce::uint64) 0), magic }), 44.0 },
        // The VST2-compatible header and the bank.
        { "a VST2 header of 2 GB",                     vstWHeader (0x7ffffff0),                                      33.0 },
        { "a VST2 header of a negative length",        bytesOf ({ vstWHeader (0xfffffff0), bankWith (block44.getSize(), block44) }), 33.0 },
        { "a VST2 header cut short",                   text ("VstW\0\0", 6),                                         33.0 },
        { "a bank cut short",                          bytesOf ({ vstWHeader (8), text ("CcnK\0\0\0\x10" "FBCh", 12) }), 33.0 },
        { "a bank alone, cut short",                   text ("CcnK\0\0\0\x10" "FBCh", 12),                           33.0 },
        { "a bank whose chunk claims 2 GB",            bytesOf ({ vstWHeader (8), bankWith (0x7fffffff, block44) }), 44.0 },
        { "a bank whose chunk has a negative size",    bytesOf ({ vstWHeader (8), bankWith (0x80000000, block44) }), 44.0 },
        // A preset file whose chunk list or chunk lies outside it.
        { "a preset file whose list is beyond it",     presetFile (0x7ffffff0, 48, 8),                               33.0 },
        { "a preset file whose chunk is beyond it",    presetFile (48, 0x7ffffff0, 16),                              33.0 },
        { "a preset file whose chunk wraps round",     presetFile (48, 40, ~(juce::uint64) 0),                       33.0 },
        // Trailers deeper than the small stack (3,000 levels) and a large one (45,000) take.
        { "a trailer nested 3,000 levels",             bytesOf ({ block44, trailerAround (privateTree (true, 3000)) }),  44.0 },
        { "a trailer nested 45,000 levels",            bytesOf ({ block44, trailerAround (privateTree (true, 45000)) }), 44.0 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto instance = loadBuiltPlugin (PluginFormat::vst3);
        ASSERT_NE (instance, nullptr);
        ASSERT_TRUE (restoreComponentState (*instance, state33));

        ASSERT_TRUE (restoreComponentState (*instance, c.bytes));

        // The host's bypass stays off: no damaged or foreign trailer sets it.
        const auto afterwards = vst3ComponentStateOf (*instance);
        EXPECT_EQ (vst2HeaderBypassFlag (afterwards), 0);
        EXPECT_EQ (instance->getBypassParameter()->getValue(), 0.0f);
        EXPECT_EQ (savedParamValue (*instance, "drive"), c.expectedDrive);

        // What it saves now restores in another instance.
        auto other = loadBuiltPlugin (PluginFormat::vst3);
        ASSERT_NE (other, nullptr);
        ASSERT_TRUE (restoreComponentState (*other, afterwards));
        EXPECT_EQ (savedParamValue (*other, "drive"), c.expectedDrive);
    }
}

TEST (Vst3StateHostConcurrency, TheBypassOfASavedStateRestoresAndNoOtherTreeSetsIt)
{
    const auto block44 = pluginBlockFromText ("<Movra><PARAMS drive=\"44\"/></Movra>");

    // A state saved with the host's bypass on.
    juce::MemoryBlock bypassedState;

    {
        auto instance = loadBuiltPlugin (PluginFormat::vst3);
        ASSERT_NE (instance, nullptr);
        ASSERT_TRUE (restoreComponentState (*instance, block44));

        auto* bypass = instance->getBypassParameter();
        ASSERT_NE (bypass, nullptr);
        bypass->setValueNotifyingHost (1.0f);

        // The component takes the host's change with the next block it processes.
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        processOneBlock (*instance, buffer, midi);

        bypassedState = vst3ComponentStateOf (*instance);
        ASSERT_EQ (vst2HeaderBypassFlag (bypassedState), 1);
    }

    struct Case { const char* name; juce::MemoryBlock bytes; bool expectedBypass; };

    juce::MemoryBlock twoProperties;

    {
        juce::MemoryOutputStream out;
        out.write ("JUCEPrivateData", 16);
        out.writeCompressedInt (2);

        for (auto* name : { "Bypass", "Other" })
        {
            out.write (name, strlen (name) + 1);
            out.writeCompressedInt (1);
            out.writeByte (2);
        }

        out.writeCompressedInt (0);
        twoProperties = out.getMemoryBlock();
    }

    const Case cases[] = {
        { "the state saved with the bypass on",         bypassedState,                                             true },
        { "a block and the wrapper's trailer, bypass on", bytesOf ({ block44, trailerAround (privateTree (true, 0)) }), true },
        { "a trailer whose tree has a child",           bytesOf ({ block44, trailerAround (privateTree (true, 1)) }),  false },
        { "a trailer whose tree has two properties",    bytesOf ({ block44, trailerAround (twoProperties) }),           false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto instance = loadBuiltPlugin (PluginFormat::vst3);
        ASSERT_NE (instance, nullptr);
        ASSERT_EQ (instance->getBypassParameter()->getValue(), 0.0f);

        ASSERT_TRUE (restoreComponentState (*instance, c.bytes));

        EXPECT_EQ (vst2HeaderBypassFlag (vst3ComponentStateOf (*instance)), c.expectedBypass ? 1 : 0);
        EXPECT_EQ (instance->getBypassParameter()->getValue(), c.expectedBypass ? 1.0f : 0.0f);
        EXPECT_EQ (savedParamValue (*instance, "drive"), 44.0);
    }
}
