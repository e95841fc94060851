#pragma once

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace movra_test
{

/** Holds the X display for one test program at a time, for tests that move the server's pointer
    or need the keyboard focus (JUCE closes the popup menus of a program that loses it): programs
    that run side by side on one virtual display would otherwise move each other's pointer, take
    each other's focus and cover each other's windows. A lock file per display, in /tmp. */
class ScopedDisplayLock
{
public:
    ScopedDisplayLock()
    {
        const auto display = juce::SystemStats::getEnvironmentVariable ("DISPLAY", "none")
                                 .retainCharacters ("0123456789abcdefghijklmnopqrstuvwxyz");
        const auto path = "/tmp/movra-display-" + display + ".lock";
        fd = ::open (path.toRawUTF8(), O_CREAT | O_RDWR, 0666);

        if (fd >= 0)
            ::flock (fd, LOCK_EX);
    }

    ~ScopedDisplayLock()
    {
        if (fd >= 0)
        {
            ::flock (fd, LOCK_UN);
            ::close (fd);
        }
    }

private:
    int fd = -1;

    JUCE_DECLARE_NON_COPYABLE (ScopedDisplayLock)
};

} // namespace movra_test
