#pragma once

#include "support/WaitUntil.h"

#include <juce_graphics/juce_graphics.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <vector>

namespace movra_test
{

/** Reads back what the X server shows of a window, child windows included (a hosted plug-in
    draws into a native window of its own, which a component snapshot of the host cannot see).
    Xlib is loaded at run time, as the application framework does; a null image when that or
    the read fails. */
class X11WindowGrab
{
public:
    X11WindowGrab()
    {
        library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);

        if (library == nullptr)
            return;

        openDisplay  = reinterpret_cast<decltype (openDisplay)>  (dlsym (library, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype (closeDisplay)> (dlsym (library, "XCloseDisplay"));
        getImage     = reinterpret_cast<decltype (getImage)>     (dlsym (library, "XGetImage"));
        sync         = reinterpret_cast<decltype (sync)>         (dlsym (library, "XSync"));
        setHandler   = reinterpret_cast<decltype (setHandler)>   (dlsym (library, "XSetErrorHandler"));
        rootWindow   = reinterpret_cast<decltype (rootWindow)>   (dlsym (library, "XDefaultRootWindow"));
        internAtom   = reinterpret_cast<decltype (internAtom)>   (dlsym (library, "XInternAtom"));
        getProperty  = reinterpret_cast<decltype (getProperty)>  (dlsym (library, "XGetWindowProperty"));
        freeData     = reinterpret_cast<decltype (freeData)>     (dlsym (library, "XFree"));
        queryTree    = reinterpret_cast<decltype (queryTree)>    (dlsym (library, "XQueryTree"));
        getAttributes = reinterpret_cast<decltype (getAttributes)> (dlsym (library, "XGetWindowAttributes"));

        // Only stand-alone applications get the application framework's X error handler;
        // Xlib's default one would end the test process at the first error.
        if (setHandler != nullptr)
            setHandler ([] (Display*, XErrorEvent*) { return 0; });

        // A busy shared server may refuse a connection for a moment (every client slot taken):
        // waits until it takes one.
        if (openDisplay != nullptr)
            waitUntil ([this] { return (display = openDisplay (nullptr)) != nullptr; });
    }

    ~X11WindowGrab()
    {
        if (display != nullptr && closeDisplay != nullptr)
            closeDisplay (display);
    }

    bool isAvailable() const noexcept      { return display != nullptr && getImage != nullptr && sync != nullptr; }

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
        if (display == nullptr || rootWindow == nullptr || internAtom == nullptr || getProperty == nullptr || freeData == nullptr)
            return false;

        const auto check = internAtom (display, "_NET_SUPPORTING_WM_CHECK", True);

        if (check == 0)
            return false;

        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;

        if (getProperty (display, rootWindow (display), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining, &data) != Success)
            return false;

        if (data != nullptr)
            freeData (data);

        return type == XA_WINDOW && count == 1;
    }

    /** The screen areas of the pop-up windows shown now: mapped top-level windows that the
        window manager does not manage (override-redirect), such as a menu that is a window of its
        own. */
    std::vector<juce::Rectangle<int>> findPopupWindows()
    {
        std::vector<juce::Rectangle<int>> popups;

        if (display == nullptr || queryTree == nullptr || getAttributes == nullptr || rootWindow == nullptr || freeData == nullptr)
            return popups;

        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (queryTree (display, rootWindow (display), &root, &parent, &children, &count) == 0)
            return popups;

        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes {};

            if (getAttributes (display, children[i], &attributes) != 0 && attributes.override_redirect
                 && attributes.map_state == IsViewable && attributes.width > 1 && attributes.height > 1)
                popups.push_back ({ attributes.x, attributes.y, attributes.width, attributes.height });
        }

        if (children != nullptr)
            freeData (children);

        return popups;
    }

    /** An area of the screen as it shows, with every window over it (pop-up menus are windows
        of their own, which a read-back of the window below leaves black). */
    juce::Image grabScreen (int x, int y, int width, int height)
    {
        if (rootWindow == nullptr || display == nullptr)
            return {};

        return grabDrawable (rootWindow (display), x, y, width, height);
    }

private:
    juce::Image grabDrawable (Window window, int x, int y, int width, int height)
    {
        if (! isAvailable() || width <= 0 || height <= 0)
            return {};

        sync (display, False);
        auto* xImage = getImage (display, window, x, y, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap);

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

    void* library = nullptr;
    Display* display = nullptr;
    Display* (*openDisplay) (const char*) = nullptr;
    int (*closeDisplay) (Display*) = nullptr;
    XImage* (*getImage) (Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int) = nullptr;
    int (*sync) (Display*, Bool) = nullptr;
    XErrorHandler (*setHandler) (XErrorHandler) = nullptr;
    Window (*rootWindow) (Display*) = nullptr;
    Atom (*internAtom) (Display*, const char*, Bool) = nullptr;
    int (*getProperty) (Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*, unsigned long*, unsigned char**) = nullptr;
    int (*freeData) (void*) = nullptr;
    Status (*queryTree) (Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    Status (*getAttributes) (Display*, Window, XWindowAttributes*) = nullptr;
};

} // namespace movra_test
