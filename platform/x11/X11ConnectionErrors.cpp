#include "X11ConnectionErrors.h"

#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace vantel
{

namespace
{
    using WireToError = Bool (*) (Display*, XErrorEvent*, xError*);

    /** The Xlib functions this needs, from the library already loaded in the process. */
    struct Xlib
    {
        Xlib()
        {
            library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

            if (library == nullptr)
                return;

            setWireToError = reinterpret_cast<decltype (setWireToError)> (dlsym (library, "XESetWireToError"));
            addExtension = reinterpret_cast<decltype (addExtension)> (dlsym (library, "XAddExtension"));
            headOfExtensionList = reinterpret_cast<decltype (headOfExtensionList)> (dlsym (library, "XEHeadOfExtensionList"));
            addToExtensionList = reinterpret_cast<decltype (addToExtensionList)> (dlsym (library, "XAddToExtensionList"));
            lockDisplay = reinterpret_cast<decltype (lockDisplay)> (dlsym (library, "XLockDisplay"));
            unlockDisplay = reinterpret_cast<decltype (unlockDisplay)> (dlsym (library, "XUnlockDisplay"));
        }

        ~Xlib()
        {
            if (library != nullptr)
                dlclose (library);
        }

        bool isUsable() const
        {
            return setWireToError != nullptr && addExtension != nullptr && headOfExtensionList != nullptr
                    && addToExtensionList != nullptr && lockDisplay != nullptr && unlockDisplay != nullptr;
        }

        void* library = nullptr;
        WireToError (*setWireToError) (Display*, int, WireToError) = nullptr;
        XExtCodes* (*addExtension) (Display*) = nullptr;
        XExtData** (*headOfExtensionList) (XEDataObject) = nullptr;
        int (*addToExtensionList) (XExtData**, XExtData*) = nullptr;
        void (*lockDisplay) (Display*) = nullptr;
        void (*unlockDisplay) (Display*) = nullptr;
    };

    Xlib& xlib()
    {
        static Xlib instance;
        return instance;
    }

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

        for (auto* data = *xlib().headOfExtensionList (object); data != nullptr; data = data->next)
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
}

bool X11ConnectionErrors::keepOnConnection (_XDisplay* display)
{
    auto& x = xlib();

    if (display == nullptr || ! x.isUsable())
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

    return true;
}

unsigned int X11ConnectionErrors::countErrors (_XDisplay* display)
{
    auto& x = xlib();

    if (display == nullptr || ! x.isUsable())
        return 0;

    x.lockDisplay (display);
    const auto* record = findRecord (display);
    const auto count = record != nullptr ? record->errors.load() : 0u;
    x.unlockDisplay (display);
    return count;
}

} // namespace vantel

namespace juce
{

// The build's copy of JUCE's X window system keeps its connection's errors through these.
void keepX11ErrorsOnConnection (_XDisplay* display)
{
    vantel::X11ConnectionErrors::keepOnConnection (display);
}

unsigned int countX11ErrorsOnConnection (_XDisplay* display)
{
    return vantel::X11ConnectionErrors::countErrors (display);
}

} // namespace juce
