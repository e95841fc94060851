#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** Where the system keeps application data: one folder per user and one shared by all users.

    The framework asks the current instance, which is the desktop's own layout unless a test has
    installed a replacement.
*/
class ApplicationDataFolders
{
public:
    virtual ~ApplicationDataFolders() = default;

    /** The per-user application data folder; an empty File when there is none. */
    virtual juce::File getUserFolder() const = 0;

    /** The application data folder shared by all users; an empty File when there is none. */
    virtual juce::File getCommonFolder() const = 0;

    /** The folders in use. */
    static const ApplicationDataFolders& getCurrent();

    /** Replaces the folders in use for its lifetime. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (const ApplicationDataFolders& replacement);
        ~ScopedOverride();

    private:
        const ApplicationDataFolders* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
};

} // namespace vantel
