#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** Where the per-user configuration files live (the preferences file among them).

    The framework asks getInstance(); tests install their own folder with ScopedOverride.
*/
class UserConfigFolder
{
public:
    virtual ~UserConfigFolder() = default;

    /** The folder; it may not exist yet. */
    virtual juce::File getFolder() const = 0;

    /** The folder in use: an override when one is installed, else the platform's. */
    static const UserConfigFolder& getInstance();

    /** Replaces the folder in use for its lifetime. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (const UserConfigFolder& replacement);
        ~ScopedOverride();

    private:
        const UserConfigFolder* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
};

} // namespace vantel
