#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** Reading and replacing the small files of the framework (presets, the preferences) so that
    neither a strange file nor a full disk can hang the host or lose what the file held.

    A read takes regular files only: it never opens a named pipe, a device or a socket in a way
    that waits, and it refuses a file larger than the limit without reading it. A write goes to a
    short hidden temporary file in the target's folder, checks every write and the flush to the
    disk and the size that arrived, and only then renames it over the target: on any failure the
    old file stays as it was and the temporary file is removed. The new file keeps the permissions
    of the one it replaces, and a target that is a symbolic link is written through: the file it
    leads to is replaced and the link stays. A file the user made read-only is never replaced.
    Temporary files that a save killed half-way left in a folder are removed at the next write
    into that folder.
*/
class SafeFile
{
public:
    /** The largest file read: far beyond the largest preset or preferences file this program
        writes (a few kilobytes), small enough to read in moments. */
    static constexpr size_t maxFileSize = 8 * 1024 * 1024;

    /** How old (in seconds) a temporary file of a save must be before a later save removes it as
        left over: far longer than any save takes. */
    static constexpr int staleTemporaryFileAge = 60 * 60;

    /** True for an existing regular file (or a link to one). */
    static bool isRegularFile (const juce::File& file);

    /** Reads the whole file; false (and nothing read) for anything but a readable regular file of
        at most maxSize bytes. */
    static bool read (const juce::File& file, juce::MemoryBlock& destination, size_t maxSize = maxFileSize);

    /** The same, with a zero byte after the file's bytes (the block is one byte longer): text in
        it ends there, so a reader can take it where it lies instead of copying it to end it. */
    static bool readEndingWithZero (const juce::File& file, juce::MemoryBlock& destination, size_t maxSize = maxFileSize);

    /** Replaces the target's contents with the data, or leaves the target untouched and returns
        false. The target's folder must exist; a folder in place of the target is refused, and so
        is a file the user cannot write (one without any write permission, even for the superuser). */
    static bool replace (const juce::File& target, const void* data, size_t size);

    /** Renames the file to the destination in the same file system unless something already has
        that name; false (and nothing moved) otherwise. */
    static bool moveWithoutReplacing (const juce::File& source, const juce::File& destination);

private:
    static bool readFile (const juce::File& file, juce::MemoryBlock& destination, size_t maxSize, bool endWithZero);
};

} // namespace vantel
