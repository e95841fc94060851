#pragma once

#include <juce_core/juce_core.h>

namespace movra_test
{

/** A small file system of its own (tmpfs) mounted on a new folder, for tests of what happens on
    a full disk or across file systems. Mounting needs the right to mount (root, as in CI's
    container); where it is refused, isMounted() is false and getReason() says why, so the test
    can skip that case. Unmounted and removed again on destruction. */
class SmallFileSystem
{
public:
    explicit SmallFileSystem (int sizeInKilobytes);
    ~SmallFileSystem();

    bool isMounted() const noexcept                             { return mounted; }
    const juce::String& getReason() const noexcept              { return reason; }

    /** The mounted folder. */
    const juce::File& getFolder() const noexcept                { return folder; }

    /** Bytes still free for files on it. */
    juce::int64 getFreeBytes() const;

    /** Fills it with a file of its own until nothing more fits, then frees about the given
        number of bytes again (whole pages). */
    void fillLeaving (juce::int64 bytesToLeave);

    /** Removes the filling file. */
    void emptyFiller();

private:
    juce::TemporaryFile parent;
    juce::File folder;
    bool mounted = false;
    juce::String reason;

    JUCE_DECLARE_NON_COPYABLE (SmallFileSystem)
};

} // namespace movra_test
