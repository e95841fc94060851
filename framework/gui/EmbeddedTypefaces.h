#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vantel
{

/** The three faces compiled into the module (Montserrat Regular and Bold, Noto Mono), parsed
    once per process and shared by every look-and-feel.

    Look-and-feels acquire the holder in their constructor and release it in their destructor;
    the first acquirer creates it and the last releaser deletes it.
*/
class EmbeddedTypefaces
{
public:
    /** Returns the shared holder, creating it when nobody uses it yet. */
    static EmbeddedTypefaces* acquire();

    /** Gives up one use; the holder is deleted when the count falls to zero. */
    static void release();

    /** The number of current users (for diagnostics and tests). */
    static int getUserCount();

    /** The holder while it exists, else nullptr. */
    static EmbeddedTypefaces* getInstanceIfExists();

    const juce::Font& getRegularFont() const noexcept   { return regular; }
    const juce::Font& getBoldFont() const noexcept      { return bold; }
    const juce::Font& getMonoFont() const noexcept      { return mono; }

    ~EmbeddedTypefaces();

private:
    EmbeddedTypefaces();

    static juce::Font makeFont (const char* data, int size);

    // Declared regular, bold, mono: released in the opposite order.
    juce::Font regular, bold, mono;

    JUCE_DECLARE_NON_COPYABLE (EmbeddedTypefaces)
};

} // namespace vantel
