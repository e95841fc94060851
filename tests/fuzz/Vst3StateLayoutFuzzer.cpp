// The layout of a VST3 state as the mended wrapper reads it (plugin/Vst3StateLayout.h): a block a
// host reads from a project or a ".vstpreset" file. The input goes where the wrapper sends it: a
// VST2-compatible header to its bank, a bank to its chunk, a preset file to its component chunk,
// anything else to the wrapper's trailer and the plug-in's block. Each part found is copied into
// a block of its own exact size before the next step reads it, so that a step reading outside
// its part is caught; every part must lie inside its block, and each answer is checked against
// what the layout says.
#include "plugin/Vst3StateLayout.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace
{
    using namespace movra::vst3state;

    [[noreturn]] void layoutBroken (const char* what)
    {
        std::fprintf (stderr, "invariant broken: %s\n", what);
        std::abort();
    }

    /** A part's bytes in a heap block of their own: nothing before or after them is readable. */
    struct OwnCopy
    {
        OwnCopy (const char* data, std::size_t offset, std::size_t size)
            : bytes (size > 0 ? std::make_unique<char[]> (size) : nullptr), length (size)
        {
            if (size > 0)
                std::memcpy (bytes.get(), data + offset, size);
        }

        std::unique_ptr<char[]> bytes;
        std::size_t length;
    };

    void checkInside (const Part& part, std::size_t size, const char* what)
    {
        if (part.found && (part.offset > size || part.size > size - part.offset))
            layoutBroken (what);
    }

    bool endsWithTrailerText (const char* data, std::size_t size)
    {
        return size >= privateDataMagicSize + 8
                && std::memcmp (data + size - privateDataMagicSize, privateDataMagic, privateDataMagicSize) == 0;
    }

    /** The tree the wrapper writes: its type, one property "Bypass" holding true or false (as
        JUCE's value trees write a boolean) and no children. */
    PrivateBypass bypassOfWrappersTree (const char* tree, std::size_t size)
    {
        for (const auto bypass : { PrivateBypass::on, PrivateBypass::off })
        {
            char written[64];
            std::size_t n = 0;
            const auto add = [&] (const void* bytes, std::size_t count) { std::memcpy (written + n, bytes, count); n += count; };

            add ("JUCEPrivateData", 16);
            add ("\x01\x01", 2);    // one property (a compressed int: its byte count, the byte)
            add ("Bypass", 7);
            add ("\x01\x01", 2);    // the value's size, 1
            add (bypass == PrivateBypass::on ? "\x02" : "\x03", 1);
            add ("\x00", 1);        // no children

            if (size == n && std::memcmp (tree, written, n) == 0)
                return bypass;
        }

        return PrivateBypass::absent;
    }

    /** The wrapper's setStateInformation: the trailer's tree, then the plug-in's block. */
    void readPluginState (const char* data, std::size_t size)
    {
        const auto parts = splitPrivateTrailer (data, size);

        if (parts.pluginSize > size)
            layoutBroken ("the plug-in's block is longer than the state");

        checkInside (parts.privateTree, size, "the trailer's tree lies outside the state");

        if (parts.privateTree.found)
        {
            // Size word and text after the tree, a zero word and the plug-in's block before it.
            if (parts.privateTree.offset + parts.privateTree.size + 8 + privateDataMagicSize != size
                 || parts.pluginSize + 8 != parts.privateTree.offset)
                layoutBroken ("the trailer's parts are not where the layout puts them");

            const OwnCopy tree (data, parts.privateTree.offset, parts.privateTree.size);

            if (readPrivateBypass (tree.bytes.get(), tree.length) != bypassOfWrappersTree (tree.bytes.get(), tree.length))
                layoutBroken ("the bypass read is not the one the wrapper's tree says");
        }
        else if (parts.pluginSize != (endsWithTrailerText (data, size) ? size - 8 - privateDataMagicSize : size))
        {
            layoutBroken ("the plug-in's block does not end where the trailer's text begins");
        }

        const OwnCopy plugin (data, 0, parts.pluginSize);

        // The plug-in's block is read by the plug-in (its own fuzz target): touch every byte.
        volatile char sum = 0;

        for (std::size_t i = 0; i < plugin.length; ++i)
            sum = char (sum + plugin.bytes[i]);
    }

    void readBank (const char* data, std::size_t size)
    {
        const auto chunk = chunkInBank (data, size);
        checkInside (chunk, size, "the bank's chunk lies outside the bank");

        if (! chunk.found)
            return;

        if (chunk.offset != bankChunkOffset
             || chunk.size > std::size_t (readBigEndian32 (data + bankChunkSizeOffset)))
            layoutBroken ("the bank's chunk is not the one its header states");

        const OwnCopy copy (data, chunk.offset, chunk.size);
        readPluginState (copy.bytes.get(), copy.length);
    }

    void readVstWBlock (const char* data, std::size_t size)
    {
        const auto bank = bankAfterVstWHeader (data, size);
        checkInside (bank, size, "the bank lies outside the VST2-compatible block");

        if (! bank.found)
            return;

        if (bank.offset != std::size_t (readBigEndian32 (data + 4)) + 8 || bank.offset + bank.size != size)
            layoutBroken ("the bank does not follow the header's stated length");

        const OwnCopy copy (data, bank.offset, bank.size);
        readBank (copy.bytes.get(), copy.length);
    }

    /** The first "Comp" entry of the list whose chunk fits, found by reading the entries one by
        one as the file describes them. */
    Part firstFittingComponentEntry (const char* data, std::size_t size)
    {
        if (size < 48)
            return {};

        const std::uint64_t listOffset = readLittleEndian32 (data + 40);

        if (listOffset + 8 > size || std::memcmp (data + listOffset, "List", 4) != 0)
            return {};

        const std::uint64_t count = readLittleEndian32 (data + listOffset + 4);

        for (std::uint64_t i = 0; i < count && listOffset + 8 + 20 * (i + 1) <= size; ++i)
        {
            const auto* entry = data + listOffset + 8 + 20 * i;
            const auto offset = readLittleEndian64 (entry + 4);
            const auto length = readLittleEndian64 (entry + 12);

            if (std::memcmp (entry, "Comp", 4) == 0 && offset <= size && length <= size - offset)
                return { std::size_t (offset), std::size_t (length), true };
        }

        return {};
    }

    void readPresetFile (const char* data, std::size_t size)
    {
        const auto chunk = firstComponentChunk (data, size);
        checkInside (chunk, size, "the component chunk lies outside the preset file");

        const auto expected = firstFittingComponentEntry (data, size);

        if (chunk.found != expected.found || (chunk.found && (chunk.offset != expected.offset || chunk.size != expected.size)))
            layoutBroken ("the component chunk is not the list's first that fits");

        if (! chunk.found)
            return;

        const OwnCopy copy (data, chunk.offset, chunk.size);
        readVstWBlock (copy.bytes.get(), copy.length);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* bytes, std::size_t size)
{
    const auto* data = reinterpret_cast<const char*> (bytes);

    if (size >= 4 && std::memcmp (data, "VstW", 4) == 0)
        readVstWBlock (data, size);
    else if (size >= 4 && std::memcmp (data, "CcnK", 4) == 0)
        readBank (data, size);
    else if (size >= 4 && std::memcmp (data, "VST3", 4) == 0)
        readPresetFile (data, size);
    else
        readPluginState (data, size);

    // No part is found where there is no block.
    if (bankAfterVstWHeader (nullptr, size).found || chunkInBank (nullptr, size).found
         || firstComponentChunk (nullptr, size).found || splitPrivateTrailer (nullptr, size).pluginSize != 0)
        layoutBroken ("a part was found in no block");

    return 0;
}
