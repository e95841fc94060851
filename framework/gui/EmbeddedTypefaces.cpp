/*
 * Keeps one reference-counted holder of the embedded fonts per process. acquire and release change
 * a counter under a spin lock: the first acquire creates the holder, and the release that brings
 * the count to zero deletes it.
 */
#include "framework/gui/EmbeddedTypefaces.h"

#include "BinaryData.h"

namespace vantel
{

namespace
{
    juce::SpinLock typefacesLock;
    int userCount = 0;
    EmbeddedTypefaces* holder = nullptr;
}

EmbeddedTypefaces::EmbeddedTypefaces()
    : regular (makeFont (BinaryData::MontserratRegular_ttf, BinaryData::MontserratRegular_ttfSize)),
      bold (makeFont (BinaryData::MontserratBold_ttf, BinaryData::MontserratBold_ttfSize)),
      mono (makeFont (BinaryData::NotoMonoRegular_ttf, BinaryData::NotoMonoRegular_ttfSize))
{
}

EmbeddedTypefaces::~EmbeddedTypefaces() = default;

juce::Font EmbeddedTypefaces::makeFont (const char* data, int size)
{
    // A file the platform cannot parse leaves the font on the default typeface.
    if (auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size))
        return juce::Font (typeface);

    return {};
}

EmbeddedTypefaces* EmbeddedTypefaces::acquire()
{
    const juce::SpinLock::ScopedLockType lock (typefacesLock);

    // The holder is built while the lock is held, so a second acquirer waits until the fonts are
    // parsed instead of seeing nullptr.
    if (userCount++ == 0)
        holder = new EmbeddedTypefaces();

    return holder;
}

void EmbeddedTypefaces::release()
{
    const juce::SpinLock::ScopedLockType lock (typefacesLock);

    // A release without a matching acquire is ignored, so the count never drops below zero.
    if (userCount <= 0)
        return;

    if (--userCount == 0)
    {
        delete holder;
        holder = nullptr;
    }
}

int EmbeddedTypefaces::getUserCount()
{
    const juce::SpinLock::ScopedLockType lock (typefacesLock);
    return userCount;
}

EmbeddedTypefaces* EmbeddedTypefaces::getInstanceIfExists()
{
    const juce::SpinLock::ScopedLockType lock (typefacesLock);
    return holder;
}

} // namespace vantel
