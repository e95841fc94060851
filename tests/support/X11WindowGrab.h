#pragma once

#include "support/WaitUntil.h"
#include "support/X11Connect.h"

#include <juce_graphics/juce_graphics.h>

// After JUCE and the test framework: Xlib's macros (None, Bool, Status...) clash with their names.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <vector>

namespace movra_test
{

/** Reads back what the X server shows of a window, child windows included (a hosted plug-in
    draws into a native window of its own, which a component snapshot of the host cannot see);
    a null image when there is no display or the read fails. */
class X11WindowGrab
{
public:
    X11WindowGrab()
    {
        // Only stand-alone applications get the application framework's X error handler;
        // Xlib's default one would end the test process at the first error.
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

        // A busy shared server may refuse a connection for a moment (every client slot taken):
        // waits until it takes one.
        display = openXDisplayWhenTaken();
    }

    ~X11WindowGrab()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isAvailable() const noexcept      { return display != nullptr; }

    juce::Image grab (void* nativeWindow, int width, int height)
    {
        if (nativeWindow == nullptr)
            return {};

        return grabDrawable ((Window) reinterpret_cast<juce::pointer_sized_uint> (nativeWindow), 0, 0, width, height);
    }

    /** Whether a window manager runs on the display: it names its check window on the root
        window, as every current window manager does. */
    bool hasWindowManager()
    {
        if (display == nullptr)
            return false;

        const auto check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", True);

        if (check == 0)
            return false;

        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;

        if (XGetWindowProperty (display, DefaultRootWindow (display), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining, &data) != Success)
            return false;

        if (data != nullptr)
            XFree (data);

        return type == XA_WINDOW && count == 1;
    }

    /** The screen areas of the pop-up windows shown now: mapped top-level windows that the
        window manager does not manage (override-redirect), such as a menu that is a window of its
        own. */
    std::vector<juce::Rectangle<int>> findPopupWindows()
    {
        std::vector<juce::Rectangle<int>> popups;

        if (display == nullptr)
            return popups;

        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
            return popups;

        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.override_redirect
                 && attributes.map_state == IsViewable && attributes.width > 1 && attributes.height > 1)
                popups.push_back ({ attributes.x, attributes.y, attributes.width, attributes.height });
        }

        if (children != nullptr)
            XFree (children);

        return popups;
    }

    /** An area of the screen as it shows, with every window over it (pop-up menus are windows
        of their own, which a read-back of the window below leaves black). */
    juce::Image grabScreen (int x, int y, int width, int height)
    {
        if (display == nullptr)
            return {};

        return grabDrawable (DefaultRootWindow (display), x, y, width, height);
    }

private:
    juce::Image grabDrawable (Window window, int x, int y, int width, int height)
    {
        if (! isAvailable() || width <= 0 || height <= 0)
            return {};

        XSync (display, False);
        auto* xImage = XGetImage (display, window, x, y, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap);

        if (xImage == nullptr)
            return {};

        juce::Image image (juce::Image::RGB, width, height, false);
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto p = xImage->f.get_pixel (xImage, x, y);
                pixels.setPixelColour (x, y, juce::Colour (channel (p, xImage->red_mask),
                                                           channel (p, xImage->green_mask),
                                                           channel (p, xImage->blue_mask)));
            }

        xImage->f.destroy_image (xImage);
        return image;
    }

    static juce::uint8 channel (unsigned long pixel, unsigned long mask) noexcept
    {
        if (mask == 0)
            return 0;

        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;

        const auto value = (pixel & mask) >> shift;
        const auto maximum = mask >> shift;
        return (juce::uint8) (value * 255 / maximum);
    }

    Display* display = nullptr;
};

} // namespace movra_test
