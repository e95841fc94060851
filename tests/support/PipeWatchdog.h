#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace movra_test
{

/** A named pipe (FIFO) that a test puts where the code under test might open it, with a watchdog
    that keeps the test from hanging: once the deadline passes before finish() is called, it
    marks the run as hung and keeps opening the pipe's writing end and closing it again, which
    lets a reader stuck in open() or read() go on (it reads an empty file). The test then fails
    on hung() instead of waiting forever. The pipe is removed on destruction. */
class PipeWatchdog
{
public:
    PipeWatchdog (const juce::File& pipeFile, int deadlineMs = 20000)
        : pipe (pipeFile)
    {
        pipe.getParentDirectory().createDirectory();
        created = ::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600) == 0;
        watcher = std::thread ([this, deadlineMs] { watch (deadlineMs); });
    }

    ~PipeWatchdog()
    {
        finish();
        watcher.join();
        ::unlink (pipe.getFullPathName().toRawUTF8());
    }

    /** True when the pipe exists as a pipe. */
    bool wasCreated() const noexcept                            { return created; }

    /** Call when the risky call has returned. */
    void finish()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            finished = true;
        }

        wake.notify_all();
    }

    /** True when the deadline passed before finish(): the code blocked on the pipe. */
    bool hung() const noexcept                                  { return timedOut.load(); }

private:
    void watch (int deadlineMs)
    {
        std::unique_lock<std::mutex> lock (mutex);

        if (wake.wait_for (lock, std::chrono::milliseconds (deadlineMs), [this] { return finished; }))
            return;

        timedOut = true;

        while (! finished)
        {
            lock.unlock();
            const auto fd = ::open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);

            if (fd >= 0)
                ::close (fd);

            lock.lock();
            wake.wait_for (lock, std::chrono::milliseconds (5), [this] { return finished; });
        }
    }

    juce::File pipe;
    bool created = false;
    std::mutex mutex;
    std::condition_variable wake;
    bool finished = false;
    std::atomic<bool> timedOut { false };
    std::thread watcher;
};

} // namespace movra_test
