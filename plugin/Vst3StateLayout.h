/*  Where the parts of a VST3 state lie, for the build's copy of JUCE's VST3 wrapper.

    A host hands the component a block from a project or a preset file: nothing in it can be
    trusted. Every function here checks each length against the block it lies in and answers
    "not found" for anything that does not fit, so the wrapper never reads outside the block.
    No JUCE here: the wrapper includes this before its own namespace, and nothing allocates.
*/
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace movra::vst3state
{

/** A part of a block: where it starts and how many bytes it has. */
struct Part
{
    std::size_t offset = 0, size = 0;
    bool found = false;
};

inline std::uint32_t readBigEndian32 (const char* p) noexcept
{
    const auto* b = reinterpret_cast<const unsigned char*> (p);
    return (std::uint32_t (b[0]) << 24) | (std::uint32_t (b[1]) << 16) | (std::uint32_t (b[2]) << 8) | std::uint32_t (b[3]);
}

inline std::uint32_t readLittleEndian32 (const char* p) noexcept
{
    const auto* b = reinterpret_cast<const unsigned char*> (p);
    return (std::uint32_t (b[3]) << 24) | (std::uint32_t (b[2]) << 16) | (std::uint32_t (b[1]) << 8) | std::uint32_t (b[0]);
}

inline std::uint64_t readLittleEndian64 (const char* p) noexcept
{
    return (std::uint64_t (readLittleEndian32 (p + 4)) << 32) | readLittleEndian32 (p);
}

//==============================================================================
/** The bank after a VST2-compatible "VstW" header, whose big-endian length at byte 4 counts the
    header's bytes after the first 8. */
inline Part bankAfterVstWHeader (const char* data, std::size_t size) noexcept
{
    if (data == nullptr || size < 8)
        return {};

    const auto headerEnd = std::uint64_t (readBigEndian32 (data + 4)) + 8;

    if (headerEnd > size)
        return {};

    return { std::size_t (headerEnd), size - std::size_t (headerEnd), true };
}

/** The header of a "CcnK" bank with an opaque chunk: the chunk's big-endian size is its last
    field, the chunk follows it. */
constexpr std::size_t bankChunkSizeOffset = 156;
constexpr std::size_t bankChunkOffset = 160;

/** The opaque chunk of a bank: the size its header states, cut to the bytes the block has. */
inline Part chunkInBank (const char* data, std::size_t size) noexcept
{
    if (data == nullptr || size < bankChunkOffset)
        return {};

    const auto stated = std::uint64_t (readBigEndian32 (data + bankChunkSizeOffset));
    const auto available = std::uint64_t (size - bankChunkOffset);
    return { bankChunkOffset, std::size_t (stated < available ? stated : available), true };
}

//==============================================================================
/** The component state of a ".vstpreset" file: the first "Comp" chunk of its chunk list that lies
    inside the file ("VST3", a version, a class ID, then at byte 40 the little-endian offset of the
    list: "List", an entry count and entries of 20 bytes, each an ID and a little-endian 64-bit
    offset and size). A file holds one component state, however often its list names one, so the
    entries after it are not read. Not found when the list does not lie inside the file or none
    of its entries inside the file is a "Comp" chunk that fits. */
inline Part firstComponentChunk (const char* data, std::size_t size) noexcept
{
    constexpr std::size_t listHeaderSize = 8, entrySize = 20;

    if (data == nullptr || size < 48)
        return {};

    const auto listOffset = std::uint64_t (readLittleEndian32 (data + 40));

    if (listOffset > size || size - listOffset < listHeaderSize || std::memcmp (data + listOffset, "List", 4) != 0)
        return {};

    const auto* entries = data + listOffset + listHeaderSize;
    const auto entriesInFile = (size - std::size_t (listOffset) - listHeaderSize) / entrySize;
    const auto statedEntries = std::size_t (readLittleEndian32 (data + listOffset + 4));
    const auto numEntries = statedEntries < entriesInFile ? statedEntries : entriesInFile;

    for (std::size_t i = 0; i < numEntries; ++i)
    {
        const auto* entry = entries + entrySize * i;

        if (std::memcmp (entry, "Comp", 4) != 0)
            continue;

        const auto chunkOffset = readLittleEndian64 (entry + 4);
        const auto chunkSize = readLittleEndian64 (entry + 12);

        if (chunkOffset <= size && chunkSize <= size - chunkOffset)
            return { std::size_t (chunkOffset), std::size_t (chunkSize), true };
    }

    return {};
}

//==============================================================================
/** The wrapper's own trailer after the plug-in's block: a zero 64-bit word, a value tree, the
    tree's size as a little-endian 64-bit word and the text "JUCEPrivateData". */
constexpr const char* privateDataMagic = "JUCEPrivateData";
constexpr std::size_t privateDataMagicSize = 15;

/** How a state divides: the plug-in's block from the start, and the wrapper's tree when the
    block ends with a trailer whose size fits (a trailer that does not fit is dropped, and the
    plug-in's block, which checks its own length, is what comes before the size and the text). */
struct StateParts
{
    std::size_t pluginSize = 0;
    Part privateTree;
};

inline StateParts splitPrivateTrailer (const char* data, std::size_t size) noexcept
{
    constexpr std::size_t word = 8;

    if (data == nullptr)
        return {};

    if (size < privateDataMagicSize + word
         || std::memcmp (data + size - privateDataMagicSize, privateDataMagic, privateDataMagicSize) != 0)
        return { size, {} };

    const auto beforeTrailer = size - privateDataMagicSize - word;
    const auto treeSize = readLittleEndian64 (data + beforeTrailer);

    if (beforeTrailer < word || treeSize > beforeTrailer - word)
        return { beforeTrailer, {} };

    const auto treeStart = beforeTrailer - std::size_t (treeSize);
    return { treeStart - word, { treeStart, std::size_t (treeSize), true } };
}

/** The bypass value of the wrapper's tree, read only in the one shape the wrapper writes: a tree
    "JUCEPrivateData" with the one property "Bypass", a boolean, and no children. */
enum class PrivateBypass { absent, off, on };

inline PrivateBypass readPrivateBypass (const char* tree, std::size_t size) noexcept
{
    // The type's text and its 0, one property (a compressed int: its byte count, then the
    // byte), the property's name and its 0, the value (its size 1 as a compressed int, then
    // the marker of true or false), and no children.
    static constexpr char before[] = "JUCEPrivateData\0\x01\x01" "Bypass\0\x01\x01";
    constexpr std::size_t beforeSize = sizeof (before) - 1;
    constexpr char markerTrue = 2, markerFalse = 3, noChildren = 0;

    if (tree == nullptr || size != beforeSize + 2 || std::memcmp (tree, before, beforeSize) != 0
         || tree[beforeSize + 1] != noChildren)
        return PrivateBypass::absent;

    const auto marker = tree[beforeSize];
    return marker == markerTrue ? PrivateBypass::on : (marker == markerFalse ? PrivateBypass::off : PrivateBypass::absent);
}

} // namespace movra::vst3state
