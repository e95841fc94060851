/*
 * Finds preset files in a folder tree, sorts their paths, reads files and turns their bytes into
 * XML outlines. walk descends folders with opendir and readdir, skips names starting with a dot
 * and names that are not UTF-8, follows links through stat, remembers each folder's device and
 * inode so no folder is walked twice, and stops descending at a fixed depth. findFiles collects
 * every match, while containsFile stops at the first one. outlineOf first tries a fast reader that
 * keeps only the root's name and attributes and the names of its direct children, and falls back
 * to the full SafeXmlParser whenever the text is not in that simple form. readOutline and parse
 * read the file first and refuse hidden names.
 */
#include "PresetFileScanner.h"
#include "SafeFile.h"
#include "SafeText.h"
#include "SafeXmlParser.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vantel
{

namespace
{
    // Deep enough for any bank layout.
    constexpr int maxFolderDepth = 32;

    // Folders already walked, so a folder reached again through a link is neither listed twice
    // nor followed round a loop.
    using VisitedFolders = std::set<std::pair<dev_t, ino_t>>;

    // Compares the name's tail with the suffix, ignoring case: for "A.XML" (length 5) and ".xml",
    // the comparison starts at offset 1. An empty suffix matches every name.
    bool endsWithIgnoringCase (const char* name, size_t length, const std::string& suffix)
    {
        if (length < suffix.size())
            return false;

        return ::strncasecmp (name + length - suffix.size(), suffix.c_str(), suffix.size()) == 0;
    }

    // Calls found (path) for every matching file; stops early when it returns false.
    template <typename Callback>
    bool walk (std::string& path, const std::string& suffix, int depth, VisitedFolders& visited, Callback&& found)
    {
        // A folder that cannot be opened yields nothing, but returning true lets the caller's walk
        // go on with its other entries.
        auto* dir = ::opendir (path.c_str());

        if (dir == nullptr)
            return true;

        struct stat folderInfo;

        // fstat on the opened handle identifies the folder actually reached, so a link and its
        // target share one key. A folder seen before, or one whose status cannot be read, is
        // skipped.
        if (::fstat (::dirfd (dir), &folderInfo) != 0 || ! visited.insert ({ folderInfo.st_dev, folderInfo.st_ino }).second)
        {
            ::closedir (dir);
            return true;
        }

        bool keepGoing = true;
        // One path buffer serves the whole recursion: each entry is appended after baseLength and
        // trimmed back afterwards, and the final resize leaves the caller's path as it was.
        const auto baseLength = path.size();

        while (keepGoing)
        {
            const auto* entry = ::readdir (dir);

            if (entry == nullptr)
                break;

            const auto* name = entry->d_name;

            if (name[0] == '.')
                continue;   // hidden, or the folder itself and its parent

            // A name that is not UTF-8 cannot be held in a path string and found again.
            if (! SafeText::isWellFormedUtf8 (name, std::strlen (name)))
                continue;

            path.resize (baseLength);
            path += '/';
            path += name;

            auto type = entry->d_type;

            // stat follows a link to its target, so a broken link fails and is skipped. Anything
            // that is neither a folder nor a regular file ends as DT_UNKNOWN and is ignored.
            if (type == DT_LNK || type == DT_UNKNOWN)
            {
                struct stat info;

                if (::stat (path.c_str(), &info) != 0)
                    continue;

                type = S_ISDIR (info.st_mode) ? DT_DIR : (S_ISREG (info.st_mode) ? DT_REG : DT_UNKNOWN);
            }

            if (type == DT_DIR)
            {
                // The root is depth 0, so folders down to 32 levels below it are entered, and
                // deeper ones are passed over without notice.
                if (depth < maxFolderDepth)
                    keepGoing = walk (path, suffix, depth + 1, visited, found);
            }
            else if (type == DT_REG && endsWithIgnoringCase (name, std::strlen (name), suffix))
            {
                // A false from the callback ends this loop and, through each enclosing call's
                // return value, every walk above it.
                keepGoing = found (path);
            }
        }

        path.resize (baseLength);
        ::closedir (dir);
        return keepGoing;
    }

    //==============================================================================
    /** One pass over a text in the simple form of XML; fails on anything else. */
    class SimpleOutlineReader
    {
    public:
        // The text is bounded by end and need not end with a zero byte.
        SimpleOutlineReader (const char* text, size_t size)
            : p (reinterpret_cast<const unsigned char*> (text)), end (p + size) {}

        std::unique_ptr<juce::XmlElement> read()
        {
            // Nothing is not XML; and the framework's text ends at a zero byte, so input that
            // holds one is left to the full parser.
            if (p == nullptr || size() == 0 || std::memchr (p, 0, size()) != nullptr)
                return {};

            // Skips a UTF-8 byte order mark.
            if (size() >= 3 && p[0] == 0xef && p[1] == 0xbb && p[2] == 0xbf)
                p += 3;

            skipSpace();

            // The declaration is skipped up to its "?>" without its contents being checked.
            if (startsWith ("<?xml"))
            {
                if (! skipPast ("?>"))
                    return {};

                skipSpace();
            }

            if (! readDocumentElement())
                return {};

            skipSpace();
            // Anything but whitespace after the root element, such as a trailing comment, fails
            // here, so the full parser decides.
            return p == end ? std::move (root) : nullptr;
        }

    private:
        size_t size() const noexcept                            { return (size_t) (end - p); }
        static bool isSpace (unsigned char c) noexcept          { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
        static bool isNameStart (unsigned char c) noexcept      { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
        static bool isNameChar (unsigned char c) noexcept       { return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':'; }

        void skipSpace() noexcept
        {
            while (p < end && isSpace (*p))
                ++p;
        }

        bool startsWith (const char* text) const noexcept
        {
            const auto length = std::strlen (text);
            return size() >= length && std::memcmp (p, text, length) == 0;
        }

        // Scans byte by byte; on failure p is left near the end, which makes the whole read fail.
        bool skipPast (const char* text) noexcept
        {
            const auto length = std::strlen (text);

            for (; size() >= length; ++p)
            {
                if (std::memcmp (p, text, length) == 0)
                {
                    p += length;
                    return true;
                }
            }

            return false;
        }

        // Only ASCII letters, digits and "_-.:" are accepted, so a tag with any other character
        // fails and goes to the full parser.
        bool readName (std::string& name)
        {
            if (p >= end || ! isNameStart (*p))
                return false;

            const auto* start = p;

            while (p < end && isNameChar (*p))
                ++p;

            name.assign (reinterpret_cast<const char*> (start), (size_t) (p - start));
            return true;
        }

        // At an '&': only the five named entities.
        bool readEntity (std::string* decoded)
        {
            // Numeric character references are not among these, so text holding one fails here.
            static const struct { const char* text; char value; } entities[] =
                { { "&amp;", '&' }, { "&lt;", '<' }, { "&gt;", '>' }, { "&quot;", '"' }, { "&apos;", '\'' } };

            for (auto& e : entities)
            {
                if (startsWith (e.text))
                {
                    p += std::strlen (e.text);

                    if (decoded != nullptr)
                        *decoded += e.value;

                    return true;
                }
            }

            return false;
        }

        // More names than the full parser takes: it refuses the file for both.
        bool countName() noexcept
        {
            return ++names <= SafeXmlParser::maxNames;
        }

        // Reads the attributes of an opening tag and its end; selfClosing tells which end.
        bool readAttributes (juce::XmlElement* target, bool& selfClosing)
        {
            std::string name, value;
            int numAttributes = 0;

            for (;;)
            {
                skipSpace();

                if (p >= end)
                    return false;

                if (*p == '>')
                {
                    ++p;
                    selfClosing = false;
                    return true;
                }

                if (startsWith ("/>"))
                {
                    p += 2;
                    selfClosing = true;
                    return true;
                }

                if (! readName (name) || ! countName())
                    return false;

                // Each attribute set is looked for among those before it: an element with many
                // is left to the full parser, which appends them.
                if (target != nullptr && ++numAttributes > maxKeptAttributes)
                    return false;

                skipSpace();

                if (p >= end || *p != '=')
                    return false;

                ++p;
                skipSpace();

                if (p >= end || (*p != '"' && *p != '\''))
                    return false;

                // Either quote may open a value, which then runs to the same quote. A raw '<' or a
                // zero byte inside it fails the read.
                const auto quote = *p++;
                value.clear();

                while (p < end && *p != quote)
                {
                    if (*p == '&')
                    {
                        if (! readEntity (target != nullptr ? &value : nullptr))
                            return false;
                    }
                    else if (*p == '<' || *p == 0)
                    {
                        return false;
                    }
                    else
                    {
                        if (target != nullptr)
                            value += (char) *p;

                        ++p;
                    }
                }

                if (p >= end)
                    return false;

                ++p;

                // setAttribute replaces an attribute of the same name, so a repeated attribute
                // keeps only its last value.
                if (target != nullptr)
                    target->setAttribute (juce::String::fromUTF8 (name.data(), (int) name.size()),
                                          juce::String::fromUTF8 (value.data(), (int) value.size()));
            }
        }

        // Returns true when stopped at a '<', and false when the text ends first or holds an
        // unknown entity.
        bool skipText()
        {
            while (p < end && *p != '<')
            {
                if (*p == '&')
                {
                    if (! readEntity (nullptr))
                        return false;
                }
                else if (*p == 0)
                {
                    return false;
                }
                else
                {
                    ++p;
                }
            }

            return p < end;
        }

        // open is a stack of unclosed tag names. Only the direct children of the root are
        // recorded, by name alone; their attributes and deeper elements are checked for form but
        // not kept. For <a x="1"><b y="2"><c/></b><d/></a> the result is a with x="1" and children
        // b and d, neither with attributes.
        bool readDocumentElement()
        {
            std::string name;

            if (p >= end || *p != '<')
                return false;

            ++p;

            if (! readName (name) || ! countName())
                return false;

            root = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name.data(), (int) name.size()));

            bool selfClosing = false;

            if (! readAttributes (root.get(), selfClosing))
                return false;

            if (selfClosing)
                return true;

            std::vector<std::string> open { name };

            // Added to the root at the end, each in front of the next: adding one after the
            // others walks through all of them.
            std::vector<std::unique_ptr<juce::XmlElement>> children;

            while (! open.empty())
            {
                if (! skipText())
                    return false;

                // skipText returned true, so p is at a '<'.
                ++p;   // the '<'

                if (p < end && *p == '/')
                {
                    ++p;

                    // The closing name must match the innermost open tag, so <a><b></a> fails.
                    if (! readName (name) || name != open.back())
                        return false;

                    skipSpace();

                    if (p >= end || *p != '>')
                        return false;

                    ++p;
                    open.pop_back();
                    continue;
                }

                if (! readName (name))
                    return false;   // comments, CDATA, instructions: left to the full parser

                if (! countName())
                    return false;

                // Deeper than the full parser takes: it refuses the file for both.
                if ((int) open.size() >= SafeXmlParser::maxDepth)
                    return false;

                if (open.size() == 1)
                    children.push_back (std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name.data(), (int) name.size())));

                if (! readAttributes (nullptr, selfClosing))
                    return false;

                if (! selfClosing)
                    open.push_back (name);
            }

            // Prepending in reverse keeps document order: for children b and d, d is prepended
            // first, then b, giving b, d.
            for (auto i = children.rbegin(); i != children.rend(); ++i)
                root->prependChildElement (i->release());

            return true;
        }

        static constexpr int maxKeptAttributes = 64;

        const unsigned char* p;
        const unsigned char* const end;
        std::unique_ptr<juce::XmlElement> root;
        int names = 0;
    };

    bool isHiddenName (const juce::File& file)
    {
        return file.getFileName().startsWithChar ('.');
    }
}

