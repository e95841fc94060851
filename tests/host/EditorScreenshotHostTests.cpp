#include <gtest/gtest.h>

// After the test framework: Xlib's macros (None, Bool, Status...) would clash with its names.
#include "host/support/HostedEditorWindow.h"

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

    /** The VST3 state a host would hand the plug-in for this block of its own. */
    juce::MemoryBlock hostedStateFor (const juce::XmlElement& pluginState)
    {
        juce::MemoryBlock pluginBlock;
        juce::AudioProcessor::copyXmlToBinary (pluginState, pluginBlock);

        juce::XmlElement hosted ("VST3PluginState");
        hosted.createNewChildElement ("IComponent")->addTextElement (pluginBlock.toBase64Encoding());

        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (hosted, block);
        return block;
    }

    /** A user preset of the plug-in's present values with the drive at 60, and a state that
        names it as the current preset with MIDI switched on. */
    juce::MemoryBlock writePresetAndState (juce::XmlElement& currentState)
    {
        auto* params = currentState.getChildByName ("PARAMS");

        if (params == nullptr)
            return {};

        params->setAttribute ("drive", 60.0);

        juce::XmlElement preset ("Movra");
        preset.setAttribute ("company", "Ondrel");
        preset.setAttribute ("version", "1.2.5");
        preset.addChildElement (new juce::XmlElement (*params));

        const auto presets = juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Ondrel/Movra/presets");
        presets.createDirectory();
        preset.writeTo (presets.getChildFile ("Warm Drive.olpreset"));

        juce::XmlElement state ("Movra");
        state.setAttribute ("isMidiEnabled", "1");
        state.addChildElement (new juce::XmlElement (*params));
        auto* reference = state.createNewChildElement ("lastPreset");
        reference->setAttribute ("root", "USER");
        reference->setAttribute ("path", "Warm Drive.olpreset");
        reference->setAttribute ("dirty", "0");
        return hostedStateFor (state);
    }
}

// The built VST3 module's editor in a host window under the X server, read back from the
// server and saved as a PNG: the panels in the product's dark colour, gold and red knobs and
// faders, readable labels, and both bars with the logos, the current preset's name, "MIDI..."
// and the tooltip of the knob under the pointer.
TEST (EditorHost, Vst3EditorScreenshotShowsThePanelsAndBars)
{
    movra_test::HostedEditorWindow host;
    ASSERT_TRUE (host.isReady()) << host.describeMissing();
    auto& plugin = *host.plugin;

    auto current = host.pluginState();
    ASSERT_NE (current, nullptr);
    const auto state = writePresetAndState (*current);
    ASSERT_GT (state.getSize(), 0u);
    plugin.setStateInformation (state.getData(), (int) state.getSize());

    // Host automation while the editor is open: the knobs show value and modulation arcs.
    for (auto [name, value] : { std::pair { "Drive", 0.6f }, std::pair { "Drive Mod Depth", 0.4f },
                                std::pair { "Crush", 0.5f }, std::pair { "Downsamp", 0.3f },
                                std::pair { "Crush Mod Depth", 0.7f }, std::pair { "Filter Res Mod Depth", 0.5f } })
    {
        auto* parameter = movra_test::findParameter (plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (value);
    }

    // The pointer over the drive knob: its tooltip shows in the footer.
    host.moveTo ({ 66, 109 });

    const juce::Rectangle<int> tooltips { 0, 289, 520, 27 }, presetName { 300, 13, 148, 22 };
    juce::Image shot;

    // The plug-in paints on its own timers, through the host's run loop: wait until everything
    // above shows (the drive knob, the depth knobs, the preset's name and the tooltip).
    host.waitForImage ([&] (const juce::Image& image)
    {
        shot = image;
        return countPixels (image, { 16, 59, 100, 100 }).warm >= 300
            && countPixels (image, { 237, 200, 323, 73 }).warm >= 150
            && movra_test::countBrightPixels (image, presetName, 120) >= 60
            && movra_test::countBrightPixels (image, tooltips, 100) >= 30;
    });

    ASSERT_TRUE (shot.isValid());
    const auto whole = countPixels (shot, shot.getBounds());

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
    EXPECT_GT (whole.background, whole.total / 3) << "the panels' colour 0x151515";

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

    // The bars: both logos, the preset's name, "MIDI..." with the footer's icons, the tooltip.
    struct BarArea { const char* name; juce::Rectangle<int> bounds; int level, minBright; };
    for (const auto& a : { BarArea { "maker logo",   { 16, 4, 112, 35 },   150, 150 },
                           BarArea { "product logo", { 600, 11, 149, 26 }, 150, 150 },
                           BarArea { "preset name",  presetName,           120, 60 },
                           BarArea { "MIDI menu",    { 560, 293, 95, 19 }, 120, 20 },
                           BarArea { "footer icons", { 650, 293, 80, 19 }, 120, 30 },
                           BarArea { "tooltip",      tooltips,             100, 30 } })
        EXPECT_GE (movra_test::countBrightPixels (shot, a.bounds, a.level), a.minBright) << a.name;
}
