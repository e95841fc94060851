#include "FreedesktopTrash.h"
#include "platform/folders/XdgApplicationDataFolders.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantel
{

FreedesktopTrash::FreedesktopTrash (const juce::File& trashFolder)
    : customFolder (trashFolder)
{
}

juce::File FreedesktopTrash::getHomeTrashFolder()
{
    auto dataHome = XdgApplicationDataFolders::getFolderFromVariable ("XDG_DATA_HOME");

    if (dataHome == juce::File())
    {
        const auto home = XdgApplicationDataFolders::getHomeFolder();

        if (home == juce::File())
            return {};

        dataHome = home.getChildFile (".local/share");
    }

    return dataHome.getChildFile ("Trash");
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
                                            juce::String& entryName) const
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
        const auto fd = ::open (record.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);

        if (fd >= 0)
        {
            ::close (fd);
            return record;
        }

        if (errno != EEXIST)
            return {};
    }

    return {};
}

bool FreedesktopTrash::moveFile (const juce::File& source, const juce::File& destination)
{
    if (::rename (source.getFullPathName().toRawUTF8(), destination.getFullPathName().toRawUTF8()) == 0)
        return true;

    // Another file system: copy and delete.
    return errno == EXDEV && source.moveFileTo (destination);
}

bool FreedesktopTrash::moveToRecycleBin (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.exists())
        return false;

    const auto trash = getTrashFolder();

    if (trash == juce::File() || ! createFolders (trash))
        return false;

    juce::String entryName;
    const auto record = reserveRecord (trash.getChildFile ("info"), file, entryName);

    if (record == juce::File())
        return false;

    if (! record.replaceWithText (createRecordText (file), false, false, "\n")
        || ! moveFile (file, trash.getChildFile ("files").getChildFile (entryName)))
    {
        record.deleteFile();
        return false;
    }

    return true;
}

} // namespace vantel
