#include "SmallFileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace movra_test
{

SmallFileSystem::SmallFileSystem (int sizeInKilobytes)
{
    folder = parent.getFile().getChildFile ("mnt");

    if (! folder.createDirectory())
    {
        reason = "cannot create a mount folder";
        return;
    }

    const auto options = "size=" + juce::String (sizeInKilobytes) + "k,mode=0700";

    if (::mount ("movra-test", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, options.toRawUTF8()) != 0)
    {
        reason = "mounting a tmpfs is not permitted here (" + juce::String (std::strerror (errno)) + ")";
        return;
    }

    mounted = true;
}

SmallFileSystem::~SmallFileSystem()
{
    if (mounted)
        ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);

    folder.deleteRecursively();
}

juce::int64 SmallFileSystem::getFreeBytes() const
{
    struct statvfs info;

    if (::statvfs (folder.getFullPathName().toRawUTF8(), &info) != 0)
        return 0;

    return (juce::int64) info.f_bavail * (juce::int64) info.f_frsize;
}

void SmallFileSystem::fillLeaving (juce::int64 bytesToLeave)
{
    const auto filler = folder.getChildFile ("filler");
    const auto fd = ::open (filler.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);

    if (fd < 0)
        return;

    char block[4096];
    std::memset (block, 'x', sizeof (block));

    while (::write (fd, block, sizeof (block)) > 0)
    {
    }

    struct stat info;

    if (bytesToLeave > 0 && ::fstat (fd, &info) == 0)
    {
        const auto pages = (bytesToLeave + 4095) / 4096;
        ::ftruncate (fd, juce::jmax ((off_t) 0, info.st_size - (off_t) (pages * 4096)));
    }

    ::close (fd);
}

void SmallFileSystem::emptyFiller()
{
    folder.getChildFile ("filler").deleteFile();
}

} // namespace movra_test
