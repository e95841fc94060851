// The built VST3 module's presets browser shows its recent tab under the X server while a host
// restores states on a thread of its own, each naming another preset: every restore rewrites the
// recent list that the tab shows and repaints. Under ThreadSanitizer any read of what the host's
// thread writes that nothing orders is a report; in every build the tab shows what was loaded.
#include <gtest/gtest.h>

#include "host/support/Vst3BlockStream.h"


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

    auto* component = movra_test::vst3ComponentOf (*host->plugin);
    ASSERT_NE (component, nullptr);

    movra_test::BackToBackRestores restores (*component, states, numRestores);

    // Meanwhile the pointer goes over the rows (each row it enters is drawn again) and the
    // editor is read back, until the host is done.
    int step = 0;
    const auto done = movra_test::waitUntil ([&]
    {
        const auto y = browser.getY() + 50 + (step * 7) % 120;
        host->pointer.moveTo (HostedEditorWindow::windowX + browser.getCentreX(), HostedEditorWindow::windowY + y);

        if (++step % 10 == 0)
            host->grab();

        return restores.getNumRestored() == numRestores;
    }, 240000);

    restores.join();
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