//==============================================================================
juce::StringArray PresetFileScanner::findFiles (const juce::File& folder, const juce::String& extension)
{
    // The paths come out in readdir order, joined with '/'; callers sort them with sortNaturally
    // when order matters.
    juce::StringArray result;
    std::string path (folder.getFullPathName().toStdString());
    const auto suffix = extension.toStdString();

    VisitedFolders visited;
    walk (path, suffix, 0, visited, [&result] (const std::string& found)
    {
        result.add (juce::String::fromUTF8 (found.data(), (int) found.size()));
        return true;
    });

    return result;
}

bool PresetFileScanner::containsFile (const juce::File& folder, const juce::String& extension)
{
    // The callback returns false, so the first match ends the whole walk.
    bool any = false;
    std::string path (folder.getFullPathName().toStdString());

    VisitedFolders visited;
    walk (path, extension.toStdString(), 0, visited, [&any] (const std::string&)
    {
        any = true;
        return false;
    });

    return any;
}

// Sorts by what follows the shared folder, naturally and ignoring case. For "/p/Bank/a10.x" and
// "/p/Bank/a2.x", the shared prefix "/p/Bank/a" has its last '/' at index 7, so the keys are
// "a10.x" and "a2.x", and "a2.x" sorts first.
void PresetFileScanner::sortNaturally (juce::StringArray& paths)
{
    if (paths.size() < 2)
        return;

    // The folder all paths share cannot change the order: compare only what follows it.
    const auto& first = paths[0];
    auto commonLength = first.length();

    for (auto& path : paths)
    {
        auto a = first.getCharPointer();
        auto b = path.getCharPointer();
        int n = 0;

        // The prefix can only shrink, and it stops at the end of the shorter path.
        while (n < commonLength && ! b.isEmpty() && *a == *b)
        {
            ++a;
            ++b;
            ++n;
        }

        commonLength = n;
    }

    // Cutting at the last '/' makes every key start at a name. With no '/' in the prefix,
    // lastIndexOfChar gives -1, so whole paths are compared.
    const auto common = first.substring (0, commonLength).lastIndexOfChar ('/') + 1;

    std::vector<std::pair<juce::String, juce::String>> keyed;
    keyed.reserve ((size_t) paths.size());

    for (auto& path : paths)
        keyed.emplace_back (path.substring (common), path);

    std::sort (keyed.begin(), keyed.end(), [] (const auto& a, const auto& b)
    {
        return a.first.compareNatural (b.first, false) < 0;
    });

    // Writes the sorted full paths back in key order.
    for (int i = 0; i < paths.size(); ++i)
        paths.getReference (i) = keyed[(size_t) i].second;
}

