// Two instances of the effect, made by the plug-in factory as every module makes them, save
// presets of one name: a save never changes the live values of the instance that saves, and a
// file another instance wrote changes them only when the user loads it.
#include "plugin/PluginFactory.h"

#include "framework/core/PluginProcessor.h"
#include "framework/core/PresetFileManager.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace
{
    std::unique_ptr<vantel::PluginProcessor> createInstance (double drive, double crush)
    {
        std::unique_ptr<vantel::PluginProcessor> instance (dynamic_cast<vantel::PluginProcessor*> (createPluginFilter()));

        if (instance != nullptr)
        {
            instance->getParamById ("drive")->setValue (drive, vantel::paramSourceGesture, nullptr);
            instance->getParamById ("crush")->setValue (crush, vantel::paramSourceGesture, nullptr);
        }

        return instance;
    }

    double valueOf (vantel::PluginProcessor& instance, const char* id)
    {
        return instance.getParamById (id)->getValue();
    }

    /** Runs its action once, right after the manager has written a preset. */
    struct AfterWrite : vantel::PresetFileManagerListener
    {
        void presetSaved (vantel::PresetFileManager*, const juce::File&, const juce::String&) override
        {
            if (auto run = std::exchange (action, nullptr))
                run();
        }

        std::function<void()> action;
    };
}

TEST (TwoInstancePresets, AnotherInstanceSavingOverThePresetBeingSavedLeavesTheLiveValues)
{
    auto a = createInstance (40.0, 60.0);
    auto b = createInstance (90.0, 75.0);
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);

    const auto file = b->getPresetManager()->getUserFolder().getChildFile ("Same.olpreset");

    // A saves the same name between B's write and the end of B's save.
    AfterWrite afterWrite;
    afterWrite.action = [&] { EXPECT_TRUE (a->getPresetManager()->savePresetFile (file)); };
    b->getPresetManager()->addListener (&afterWrite);
    EXPECT_TRUE (b->getPresetManager()->savePresetFile (file));
    b->getPresetManager()->removeListener (&afterWrite);

    EXPECT_EQ (valueOf (*b, "drive"), 90.0);
    EXPECT_EQ (valueOf (*b, "crush"), 75.0);
    EXPECT_EQ (valueOf (*a, "drive"), 40.0);
    EXPECT_EQ (valueOf (*a, "crush"), 60.0);

    // B's save still made the preset current and clean.
    EXPECT_EQ (b->getPresetManager()->getCurrentPresetPath(), file.getFullPathName());
    EXPECT_FALSE (b->getPresetManager()->isDirty());

    file.deleteFile();
}

TEST (TwoInstancePresetsConcurrency, TwoInstancesSavingOneNameFromTwoThreadsKeepTheirOwnValues)
{
    constexpr int savesEach = 500;
    auto a = createInstance (40.0, 60.0);
    auto b = createInstance (90.0, 75.0);
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);

    const auto file = a->getPresetManager()->getUserFolder().getChildFile ("Same.olpreset");
    std::atomic<int> finished { 0 }, failedSaves { 0 };

    auto saveRepeatedly = [&] (vantel::PluginProcessor& instance)
    {
        for (int i = 0; i < savesEach; ++i)
            if (! instance.getPresetManager()->savePresetFile (file))
                ++failedSaves;

        ++finished;
    };

    std::thread first ([&] { saveRepeatedly (*a); });
    std::thread second ([&] { saveRepeatedly (*b); });

    // The message loop runs meanwhile, for whatever the saves post to it.
    const auto done = movra_test::waitUntil ([&] { return finished.load() == 2; }, 600000);
    first.join();
    second.join();
    ASSERT_TRUE (done);
    EXPECT_TRUE (movra_test::waitForPostedMessages());

    EXPECT_EQ (failedSaves.load(), 0);
    EXPECT_EQ (valueOf (*a, "drive"), 40.0);
    EXPECT_EQ (valueOf (*a, "crush"), 60.0);
    EXPECT_EQ (valueOf (*b, "drive"), 90.0);
    EXPECT_EQ (valueOf (*b, "crush"), 75.0);

    file.deleteFile();
}
