#pragma once

namespace movra_test
{

/** JUCE installs its X error handler only in stand-alone applications; without one the first
    X error (for instance a window property a bare Xvfb does not know) ends the test process.
    Tests that put windows on the desktop install this quiet one first. Without Xlib's headers:
    those that include it may compile with others (see movra_batch_sources). */
void installQuietX11ErrorHandler();

} // namespace movra_test
