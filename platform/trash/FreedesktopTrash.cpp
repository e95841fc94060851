#include "FreedesktopTrash.h"
#include "platform/config/XdgBaseDirectories.h"
#include "platform/posix/PosixFileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vantel
{

FreedesktopTrash::FreedesktopTrash (const juce::File& trashFolder)
    : customFolder (trashFolder)
{
}

juce::File FreedesktopTrash::getHomeTrashFolder()
{
    const auto dataHome = XdgBaseDirectories::getDataHome();
    return dataHome != juce::File() ? dataHome.getChildFile ("Trash") : juce::File();
}

juce::File FreedesktopTrash::getTrashFolder() const
{
    return customFolder != juce::File() ? customFolder : getHomeTrashFolder();
}

juce::String FreedesktopTrash::escapePath (const juce::String& path)
{
    juce::String result;
    const auto utf8 = path.toStdString();

    for (auto c : utf8)
    {
        const auto byte = (unsigned char) c;

        if (juce::CharacterFunctions::isLetterOrDigit ((char) byte) && byte < 128)
            result << (char) byte;
        else if (juce::String ("/-_.!~*'()").containsChar ((juce::juce_wchar) byte))
            result << (char) byte;
        else
            result << "%" << juce::String::toHexString ((int) byte).paddedLeft ('0', 2).toUpperCase();
    }

    return result;
}

juce::String FreedesktopTrash::createRecordText (const juce::File& file)
{
    return "[Trash Info]\n"
           "Path=" + escapePath (file.getFullPathName()) + "\n"
           "DeletionDate=" + juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
}

bool FreedesktopTrash::createFolders (const juce::File& trash) const
{
    if (! trash.isDirectory())
    {
        if (! trash.createDirectory())
            return false;

        // The convention asks for a trash only its owner can read.
        ::chmod (trash.getFullPathName().toRawUTF8(), 0700);
    }

    return trash.getChildFile ("files").createDirectory().wasOk()
        && trash.getChildFile ("info").createDirectory().wasOk();
}

juce::File FreedesktopTrash::reserveRecord (const juce::File& infoFolder, const juce::File& file,
                                            const juce::String& text, juce::String& entryName) const
{
    const auto filesFolder = infoFolder.getSiblingFile ("files");
    const auto stem = file.getFileNameWithoutExtension();
    const auto extension = file.getFileExtension();

    for (int attempt = 1; attempt < 10000; ++attempt)
    {
        entryName = attempt == 1 ? file.getFileName()
                                 : stem + "." + juce::String (attempt) + extension;

        if (filesFolder.getChildFile (entryName).exists())
            continue;

        const auto record = infoFolder.getChildFile (entryName + ".trashinfo");
        const auto fd = ::open (record.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);

        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;

            return {};
        }

        // The record is written into the file just reserved; a record that did not reach the
        // disk whole (a full disk) is no record.
        const auto written = PosixFileIo::writeAll (fd, text.toRawUTF8(), text.getNumBytesAsUTF8()) && ::fsync (fd) == 0;

        if (::close (fd) == 0 && written)
            return record;

        record.deleteFile();
        return {};
    }

    return {};
}

bool FreedesktopTrash::copyFile (int source, int destination)
{
    std::vector<char> buffer (65536);

    for (;;)
    {
        const auto n = ::read (source, buffer.data(), buffer.size());

        if (n < 0 && errno == EINTR)
            continue;

        if (n < 0)
            return false;

        if (n == 0)
            return true;

        if (! PosixFileIo::writeAll (destination, buffer.data(), (size_t) n))
            return false;
    }
}

bool FreedesktopTrash::haveSameContents (int a, int b)
{
    if (::lseek (a, 0, SEEK_SET) != 0 || ::lseek (b, 0, SEEK_SET) != 0)
        return false;

    std::vector<char> bufferA (65536), bufferB (65536);

    for (;;)
    {
        const auto n = ::read (a, bufferA.data(), bufferA.size());

        if (n < 0)
            return false;

        size_t done = 0;

        while (done < (size_t) n)
        {
            const auto m = ::read (b, bufferB.data() + done, (size_t) n - done);

            if (m <= 0)
                return false;

            done += (size_t) m;
        }

        if (std::memcmp (bufferA.data(), bufferB.data(), (size_t) n) != 0)
            return false;

        if (n == 0)
            return ::read (b, bufferB.data(), 1) == 0;
    }
}

bool FreedesktopTrash::copyAndRemove (const juce::File& source, const juce::File& destination)
{
    const auto from = ::open (source.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

    if (from < 0)
        return false;

    struct stat info;

    if (::fstat (from, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (from);
        return false;
    }

    const auto to = ::open (destination.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                            info.st_mode & 07777);

    if (to < 0)
    {
        ::close (from);
        return false;
    }

    // Every write checked, flushed to the disk, and the copy read back and compared before the
    // original goes: a full disk shows in one of these, and the file then stays where it was.
    struct stat copied;
    bool ok = copyFile (from, to)
           && ::fsync (to) == 0
           && ::fstat (to, &copied) == 0
           && copied.st_size == info.st_size
           && haveSameContents (from, to);

    ok = (::close (to) == 0) && ok;
    ::close (from);

    if (ok && ::unlink (source.getFullPathName().toRawUTF8()) == 0)
        return true;

    ::unlink (destination.getFullPathName().toRawUTF8());
    return false;
}

bool FreedesktopTrash::moveFile (const juce::File& source, const juce::File& destination)
{
    if (::rename (source.getFullPathName().toRawUTF8(), destination.getFullPathName().toRawUTF8()) == 0)
        return true;

    // Another file system: copy and delete.
    return errno == EXDEV && copyAndRemove (source, destination);
}

bool FreedesktopTrash::moveToRecycleBin (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.exists())
        return false;

    const auto trash = getTrashFolder();

    if (trash == juce::File() || ! createFolders (trash))
        return false;

    juce::String entryName;
    const auto record = reserveRecord (trash.getChildFile ("info"), file, createRecordText (file), entryName);

    if (record == juce::File())
        return false;

    if (! moveFile (file, trash.getChildFile ("files").getChildFile (entryName)))
    {
        record.deleteFile();
        return false;
    }

    return true;
}

} // namespace vantel
