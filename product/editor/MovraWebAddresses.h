#pragma once

#include <juce_core/juce_core.h>

/** The maker's web addresses that the effect's editor uses: the site (the about box's link),
    the update service's base address and the download page.

    A loopback address stored under "updateServiceAddress" in the preferences replaces the
    update service's address, so that a local stand-in for the service can answer (the tests
    use it); any other value there is ignored.
*/
struct MovraWebAddresses
{
    static juce::String makerSite()             { return "https://www.ondrel.com"; }
    static juce::String releaseNotes()          { return makerSite() + "/releaseNotes/movra"; }
    static juce::String productPage()           { return makerSite() + "/product/movra"; }

    static constexpr const char* updateServiceOverrideKey = "updateServiceAddress";

    /** The stored replacement when it is an http address on the loopback interface, else the
        maker's release-notes address. */
    static juce::String chooseReleaseNotes (const juce::String& storedOverride)
    {
        return isLoopbackHttpAddress (storedOverride) ? storedOverride : releaseNotes();
    }

    static bool isLoopbackHttpAddress (const juce::String& address)
    {
        if (! address.startsWithIgnoreCase ("http://"))
            return false;

        // Host and port only: no user part ("127.0.0.1:80@elsewhere" names another host).
        const auto hostAndPort = address.substring (7).upToFirstOccurrenceOf ("/", false, false);

        if (! hostAndPort.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.:"))
            return false;

        const auto host = hostAndPort.upToFirstOccurrenceOf (":", false, false);
        const auto port = hostAndPort.fromFirstOccurrenceOf (":", false, false);

        if (hostAndPort.containsChar (':') && (port.isEmpty() || ! port.containsOnly ("0123456789")))
            return false;

        return host == "127.0.0.1" || host.equalsIgnoreCase ("localhost");
    }
};
