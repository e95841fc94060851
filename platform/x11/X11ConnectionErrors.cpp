#include "X11ConnectionErrors.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <poll.h>

#include "X11Library.h"
#include "plugin/JuceOverlayHooks.h"

namespace vantel
{

namespace
{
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

        for (auto* data = *X11Library::get().headOfExtensionList (object); data != nullptr; data = data->next)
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
    const auto& x = X11Library::get();

    if (display == nullptr || ! x.hasXlib())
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
    const auto& x = X11Library::get();

    if (display == nullptr || ! x.hasXlib())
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
    const auto& x = X11Library::get();

    if (display == nullptr || ! x.hasXlib())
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