bool PresetFileScanner::readFile (const juce::File& file, juce::MemoryBlock& destination)
{
    // Hidden names are refused before any byte is read.
    return ! isHiddenName (file) && SafeFile::read (file, destination);
}

std::unique_ptr<juce::XmlElement> PresetFileScanner::readSimpleOutline (const char* text, size_t size)
{
    // Anything but well-formed UTF-8 is left to the full parser, so both always agree.
    if (! SafeText::isWellFormedUtf8 (text, size))
        return {};

    return SimpleOutlineReader (text, size).read();
}

std::unique_ptr<juce::XmlElement> PresetFileScanner::outlineOf (const juce::MemoryBlock& data)
{
    // Text the simple reader refuses goes to the full parser.
    if (auto outline = readSimpleOutline (static_cast<const char*> (data.getData()), data.getSize()))
        return outline;

    return documentOf (data);
}

std::unique_ptr<juce::XmlElement> PresetFileScanner::documentOf (const juce::MemoryBlock& data)
{
    // The full parser sees the bytes as converted by SafeText::fromBytes.
    return SafeXmlParser::parse (SafeText::fromBytes (data.getData(), data.getSize()));
}

std::unique_ptr<juce::XmlElement> PresetFileScanner::readOutline (const juce::File& file)
{
    juce::MemoryBlock data;
    // Returns null when the file is hidden or unreadable, and otherwise whatever outlineOf gives.
    return readFile (file, data) ? outlineOf (data) : nullptr;
}

std::unique_ptr<juce::XmlElement> PresetFileScanner::parse (const juce::File& file)
{
    juce::MemoryBlock data;
    // Like readOutline, but always through the full parser, so the whole document is kept.
    return readFile (file, data) ? documentOf (data) : nullptr;
}

} // namespace vantel
