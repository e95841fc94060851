// The built VST3 module's editor is open while a host restores states back to back on a thread of
// its own, each naming another user preset. Every restore changes the current preset that the
// header shows; its presets menu lists every preset, and building it reads every preset file.
// The burst must lead to a few rebuilds, not one for each restore, and the host's message thread
// must go on answering meanwhile. The rebuilds are counted by the file system: a preset no state
// names is opened only when the menu is built.
#include <gtest/gtest.h>

#include "host/support/Vst3BlockStream.h"
#include "support/ThreadTime.h"

#include <atomic>

#include <sys/inotify.h>
#include <unistd.h>

// After JUCE and the test framework (Xlib's macros).
#include "host/support/HostedEditorWindow.h"

using movra_test::HostedEditorWindow;

namespace
{
    juce::File burstPresetsFolder()
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Ondrel/Movra/presets");
    }

    /** Counts how often a file is opened, as the kernel reports it. Its closes are watched too:
        the kernel merges an event into the one before it only when the two are the same. */
    class OpenCounter
    {
    public:
        explicit OpenCounter (const juce::File& file)
            : fd (::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC))
        {
            if (fd >= 0)
                watch = ::inotify_add_watch (fd, file.getFullPathName().toRawUTF8(), IN_OPEN | IN_CLOSE_NOWRITE);
        }

        ~OpenCounter()
        {
            if (fd >= 0)
                ::close (fd);
        }

        bool isWatching() const     { return fd >= 0 && watch >= 0; }

        /** The opens reported since the last call. */
        int take()
        {
            int opens = 0;
            alignas (inotify_event) char buffer[16384];

            for (;;)
            {
                const auto n = ::read (fd, buffer, sizeof (buffer));

                if (n <= 0)
                    return opens;

                for (ssize_t offset = 0; offset < n;)
                {
                    const auto* event = reinterpret_cast<const inotify_event*> (buffer + offset);

                    if ((event->mask & IN_OPEN) != 0)
                        ++opens;

                    offset += (ssize_t) (sizeof (inotify_event) + event->len);
                }
            }
        }

    private:
        int fd = -1, watch = -1;
    };

    void writeBurstPreset (const juce::File& file, int drive)
    {
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"1.2.5\">\r\n"
                              "  <PARAMS drive=\"" + juce::String (drive) + "\"/>\r\n</Movra>\r\n");
    }
}

TEST (RestoreBurstHostConcurrency, ABurstOfRestoresRebuildsThePresetsMenuAFewTimesAndTheMessageThreadAnswers)
{
    constexpr int numPresets = 50, numRestores = 3000;
    ASSERT_TRUE (burstPresetsFolder().createDirectory());
    std::vector<juce::MemoryBlock> states;

    for (int i = 0; i < numPresets; ++i)
    {
        const auto name = "Burst " + juce::String (i).paddedLeft ('0', 3) + ".olpreset";
        writeBurstPreset (burstPresetsFolder().getChildFile (name), i % 100);
        // The MIDI switches and channel change with each state as well (the footer shows them).
        states.push_back (movra_test::pluginBlockFromText ("<Movra isMidiEnabled=\"" + juce::String (i % 2) + "\" ccMidiChan=\""
                                                           + juce::String (i % 17) + "\"><lastPreset root=\"USER\" path=\"" + name
                                                           + "\" dirty=\"0\" kind=\"PARAMS\"/></Movra>"));
    }

    writeBurstPreset (burstPresetsFolder().getChildFile ("Watched.olpreset"), 1);

    auto host = std::make_unique<HostedEditorWindow>();
    ASSERT_TRUE (host->isReady()) << host->describeMissing();

    // The editor has drawn and built its menus once: what it opened so far is not counted.
    ASSERT_TRUE (host->waitForImage ([] (const juce::Image& image) { return image.isValid(); }));
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    OpenCounter watched (burstPresetsFolder().getChildFile ("Watched.olpreset"));
    ASSERT_TRUE (watched.isWatching());

    auto* component = movra_test::vst3ComponentOf (*host->plugin);
    ASSERT_NE (component, nullptr);

    movra_test::BackToBackRestores restores (*component, states, numRestores);

    // Meanwhile the host's message thread posts itself a message and waits for it, again and
    // again: the most processor time the thread spent before a message came through is the
    // work the plug-in kept it busy with (a loaded machine stretches the clock's time far more).
    double longestWork = 0.0;
    int answered = 0;
    const auto burstStart = juce::Time::getMillisecondCounter();

    while (restores.getNumRestored() < numRestores)
    {
        auto delivered = std::make_shared<std::atomic<bool>> (false);
        const auto posted = movra_test::threadSeconds();
        juce::MessageManager::callAsync ([delivered] { delivered->store (true); });

        if (! movra_test::waitUntil ([&] { return delivered->load(); }, 120000))
            break;

        longestWork = juce::jmax (longestWork, movra_test::threadSeconds() - posted);
        ++answered;
    }

    restores.join();
    ASSERT_EQ (restores.getNumRestored(), numRestores);
    const auto burstLength = juce::Time::getMillisecondCounter() - burstStart;

    // Once the burst is over, the menu follows the last preset.
    int rebuilds = 0;
    EXPECT_TRUE (movra_test::waitUntil ([&] { rebuilds += watched.take(); return rebuilds > 0; }));

    // The editor rebuilds its menu once the restores pause for a tenth of a second; a busy machine
    // holds the restoring thread up now and then, and every such pause may make one more rebuild
    // (pauses are timed at the restores' returns, a little apart from the reports: 80 ms counts).
    const auto pauses = restores.countPauses (80);

    std::cout << "restores: " << numRestores << " in " << burstLength << " ms, with " << pauses
              << " pauses of 80 ms or more, menu rebuilds: " << rebuilds
              << ", message-thread answers: " << answered << ", most work before an answer: "
              << juce::roundToInt (longestWork * 1000.0) << " ms of processor time\n";

    // A rebuild at the end of the burst, at most one a second during it and one after each pause,
    // where there were two for each restore; the message thread answered all along, after moments
    // of work (a tenth of a second under a sanitizer), where it answered only once the work that
    // the whole burst had queued was done (20 s and more of processor time).
    EXPECT_GE (rebuilds, 1);
    EXPECT_LE (rebuilds, (int) (burstLength / 1000) + pauses + 2);
    EXPECT_LT (rebuilds, numRestores);
    EXPECT_LT (longestWork, 1.0);

    host.reset();
    burstPresetsFolder().deleteRecursively();
}
