// The built VST3 module's tool windows in a host window under the X server, opened as a user
// opens them: with the server's pointer on the header's and footer's commands. Also the
// change-log notice that a newer version on a loopback update service brings, and the interface
// language chosen in the preferences.
#include <gtest/gtest.h>

#include "framework/core/LoopbackHttpServer.h"

// After JUCE and the test framework (Xlib's macros).
#include "host/support/HostedEditorWindow.h"

using movra_test::HostedEditorWindow;
using juce::Point;
using juce::Rectangle;

namespace
{
    juce::File movraConfigFolder()
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Ondrel/Movra");
    }

    juce::File userPresetsFolder()      { return movraConfigFolder().getChildFile ("presets"); }

    void writePreset (const juce::File& file, double drive)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"1.2.5\">\r\n"
                              "  <PARAMS drive=\"" + juce::String (drive) + "\"/>\r\n</Movra>\r\n");
    }

    juce::File screenshotFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                   .getParentDirectory().getParentDirectory().getChildFile ("screenshots");
    }

    void saveScreenshot (const juce::Image& image, const juce::String& name)
    {
        const auto file = screenshotFolder().getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    /** Where the bars put their commands in the editor at its default size, 750 x 316. */
    struct Controls
    {
        const Rectangle<int> presetName { 300, 13, 150, 22 };
        const Point<int> leftLogo { 72, 22 };
        const Rectangle<int> midiSwitch { 659, 293, 18, 18 };
        const Rectangle<int> midiMenu { 569, 293, 81, 19 };
        const Point<int> freezer { 695, 302 };
        const Point<int> preferences { 714, 302 };
        const juce::Range<int> barFreeRows { 44, 288 };
    };

    const juce::Colour menuBackground (0xff121212);

    bool isLight (juce::Colour c)
    {
        return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) >= 170;
    }

    /** The extent of the light pixels that were not there before: a tool window's face. */
    Rectangle<int> newLightArea (const juce::Image& before, const juce::Image& after)
    {
        int x0 = after.getWidth(), y0 = after.getHeight(), x1 = -1, y1 = -1, count = 0;

        for (int y = 0; y < after.getHeight(); ++y)
            for (int x = 0; x < after.getWidth(); ++x)
            {
                const auto c = after.getPixelAt (x, y);

                if (isLight (c) && ! isLight (before.getPixelAt (x, y)))
                {
                    x0 = juce::jmin (x0, x); x1 = juce::jmax (x1, x);
                    y0 = juce::jmin (y0, y); y1 = juce::jmax (y1, y);
                    ++count;
                }
            }

        // A few stray pixels (a highlight, a cursor) are no window.
        if (count < 2000)
            return {};

        return { x0, y0, x1 - x0 + 1, y1 - y0 + 1 };
    }

    struct ToolWindowsHost : public ::testing::Test
    {
        ToolWindowsHost()
        {
            writePreset (userPresetsFolder().getChildFile ("Alpha.olpreset"), 20.0);
            writePreset (userPresetsFolder().getChildFile ("Beta.olpreset"), 70.0);
        }

        void openHost()
        {
            host = std::make_unique<HostedEditorWindow>();
            ASSERT_TRUE (host->isReady()) << host->describeMissing();
            ASSERT_EQ (host->getWidth(), 750);

            ASSERT_TRUE (host->waitForImage ([&] (const juce::Image& image)
            {
                return movra_test::countBrightPixels (image, controls.presetName) > 30;
            }));

            // The pointer rests on the main panel, away from anything that reacts to it.
            host->moveTo ({ 375, 250 });
            movra_test::pumpMessages (50);
        }

        /** Opens the menu of a button and clicks one of its rows; another program on the same
            display may take the focus, which closes a menu at once, so this tries a few times. */
        bool chooseFromMenu (Rectangle<int> button, bool below, size_t numRows, size_t row)
        {
            for (int attempt = 0; attempt < 5; ++attempt)
            {
                host->moveTo (button.getCentre());
                movra_test::pumpMessages (50);
                const auto before = host->grab();
                host->click (button.getCentre());

                std::vector<juce::Range<int>> rows;
                host->waitForImage ([&] (const juce::Image& after)
                {
                    rows = movra_test::findMenuTextRows (before, after, button, below, controls.barFreeRows, menuBackground);
                    return rows.size() >= numRows;
                }, 5000);

                if (rows.size() == numRows)
                {
                    const Point<int> target (button.getX() + 40, rows[row].getStart() + rows[row].getLength() / 2);
                    const auto opened = juce::Time::getMillisecondCounter();
                    host->moveTo (target);
                    movra_test::waitUntil ([&] { return juce::Time::getMillisecondCounter() > opened + 400; });
                    host->click (target);
                    return true;
                }

                host->moveTo ({ 375, 250 });
                movra_test::pumpMessages (300);
            }

            return false;
        }

        /** Waits for a tool window of at least that size to show and returns its face. */
        Rectangle<int> waitForWindow (const juce::Image& before, int minWidth, int minHeight)
        {
            Rectangle<int> area;
            host->waitForImage ([&] (const juce::Image& after)
            {
                area = newLightArea (before, after);
                return area.getWidth() >= minWidth && area.getHeight() >= minHeight;
            });
            return area;
        }

        bool waitForNoWindow (const juce::Image& before)
        {
            return host->waitForImage ([&] (const juce::Image& after) { return newLightArea (before, after).isEmpty(); });
        }

        Controls controls;
        std::unique_ptr<HostedEditorWindow> host;
    };
}

//==============================================================================
TEST_F (ToolWindowsHost, Explore)
{
    openHost();
    const auto base = host->grab();
    saveScreenshot (base, "explore-base.png");

    ASSERT_TRUE (chooseFromMenu (controls.presetName, true, 7, 1));
    auto area = waitForWindow (base, 300, 200);
    saveScreenshot (host->grab(), "explore-save.png");
    std::cout << "save " << area.toString() << std::endl;
}
