#pragma once

#include <cstddef>

namespace vantel
{

/** The POSIX file-descriptor steps that the framework's file writer and the desktop trash share. */
class PosixFileIo
{
public:
    /** Writes every byte, going on after interruptions and partial writes; false when the system
        takes no more (a full disk, say). */
    static bool writeAll (int fd, const void* data, size_t size);
};

} // namespace vantel
