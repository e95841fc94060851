// The built VST3 module's presets browser shows its recent tab under the X server while a host
// restores states on a thread of its own, each naming another preset: every restore rewrites the
// recent list that the tab shows and repaints. Under ThreadSanitizer any read of what the host's
// thread writes that nothing orders is a report; in every build the tab shows what was loaded.
#include <gtest/gtest.h>

// The host's side of the VST3 interfaces (the plug-in's component takes the state from them).
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <atomic>
#include <thread>

// After JUCE and the test framework (Xlib's macros).
#include "host/support/HostedMenus.h"

using movra_test::HostedEditorWindow;
using juce::Point;
using juce::Rectangle;

namespace
{
    juce::File recentPluginFolder()
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Ondrel/Movra");
    }

    bool writeRecentPreset (const juce::File& file, const juce::String& section)
    {
        return file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"1.2.5\">\r\n  "
                                     + section + "\r\n</Movra>\r\n");
    }

    /** A host's read-only stream over one block, as a host hands a component its saved state. */
    class BlockStream : public Steinberg::IBStream
    {
    public:
        explicit BlockStream (const juce::MemoryBlock& blockToRead) : block (blockToRead) {}
        virtual ~BlockStream() = default;

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** object) override
        {
            *object = nullptr;
            return Steinberg::kNoInterface;
        }

        Steinberg::uint32 PLUGIN_API addRef() override    { return (Steinberg::uint32) ++references; }
        Steinberg::uint32 PLUGIN_API release() override   { return (Steinberg::uint32) --references; }

        Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
        {
            const auto n = (Steinberg::int32) juce::jmin ((juce::int64) numBytes, (juce::int64) block.getSize() - position);
            std::memcpy (buffer, static_cast<const char*> (block.getData()) + position, (size_t) juce::jmax (0, n));
            position += juce::jmax (0, n);

            if (numBytesRead != nullptr)
                *numBytesRead = juce::jmax (0, n);

            return Steinberg::kResultTrue;
        }

        Steinberg::tresult PLUGIN_API write (void*, Steinberg::int32, Steinberg::int32*) override
        {
            return Steinberg::kResultFalse;
        }

        Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override
        {
            const auto base = mode == kIBSeekSet ? 0 : (mode == kIBSeekCur ? position : (juce::int64) block.getSize());
            position = juce::jlimit ((juce::int64) 0, (juce::int64) block.getSize(), base + pos);

            if (result != nullptr)
                *result = position;

            return Steinberg::kResultTrue;
        }

        Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override
        {
            if (pos != nullptr)
                *pos = position;

            return Steinberg::kResultTrue;
        }

    private:
        const juce::MemoryBlock& block;
        juce::int64 position = 0;
        std::atomic<int> references { 1 };
    };

    /** The rows of dark text inside an area: a table's rows and headings, a panel's labels. */
    int countTextRows (const juce::Image& image, Rectangle<int> area)
    {
        area = area.getIntersection (image.getBounds());

        return (int) movra_test::findTextRowRuns (area.getY(), area.getBottom() - 1, [&] (int y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() < 0.35f)
                    return true;

            return false;
        }).size();
    }

    /** The hosted editor with the presets browser opened from the header's presets menu. */
    struct RecentPresetsHostConcurrency : public ::testing::Test
    {
        void SetUp() override
        {
            // No presets yet: the browser then has its recent tab alone, in front.
            host = std::make_unique<HostedEditorWindow>();
            ASSERT_TRUE (host->isReady()) << host->describeMissing();

            const int w = host->getWidth(), g = juce::roundToInt (0.2f * (float) w);
            presetName = { juce::roundToInt ((float) (w - g) / 2.0f), 13, g, 22 };

            ASSERT_TRUE (host->waitForImage ([&] (const juce::Image& image)
            {
                return movra_test::countBrightPixels (image, presetName) > 30;
            }));
        }

        /** Chooses "Browse..." in the presets menu (Save, Save as, Browse, Freezer) as a user
            does and returns the browser window's area once it shows. */
        Rectangle<int> openBrowser()
        {
            const auto menu = movra_test::openBarMenu (*host, presetName, true, 4, { 44, 288 }, juce::Colour (0xff121212));

            if (menu.rows.size() != 4 || ! movra_test::chooseMenuRow (*host, menu, 2))
                return {};

            // The browser's window (600 x 300, at most the editor less 12 px all round) covers
            // the editor's middle.
            const Rectangle<int> middle (host->getWidth() / 4, 100, host->getWidth() / 2, 120);

            if (! host->waitForImage ([&] (const juce::Image& after)
                {
                    return movra_test::countChangedPixels (menu.before, after, middle) > middle.getWidth() * middle.getHeight() / 2;
                }))
                return {};

            const int width = juce::jmin (600, host->getWidth() - 24), height = juce::jmin (300, host->getHeight() - 24);
            return { (host->getWidth() - width) / 2, (host->getHeight() - height) / 2, width, height };
        }

        std::unique_ptr<HostedEditorWindow> host;
        Rectangle<int> presetName;
    };
}

