#include "SafeFile.h"

#include "platform/posix/PosixFileIo.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantel
{

namespace
{
    // A name in the target's folder that no other file has, made and opened in one step. It is
    // short, so that a target name near the file system's limit still leaves room for it, and
    // hidden, so that preset scans never list it.
    int createTemporaryFile (const std::string& folder, std::string& path)
    {
        auto& random = juce::Random::getSystemRandom();

        for (int attempt = 0; attempt < 100; ++attempt)
        {
            path = folder + "/.~" + juce::String::toHexString (random.nextInt()).paddedLeft ('0', 8).toStdString() + ".tmp";
            const auto fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

            if (fd >= 0 || errno != EEXIST)
                return fd;
        }

        return -1;
    }

    void syncFolder (const std::string& folder)
    {
        const auto fd = ::open (folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        if (fd >= 0)
        {
            ::fsync (fd);
            ::close (fd);
        }
    }
}

bool SafeFile::isRegularFile (const juce::File& file)
{
    struct stat info;
    const auto path = file.getFullPathName();
    return path.isNotEmpty() && ::stat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

bool SafeFile::read (const juce::File& file, juce::MemoryBlock& destination, size_t maxSize)
{
    // Checked before opening: opening a named pipe waits for a writer, and a device may do
    // anything. Opened without waiting as well, should the path change in between.
    if (! isRegularFile (file))
        return false;

    const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

    if (fd < 0)
        return false;

    struct stat info;
    bool ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && info.st_size >= 0
           && (juce::uint64) info.st_size <= (juce::uint64) maxSize;

    if (ok)
    {
        // One byte more than allowed, to see a file that grew since.
        juce::MemoryBlock data ((size_t) info.st_size + 1, false);
        size_t done = 0;

        while (done < data.getSize())
        {
            const auto n = ::read (fd, static_cast<char*> (data.getData()) + done, data.getSize() - done);

            if (n < 0 && errno == EINTR)
                continue;

            if (n < 0)
                ok = false;

            if (n <= 0)
                break;

            done += (size_t) n;

            if (done == data.getSize() && done <= maxSize)
                data.ensureSize (juce::jmin (maxSize + 1, done * 2), false);
        }

        if (ok && done <= maxSize)
        {
            data.setSize (done, false);
            destination = std::move (data);
        }
        else
        {
            ok = false;
        }
    }

    ::close (fd);
    return ok;
}

bool SafeFile::replace (const juce::File& target, const void* data, size_t size)
{
    if (target.getFullPathName().isEmpty() || target.isDirectory() || ! target.getParentDirectory().isDirectory())
        return false;

    const auto folder = target.getParentDirectory().getFullPathName().toStdString();
    std::string temporaryPath;
    const auto fd = createTemporaryFile (folder, temporaryPath);

    if (fd < 0)
        return false;

    // A full disk shows as a short or failed write, or only when the data is flushed; the size
    // that arrived is checked as well.
    struct stat info;
    bool ok = PosixFileIo::writeAll (fd, data, size)
           && ::fsync (fd) == 0
           && ::fstat (fd, &info) == 0
           && (juce::uint64) info.st_size == (juce::uint64) size;

    ok = (::close (fd) == 0) && ok;
    ok = ok && ::rename (temporaryPath.c_str(), target.getFullPathName().toRawUTF8()) == 0;

    if (! ok)
    {
        ::unlink (temporaryPath.c_str());
        return false;
    }

    syncFolder (folder);
    return true;
}

bool SafeFile::moveWithoutReplacing (const juce::File& source, const juce::File& destination)
{
    const auto from = source.getFullPathName();
    const auto to = destination.getFullPathName();

    if (from.isEmpty() || to.isEmpty())
        return false;

    if (::renameat2 (AT_FDCWD, from.toRawUTF8(), AT_FDCWD, to.toRawUTF8(), RENAME_NOREPLACE) == 0)
        return true;

    // A file system that cannot rename without replacing: check first, then rename.
    if (errno != EINVAL && errno != ENOSYS)
        return false;

    return ! destination.exists() && ::rename (from.toRawUTF8(), to.toRawUTF8()) == 0;
}

} // namespace vantel
