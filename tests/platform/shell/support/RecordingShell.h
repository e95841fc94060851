#pragma once

#include "platform/shell/SystemShell.h"

namespace movra_test
{

/** A shell that opens nothing: it records the addresses and files it is asked to show, and is
    the shell in use for as long as it lives. */
struct RecordingShell : vantel::SystemShell
{
    bool openUrl (const juce::URL& url) override        { urls.add (url.toString (true)); return true; }
    void revealFile (const juce::File& file) override   { revealed.add (file.getFullPathName()); }

    juce::StringArray urls, revealed;
    vantel::SystemShell::ScopedOverride installed { *this };
};

} // namespace movra_test
