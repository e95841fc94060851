#include "support/HostTestSupport.h"

#include <gtest/gtest.h>

// After the test framework: Xlib's macros (None, Bool, Status...) would clash with its names.
#include "support/X11WindowGrab.h"

using movra_test::PluginFormat;

namespace
{
    /** Where the screenshot goes: $MOVRA_EDITOR_SCREENSHOT, else screenshots/movra-editor.png in
        the build folder. */
    juce::File screenshotFile()
    {
        const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("MOVRA_EDITOR_SCREENSHOT", {});

        if (juce::File::isAbsolutePath (fromEnvironment))
            return juce::File (fromEnvironment);

        const auto buildFolder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                     .getParentDirectory().getParentDirectory();
        return buildFolder.getChildFile ("screenshots/movra-editor.png");
    }

    struct PixelCount
    {
        int total = 0, background = 0, warm = 0, bright = 0;
    };

    /** Pixels of area: the panel colour, warm (the gold and red accents) and bright (text, thumbs). */
    PixelCount countPixels (const juce::Image& image, juce::Rectangle<int> area)
    {
        PixelCount count;
        area = area.getIntersection (image.getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();
                ++count.total;
                count.background += (c.getARGB() & 0xffffff) == 0x151515 ? 1 : 0;
                count.warm += (r >= 90 && r - b >= 50 && r >= g) ? 1 : 0;
                count.bright += (r >= 110 && g >= 110 && b >= 110) ? 1 : 0;
            }

        return count;
    }
}

// The built VST3 module's editor in a host window under the X server, read back from the
// server and saved as a PNG: the panels in the product's dark colour, gold and red knobs and
// faders, and readable labels.
TEST (EditorHost, Vst3EditorScreenshotShowsThePanels)
{
    auto plugin = movra_test::loadBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);

    movra_test::X11WindowGrab grabber;
    ASSERT_TRUE (grabber.isAvailable()) << "needs an X display (xvfb-run)";

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    // Host automation while the editor is open: the knobs show value and modulation arcs.
    for (auto [name, value] : { std::pair { "Drive", 0.6f }, std::pair { "Drive Mod Depth", 0.4f },
                                std::pair { "Crush", 0.5f }, std::pair { "Downsamp", 0.3f },
                                std::pair { "Crush Mod Depth", 0.7f }, std::pair { "Filter Res Mod Depth", 0.5f } })
    {
        auto* parameter = movra_test::findParameter (*plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (value);
    }

    juce::Component window;
    window.setOpaque (true);
    window.setBounds (60, 60, editor->getWidth(), editor->getHeight());
    window.addAndMakeVisible (*editor);
    window.addToDesktop (juce::ComponentPeer::windowHasDropShadow);
    window.setVisible (true);

    juce::Image shot;
    PixelCount whole;

    // The plug-in paints on its own timers, through the host's run loop: read the window back
    // every 100 ms until it is drawn and shows the automation above on the knobs (the drive knob
    // and the depth knobs).
    auto lastGrab = juce::Time::getMillisecondCounter() - 1000;

    movra_test::waitUntil ([&]
    {
        if (juce::Time::getMillisecondCounter() - lastGrab < 100)
            return false;

        lastGrab = juce::Time::getMillisecondCounter();
        shot = grabber.grab (window.getPeer() != nullptr ? window.getPeer()->getNativeHandle() : nullptr,
                             editor->getWidth(), editor->getHeight());

        return shot.isValid() && countPixels (shot, { 16, 59, 100, 100 }).warm >= 300
                              && countPixels (shot, { 237, 200, 323, 73 }).warm >= 150;
    }, 60000);

    ASSERT_TRUE (shot.isValid());
    whole = countPixels (shot, shot.getBounds());

    const auto file = screenshotFile();
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (shot, out));
    }
    std::cout << "Editor screenshot: " << file.getFullPathName() << std::endl;

    EXPECT_EQ (shot.getHeight(), 316);
    EXPECT_GT (whole.background, whole.total / 2) << "the panels' colour 0x151515";

    // At 750 x 316 the main panel starts 44 px down; its parts as the editor lays them out.
    struct Area { const char* name; juce::Rectangle<int> bounds; int minWarm, minBright; };
    for (const auto& a : { Area { "drive knob",        { 16, 59, 100, 100 },  300, 30 },
                           Area { "filter panel",      { 364, 59, 196, 100 }, 300, 30 },
                           Area { "depth knobs",       { 237, 200, 323, 73 }, 150, 20 },
                           Area { "dry fader",         { 577, 83, 75, 190 },  100, 30 },
                           Area { "modulations label", { 228, 175, 124, 20 }, 0, 40 },
                           Area { "LFO panel",         { 16, 200, 202, 73 },  100, 20 } })
    {
        const auto count = countPixels (shot, a.bounds);
        EXPECT_GE (count.warm, a.minWarm) << a.name;
        EXPECT_GE (count.bright, a.minBright) << a.name;
        EXPECT_GT (count.background, 0) << a.name;
    }

    window.removeChildComponent (editor.get());
    plugin->editorBeingDeleted (editor.get());
    editor.reset();
    window.removeFromDesktop();
    movra_test::waitForPostedMessages();
}
