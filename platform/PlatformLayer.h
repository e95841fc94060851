#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace vantel
{

/** The instance of a platform layer that the program uses: the platform's own, unless a test
    has installed a replacement for the lifetime of a ScopedOverride.

    A layer's interface derives from PlatformLayer of itself (const when the layer only answers
    questions, so that a replacement can be a const object) and declares, after the class, the
    getPlatformInstance that its source defines:

        class SystemShell : public PlatformLayer<SystemShell> { ... };
        template <> SystemShell& PlatformLayer<SystemShell>::getPlatformInstance();
*/
template <typename Interface>
class PlatformLayer
{
public:
    /** The instance in use. */
    static Interface& getCurrent()
    {
        if (auto* replacement = replacementInstance.load())
            return *replacement;

        return getPlatformInstance();
    }

    /** Replaces the instance in use for its lifetime. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (Interface& replacement)
            : previous (replacementInstance.exchange (&replacement)) {}

        ~ScopedOverride()                   { replacementInstance.store (previous); }

    private:
        Interface* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };

protected:
    PlatformLayer() = default;
    ~PlatformLayer() = default;

private:
    /** The platform's own instance, made on first use. */
    static Interface& getPlatformInstance();

    static inline std::atomic<Interface*> replacementInstance { nullptr };
};

} // namespace vantel
