#include "SafeFile.h"

#include "platform/posix/PosixFileIo.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <random>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantel
{

namespace
{
    // The temporary files of a save: ".~", eight lowercase hexadecimal digits, ".tmp". Short, so
    // that a target name near the file system's limit still leaves room for one, and hidden, so
    // that preset scans never list one.
    constexpr const char* temporaryPrefix = ".~";
    constexpr const char* temporarySuffix = ".tmp";
    constexpr size_t temporaryDigits = 8;

    std::string temporaryName (juce::Random& random)
    {
        return temporaryPrefix
             + juce::String::toHexString (random.nextInt()).paddedLeft ('0', (int) temporaryDigits).toStdString()
             + temporarySuffix;
    }

    bool isTemporaryName (const std::string& name)
    {
        const std::string prefix (temporaryPrefix), suffix (temporarySuffix);

        if (name.size() != prefix.size() + temporaryDigits + suffix.size()
             || name.compare (0, prefix.size(), prefix) != 0
             || name.compare (name.size() - suffix.size(), suffix.size(), suffix) != 0)
            return false;

        for (size_t i = prefix.size(); i < prefix.size() + temporaryDigits; ++i)
            if (! ((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f')))
                return false;

        return true;
    }

    // A name in the target's folder that no other file has, made and opened in one step.
    int createTemporaryFile (const std::string& folder, std::string& path)
    {
        // One generator for each thread: instances in one host may save at the same time, and
        // JUCE's shared generator is not made for that.
        thread_local juce::Random random ((juce::int64) (((juce::uint64) std::random_device{}() << 32) ^ std::random_device{}()));

        for (int attempt = 0; attempt < 100; ++attempt)
        {
            path = folder + "/" + temporaryName (random);
            const auto fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

            if (fd >= 0 || errno != EEXIST)
                return fd;
        }

        return -1;
    }

    // What a save killed half-way (the host crashed, say) left behind: this program's own
    // temporary files only, and only those no save can still be writing.
    void removeStaleTemporaryFiles (const std::string& folder)
    {
        auto* dir = ::opendir (folder.c_str());

        if (dir == nullptr)
            return;

        const auto now = ::time (nullptr);

        while (const auto* entry = ::readdir (dir))
        {
            struct stat info;

            if (isTemporaryName (entry->d_name)
                 && ::fstatat (::dirfd (dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
                 && S_ISREG (info.st_mode)
                 && now - info.st_mtime > SafeFile::staleTemporaryFileAge)
                ::unlinkat (::dirfd (dir), entry->d_name, 0);
        }

        ::closedir (dir);
    }

    // The file a path leads to: links followed (a relative one from its own folder) as the system
    // follows them. A last link that leads nowhere gives the path it names, where a save then
    // creates the file; a loop of links gives nothing.
    std::string followLinks (std::string path)
    {
        for (int hops = 0; hops < 40; ++hops)
        {
            struct stat info;

            if (::lstat (path.c_str(), &info) != 0 || ! S_ISLNK (info.st_mode))
                return path;

            char target[PATH_MAX];
            const auto length = ::readlink (path.c_str(), target, sizeof (target));

            if (length <= 0 || (size_t) length >= sizeof (target))
                return {};

            const std::string linked (target, (size_t) length);
            path = linked[0] == '/' ? linked : path.substr (0, path.rfind ('/') + 1) + linked;
        }

        return {};
    }

    // A file the user made read-only is not replaced: renaming a new file over it would never
    // look at its permissions. The superuser may write any file, so one without a single write
    // permission counts as protected for them too.
    bool isWriteProtected (const std::string& path, const struct stat& info)
    {
        return ::access (path.c_str(), W_OK) != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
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
    return readFile (file, destination, maxSize, false);
}

bool SafeFile::readEndingWithZero (const juce::File& file, juce::MemoryBlock& destination, size_t maxSize)
{
    return readFile (file, destination, maxSize, true);
}

bool SafeFile::readFile (const juce::File& file, juce::MemoryBlock& destination, size_t maxSize, bool endWithZero)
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
        // One byte more than allowed, to see a file that grew since (and room for the zero).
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

        // The block has room for one byte after those read, whatever they are.
        if (ok && done <= maxSize)
        {
            data.setSize (endWithZero ? done + 1 : done, false);

            if (endWithZero)
                static_cast<char*> (data.getData())[done] = 0;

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
    if (target.getFullPathName().isEmpty())
        return false;

    // A link is written through: the file it leads to gets the new contents, the link stays.
    const auto path = followLinks (target.getFullPathName().toStdString());
    const auto separator = path.rfind ('/');

    if (path.empty() || separator == std::string::npos)
        return false;

    const auto folder = separator == 0 ? std::string ("/") : path.substr (0, separator);
    struct stat folderInfo, replaced;

    if (::stat (folder.c_str(), &folderInfo) != 0 || ! S_ISDIR (folderInfo.st_mode))
        return false;

    const bool replacesFile = ::stat (path.c_str(), &replaced) == 0;

    if (replacesFile && (S_ISDIR (replaced.st_mode) || isWriteProtected (path, replaced)))
        return false;

    removeStaleTemporaryFiles (folder);

    std::string temporaryPath;
    const auto fd = createTemporaryFile (folder, temporaryPath);

    if (fd < 0)
        return false;

    // The new file gets the permissions the user gave the old one (a file only its owner may
    // read stays so). A file system without permissions refuses this, and the save goes on.
    if (replacesFile && S_ISREG (replaced.st_mode))
        ::fchmod (fd, replaced.st_mode & 07777);

    // A full disk shows as a short or failed write, or only when the data is flushed; the size
    // that arrived is checked as well.
    struct stat info;
    bool ok = PosixFileIo::writeAll (fd, data, size)
           && ::fsync (fd) == 0
           && ::fstat (fd, &info) == 0
           && (juce::uint64) info.st_size == (juce::uint64) size;

    ok = (::close (fd) == 0) && ok;
    ok = ok && ::rename (temporaryPath.c_str(), path.c_str()) == 0;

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
