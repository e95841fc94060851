// When a host test fails, what its desktop showed at that moment goes beside the build's other
// screenshots: the whole screen, and the X server's windows with their places and map states. A screen read that found the editor missing then tells whether its window was
// gone, moved, covered or never drawn.
#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>


// After the test framework and JUCE: Xlib's macros clash with names in their headers.
#include "support/X11WindowGrab.h"

namespace
{
    juce::File recordFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                   .getParentDirectory().getParentDirectory().getChildFile ("screenshots");
    }

    void describeWindow (::Display* display, ::Window window, int depth, juce::String& text)
    {
        XWindowAttributes attributes {};

        if (XGetWindowAttributes (display, window, &attributes) == 0)
            return;

        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);

        char* windowName = nullptr;
        XFetchName (display, window, &windowName);
        const char* states[] = { "unmapped", "unviewable", "viewable" };

        text << juce::String::repeatedString ("  ", depth) << juce::String::toHexString ((juce::int64) window)
             << " " << attributes.width << "x" << attributes.height << " at " << x << "," << y << " "
             << states[juce::jlimit (0, 2, attributes.map_state)]
             << (windowName != nullptr ? " \"" + juce::String (windowName) + "\"" : juce::String()) << "\n";

        if (windowName != nullptr)
            XFree (windowName);

        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return;

        // Bottom to top, as the server stacks them.
        for (unsigned int i = 0; i < count; ++i)
            describeWindow (display, children[i], depth + 1, text);

        if (children != nullptr)
            XFree (children);
    }

    /** Every window on the display with its size, place on the screen, map state and name. */
    juce::String describeWindows()
    {
        auto* display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return "no display";

        juce::String text;
        describeWindow (display, DefaultRootWindow (display), 0, text);
        XCloseDisplay (display);
        return text;
    }

    class FailedDesktopRecord : public ::testing::EmptyTestEventListener
    {
    public:
        void OnTestStart (const ::testing::TestInfo& test) override
        {
            recorded = false;
            name = "failed-desktop-" + juce::String (test.test_suite_name()) + "." + test.name();
        }

        void OnTestPartResult (const ::testing::TestPartResult& result) override
        {
            if (recorded || ! result.failed() || std::getenv ("DISPLAY") == nullptr)
                return;

            // (gtest holds its lock here: the test's name was kept as it started.)
            recorded = true;
            const auto folder = recordFolder();
            folder.createDirectory();

            movra_test::X11WindowGrab grabber;
            const auto screen = grabber.grabScreen (0, 0, 1280, 1024);

            if (screen.isValid())
            {
                const auto file = folder.getChildFile (name + ".png");
                file.deleteFile();
                juce::FileOutputStream out (file);
                juce::PNGImageFormat().writeImageToStream (screen, out);
            }

            const auto windows = folder.getChildFile (name + ".txt");
            windows.replaceWithText (describeWindows());
            std::cerr << "the desktop at the first failure: " << windows.getFullPathName().replace (".txt", ".{png,txt}") << "\n";
        }

    private:
        bool recorded = false;
        juce::String name;
    };

    // Registered as the program starts; gtest owns it from then on.
    const bool registered = []
    {
        ::testing::UnitTest::GetInstance()->listeners().Append (new FailedDesktopRecord());
        return true;
    }();
}