TEST_F (RecentPresetsHostConcurrency, StatesRestoredOnAHostThreadWhileTheRecentTabRepaints)
{
    ASSERT_FALSE (HasFatalFailure());
    const auto browser = openBrowser();
    ASSERT_FALSE (browser.isEmpty());

    const auto before = host->grab();
    const auto rowsBefore = countTextRows (before, browser);

    // Twelve presets, more than the recent list keeps: every restore moves one to its top and
    // another out of it. Each state names a MIDI-mapping preset as well (the footer shows it).
    constexpr int numPresets = 12, numRestores = 240;
    std::vector<juce::MemoryBlock> states;
    ASSERT_TRUE (recentPluginFolder().getChildFile ("midi").createDirectory());

    for (int i = 0; i < numPresets; ++i)
    {
        const auto name = "Recent " + juce::String (i).paddedLeft ('0', 2) + ".olpreset";
        ASSERT_TRUE (writeRecentPreset (recentPluginFolder().getChildFile ("presets/" + name),
                                        "<PARAMS drive=\"" + juce::String (i + 1) + "\"/>"));
        ASSERT_TRUE (writeRecentPreset (recentPluginFolder().getChildFile ("midi/" + name),
                                        "<MIDIMAPPING drive=\"" + juce::String (i + 20) + "\"/>"));

        states.push_back (movra_test::pluginBlockFromText ("<Movra><lastPreset root=\"USER\" path=\"" + name
                                                           + "\" dirty=\"0\" kind=\"PARAMS\"/><lastPreset root=\"USER\" path=\""
                                                           + name + "\" dirty=\"0\" kind=\"MIDIMAPPING\"/></Movra>"));
    }

    struct ComponentOf : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override    { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;

    host->plugin->getExtensions (visitor);
    auto* component = visitor.component;
    ASSERT_NE (component, nullptr);

    std::atomic<int> restored { 0 };
    std::thread hostThread ([&]
    {
        for (int i = 0; i < numRestores; ++i)
        {
            BlockStream stream (states[(size_t) (i % numPresets)]);
            component->setState (&stream);
            restored.store (i + 1);
        }
    });

    // Meanwhile the pointer goes over the rows (each row it enters is drawn again) and the
    // editor is read back, until the host is done.
    int step = 0;
    const auto done = movra_test::waitUntil ([&]
    {
        const auto y = browser.getY() + 50 + (step * 7) % 120;
        host->pointer.moveTo (HostedEditorWindow::windowX + browser.getCentreX(), HostedEditorWindow::windowY + y);

        if (++step % 10 == 0)
            host->grab();

        return restored.load() == numRestores;
    }, 240000);

    hostThread.join();
    ASSERT_TRUE (done);

    // The last state's presets are current, and the tab lists the presets loaded last.
    const int last = (numRestores - 1) % numPresets;
    EXPECT_TRUE (host->waitForValue ("drive", (double) (last + 1)));

    auto state = host->pluginState();
    ASSERT_NE (state, nullptr);
    ASSERT_NE (state->getChildByName ("MIDIMAPPING"), nullptr);
    EXPECT_EQ (state->getChildByName ("MIDIMAPPING")->getIntAttribute ("drive"), last + 20);

    EXPECT_TRUE (host->waitForImage ([&] (const juce::Image& image)
    {
        return countTextRows (image, browser) >= rowsBefore + 4;
    }));
}
