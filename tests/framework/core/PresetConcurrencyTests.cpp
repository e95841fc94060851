#include "PresetTestFixture.h"
#include "support/WaitUntil.h"

#include <atomic>
#include <thread>

using namespace vantel;

namespace
{
    class PresetConcurrencyTest : public PresetTest {};

    /** Counts notifications from any thread, and reads the file each one carries. */
    struct CountingListener : PresetFileManagerListener
    {
        void dirtyStateChanged (PresetFileManager*, const juce::File& file, bool isDirty) override
        {
            if (isDirty)
                ++dirtyNotifications;

            if (file.getFileName().startsWith ("p"))
                ++namedNotifications;
        }

        std::atomic<int> dirtyNotifications { 0 }, namedNotifications { 0 };
    };
}

// Parameter changes arrive on another thread (MIDI control on the audio thread) while the
// message thread loads presets: the dirty flag and its notification cross threads safely.
TEST_F (PresetConcurrencyTest, ChangesOnAnotherThreadMarkDirtyWhileTheMessageThreadLoads)
{
    const auto a = writePreset (userFolder().getChildFile ("pa.olpreset"), 1);
    const auto b = writePreset (userFolder().getChildFile ("pb.olpreset"), 2);
    makeProcessor();

    CountingListener listener;
    manager().addListener (&listener);

    std::atomic<bool> stop { false };
    std::atomic<int> changes { 0 };
    auto* beta = processor->getParamById ("beta");

    std::thread controller ([&]
    {
        for (int i = 0; ! stop.load(); ++i)
        {
            beta->setValue ((double) (i % 10), paramSourceMidi, nullptr);
            ++changes;
        }
    });

    // The controller may be scheduled late on a loaded machine: the loads start once it runs.
    EXPECT_TRUE (movra_test::waitUntil ([&] { return changes.load() > 0; }));

    for (int i = 0; i < 200; ++i)
        manager().loadPresetFile (i % 2 == 0 ? a : b, nullptr);

    // The controller goes on after the last load, so the dirty mark must come.
    EXPECT_TRUE (movra_test::waitUntil ([&] { return listener.dirtyNotifications.load() > 0
                                                  && listener.namedNotifications.load() > 0; }));
    stop.store (true);
    controller.join();

    EXPECT_EQ (manager().getCurrentPresetPath(), b.getFullPathName());

    manager().removeListener (&listener);
}
