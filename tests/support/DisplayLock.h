#pragma once

#include <juce_core/juce_core.h>

#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace movra_test
{

/** Holds the X display for one test program at a time. Every test that puts a window on the
    desktop holds it: programs that run side by side on one virtual display would otherwise move
    each other's pointer, cover each other's windows and take each other's keyboard focus (a click
    into a window takes it, and JUCE closes the popup menus of a program that loses it). A lock
    file per display, in /tmp. */
class ScopedDisplayLock
{
public:
    ScopedDisplayLock()
    {
        auto& lock = processLock();
        const std::lock_guard<std::mutex> guard (lock.mutex);

        // A program that already holds the display goes on (a fixture and its helpers may each ask).
        if (lock.holders++ > 0)
            return;

        const auto display = juce::SystemStats::getEnvironmentVariable ("DISPLAY", "none")
                                 .retainCharacters ("0123456789abcdefghijklmnopqrstuvwxyz");
        const auto path = "/tmp/movra-display-" + display + ".lock";
        lock.fd = ::open (path.toRawUTF8(), O_CREAT | O_RDWR, 0666);

        if (lock.fd >= 0)
            ::flock (lock.fd, LOCK_EX);
    }

    ~ScopedDisplayLock()
    {
        auto& lock = processLock();
        const std::lock_guard<std::mutex> guard (lock.mutex);

        if (--lock.holders > 0 || lock.fd < 0)
            return;

        ::flock (lock.fd, LOCK_UN);
        ::close (lock.fd);
        lock.fd = -1;
    }

private:
    struct ProcessLock
    {
        std::mutex mutex;
        int holders = 0;
        int fd = -1;
    };

    static ProcessLock& processLock()
    {
        static ProcessLock lock;
        return lock;
    }

    JUCE_DECLARE_NON_COPYABLE (ScopedDisplayLock)
};

} // namespace movra_test
