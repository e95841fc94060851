#include "X11ConnectionErrors.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <poll.h>

#include "LoadedLibrary.h"
#include "plugin/JuceOverlayHooks.h"

// Xlib's internal header (a connection's flags, its extension list; it defines min and max):
// this source compiles on its own (see movra_batch_sources).
#include <X11/Xlibint.h>

namespace vantel
{

namespace
{
    /** The functions of Xlib's that keep a connection's errors and end on the connection: its
        own converters of its errors, its extension data, its lock and its exit handler. Found
        once in the library the process has (the framework's window system loads it at run time
        too); complete() is false when one is missing, and setIOErrorExitHandler is null with an
        Xlib older than 1.7. */
    struct XlibFunctions
    {
        static const XlibFunctions& get()
        {
            static const XlibFunctions functions;
            return functions;
        }

        bool complete() const noexcept      { return found; }

        using WireToError = Bool (*) (Display*, XErrorEvent*, xError*);
        WireToError (*setWireToError) (Display*, int, WireToError) = nullptr;
        XExtCodes* (*addExtension) (Display*) = nullptr;
        XExtData** (*headOfExtensionList) (XEDataObject) = nullptr;
        int (*addToExtensionList) (XExtData**, XExtData*) = nullptr;
        void (*lockDisplay) (Display*) = nullptr;
        void (*unlockDisplay) (Display*) = nullptr;
        void (*setIOErrorExitHandler) (Display*, void (*) (Display*, void*), void*) = nullptr;

    private:
        XlibFunctions()
        {
            const LoadedLibrary xlib ("libX11.so.6");

            found = xlib.find (setWireToError, "XESetWireToError")
                     && xlib.find (addExtension, "XAddExtension")
                     && xlib.find (headOfExtensionList, "XEHeadOfExtensionList")
                     && xlib.find (addToExtensionList, "XAddToExtensionList")
                     && xlib.find (lockDisplay, "XLockDisplay")
                     && xlib.find (unlockDisplay, "XUnlockDisplay");

            // Xlib 1.7 and later.
            xlib.find (setIOErrorExitHandler, "XSetIOErrorExitHandler");
        }

        bool found = false;
    };

    /** What a connection keeps of its errors, in the connection's own extension data. */
    struct Record
    {
        std::atomic<unsigned int> errors { 0 };
    };

    int freeRecord (XExtData* data)
    {
        delete reinterpret_cast<Record*> (data->private_data);
        data->private_data = nullptr;
        return 0;
    }

    /** The connection's record: the extension data that this file frees. */
    Record* findRecord (Display* display)
    {
        XEDataObject object;
        object.display = display;

        for (auto* data = *XlibFunctions::get().headOfExtensionList (object); data != nullptr; data = data->next)
            if (data->free_private == freeRecord)
                return reinterpret_cast<Record*> (data->private_data);

        return nullptr;
    }

    /** Declines every error: Xlib drops it before the process's handler. Called with the
        connection locked. */
    Bool keepError (Display* display, XErrorEvent*, xError*)
    {
        if (auto* record = findRecord (display))
            ++record->errors;

        return False;
    }

    /** Lets Xlib go on once the process's handler has returned from a connection's I/O error:
        Xlib has marked the connection, and every later call on it does nothing (Xlib's own exit
        handler ends the process). */
    void keepConnectionEnd (Display*, void*) {}

    /** Whether the other end of the connection's socket has closed: the server has gone. */
    bool hasServerGone (Display* display)
    {
        pollfd socket { ConnectionNumber (display), POLLIN | POLLRDHUP, 0 };
        return poll (&socket, 1, 0) > 0 && (socket.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
    }
}

bool X11ConnectionErrors::keepOnConnection (_XDisplay* display)
{
    const auto& x = XlibFunctions::get();

    if (display == nullptr || ! x.complete())
        return false;

    x.lockDisplay (display);
    const bool installed = findRecord (display) != nullptr;
    x.unlockDisplay (display);

    if (installed)
        return true;

    // A number of the connection's own for the record, which no extension shares.
    auto* codes = x.addExtension (display);
    auto* data = static_cast<XExtData*> (std::calloc (1, sizeof (XExtData)));
    auto* record = new (std::nothrow) Record();

    if (codes == nullptr || data == nullptr || record == nullptr)
    {
        std::free (data);
        delete record;
        return false;
    }

    data->number = codes->extension;
    data->free_private = freeRecord;
    data->private_data = reinterpret_cast<XPointer> (record);

    XEDataObject object;
    object.display = display;
    x.lockDisplay (display);
    x.addToExtensionList (x.headOfExtensionList (object), data);
    x.unlockDisplay (display);

    // Every code: the core protocol's and every extension's.
    for (int code = 1; code < 256; ++code)
        x.setWireToError (display, code, keepError);

    if (x.setIOErrorExitHandler != nullptr)
        x.setIOErrorExitHandler (display, keepConnectionEnd, nullptr);

    return true;
}

bool X11ConnectionErrors::hasEnded (_XDisplay* display)
{
    const auto& x = XlibFunctions::get();

    if (display == nullptr || ! x.complete())
        return true;

    if ((display->flags & XlibDisplayIOError) != 0)
        return true;

    if (! hasServerGone (display))
        return false;

    // Marked as Xlib marks a connection that met an I/O error, before Xlib meets it itself.
    x.lockDisplay (display);
    display->flags |= XlibDisplayIOError;
    x.unlockDisplay (display);
    return true;
}

unsigned int X11ConnectionErrors::countErrors (_XDisplay* display)
{
    const auto& x = XlibFunctions::get();

    if (display == nullptr || ! x.complete())
        return 0;

    x.lockDisplay (display);
    const auto* record = findRecord (display);
    const auto count = record != nullptr ? record->errors.load() : 0u;
    x.unlockDisplay (display);
    return count;
}

} // namespace vantel

// The build's copy of JUCE's X window system keeps its connection's errors and end through these.
void juce::keepX11ErrorsOnConnection (_XDisplay* display)
{
    vantel::X11ConnectionErrors::keepOnConnection (display);
}

unsigned int juce::countX11ErrorsOnConnection (_XDisplay* display)
{
    return vantel::X11ConnectionErrors::countErrors (display);
}

bool juce::hasX11ConnectionEnded (_XDisplay* display)
{
    return vantel::X11ConnectionErrors::hasEnded (display);
}
