#pragma once

#include "RecycleBin.h"

namespace vantel
{

/** The user's home trash as the freedesktop.org trash convention lays it out.

    The trash is $XDG_DATA_HOME/Trash, else ~/.local/share/Trash; without an absolute folder for
    either there is none, and nothing is trashed (XdgBaseDirectories). A trashed file moves into
    its files/ folder, and a record in info/ (same name plus ".trashinfo") keeps its original
    path and the deletion time, which is what file managers read to restore it. Missing trash
    folders are created. The record is created first and exclusively, so two deletions of files with the
    same name never share an entry.

    A trash on another file system than the file (a home on another disk) gets a copy: it is
    written and flushed with every step checked and compared with the original before the
    original is removed. On a full disk the move fails and the file stays where it was.
*/
class FreedesktopTrash : public RecycleBin
{
public:
    FreedesktopTrash() = default;

    /** A trash at a given folder instead of the user's home trash. */
    explicit FreedesktopTrash (const juce::File& trashFolder);

    bool moveToRecycleBin (const juce::File& file) override;

    /** The trash folder in use (the home trash unless one was given). */
    juce::File getTrashFolder() const;

    /** The home trash: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash, else an empty File. */
    static juce::File getHomeTrashFolder();

    /** An absolute path escaped as the trash records store it: every byte of its UTF-8 form
        outside the unreserved characters and "/" becomes %XX. */
    static juce::String escapePath (const juce::String& path);

private:
    bool createFolders (const juce::File& trash) const;
    juce::File reserveRecord (const juce::File& infoFolder, const juce::File& file, const juce::String& text,
                              juce::String& entryName) const;
    static bool moveFile (const juce::File& source, const juce::File& destination);
    static bool copyAndRemove (const juce::File& source, const juce::File& destination);
    static bool copyFile (int sourceFd, int destinationFd);
    static bool haveSameContents (int fdA, int fdB);
    static juce::String createRecordText (const juce::File& file);

    juce::File customFolder;
};

} // namespace vantel
