/*
 * Opens a plug-in's editor the way a Linux host does: inside X windows this process creates, so
 * tests can drive it with the pointer and keyboard and read the screen back. Pimpl owns a separate
 * Xlib connection and three windows: a top-level window, a hidden input-only child that takes the
 * keyboard when the window manager offers it, and a socket window filled with socketColour that
 * the editor embeds in. A 10 ms timer drains host events and, for VST2, sends effEditIdle. VST3
 * editors go through Vst3Plugin, whose PlugFrame gives the plug-in a RunLoop backed by JUCE's
 * Linux event loop and juce::Timer; VST2 editors go through the AEffect dispatcher.
 * HostXErrorHandler installs a process-wide Xlib error handler that counts errors per registered
 * host connection and records all others as the plug-in's.
 */
#include "host/support/EmbeddingHost.h"

#include "host/support/Vst3Module.h"
#include "support/DisplayLock.h"

#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst2.x/aeffectx.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <unistd.h>

// After JUCE and the plug-in interfaces (Xlib's macros).
#include "support/X11Pointer.h"
#include "support/X11WindowGrab.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace movra_test
{

using namespace Steinberg;

namespace
{
    //==============================================================================
    /** Host-side objects that live as long as the host: their reference counts are not used. */
    template <typename Interface>
    struct StaticObject : public Interface
    {
        // Counts stay at 1, so a plug-in's release never deletes an object its owner still holds.
        uint32 PLUGIN_API addRef() override     { return 1; }
        uint32 PLUGIN_API release() override    { return 1; }
    };

    /** The plug-in's file descriptors and timers, served by the test's message loop as a host's
        GUI thread serves them. */
    struct RunLoop : public StaticObject<Linux::IRunLoop>
    {
        // Unregisters each descriptor still registered, so JUCE's loop cannot call into a
        // destroyed run loop.
        ~RunLoop()
        {
            for (auto& [fd, handler] : handlers)
                juce::LinuxEventLoop::unregisterFdCallback (fd);
        }

        tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
        {
            // A descriptor that already has a handler is refused and the existing handler is kept.
            if (handler == nullptr || handlers.count (fd) != 0)
                return kInvalidArgument;

            handlers[fd] = handler;
            // The handler is looked up when the descriptor is ready, so one unregistered in the
            // meantime is ignored.
            juce::LinuxEventLoop::registerFdCallback (fd, [this] (int readyFd)
            {
                const auto found = handlers.find (readyFd);

                if (found != handlers.end())
                    found->second->onFDIsSet (readyFd);
            });

            return kResultTrue;
        }

        tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
        {
            // Removes every descriptor of that handler; the result is kResultTrue even when none
            // matched.
            for (auto it = handlers.begin(); it != handlers.end();)
            {
                if (it->second == handler)
                {
                    juce::LinuxEventLoop::unregisterFdCallback (it->first);
                    it = handlers.erase (it);
                }
                else
                {
                    ++it;
                }
            }

            return kResultTrue;
        }

        struct TimerCaller : public juce::Timer
        {
            explicit TimerCaller (Linux::ITimerHandler* h) : handler (h) {}
            void timerCallback() override   { handler->onTimer(); }
            Linux::ITimerHandler* handler;
        };

        tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
        {
            if (handler == nullptr)
                return kInvalidArgument;

            timers.push_back (std::make_unique<TimerCaller> (handler));
            // An interval of 0 becomes 1 ms through jmax.
            timers.back()->startTimer ((int) juce::jmax ((Linux::TimerInterval) 1, milliseconds));
            return kResultTrue;
        }

        tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
        {
            // Every TimerCaller of that handler goes, and destroying a juce::Timer stops it.
            timers.erase (std::remove_if (timers.begin(), timers.end(), [handler] (auto& t) { return t->handler == handler; }),
                          timers.end());
            return kResultTrue;
        }

        tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
        {
            // FUnknown and IRunLoop are both answered with this object; any other interface clears
            // the output pointer.
            QUERY_INTERFACE (iid, object, FUnknown::iid, Linux::IRunLoop)
            QUERY_INTERFACE (iid, object, Linux::IRunLoop::iid, Linux::IRunLoop)
            *object = nullptr;
            return kNoInterface;
        }

        std::map<int, Linux::IEventHandler*> handlers;
        std::vector<std::unique_ptr<TimerCaller>> timers;
    };

    struct PlugFrame : public StaticObject<IPlugFrame>
    {
        // The host windows are resized first, through onResize, and then the view hears of its new
        // size through onSize, whose result is passed back.
        tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
        {
            if (view == nullptr || newSize == nullptr)
                return kInvalidArgument;

            if (onResize)
                onResize (newSize->getWidth(), newSize->getHeight());

            return view->onSize (newSize);
        }

        tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
        {
            // A plug-in asks the frame for IRunLoop, and gets the frame's own runLoop.
            QUERY_INTERFACE (iid, object, FUnknown::iid, IPlugFrame)
            QUERY_INTERFACE (iid, object, IPlugFrame::iid, IPlugFrame)

            if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
            {
                *object = static_cast<Linux::IRunLoop*> (&runLoop);
                return kResultOk;
            }

            *object = nullptr;
            return kNoInterface;
        }

        RunLoop runLoop;
        std::function<void (int, int)> onResize;
    };

    //==============================================================================
    /** The VST3 module loaded as a host loads it, and an editor view at a time. */
    struct Vst3Plugin
    {
        explicit Vst3Plugin (const juce::File& bundle) : module (bundle) {}

        ~Vst3Plugin()
        {
            closeView();
        }

        bool isLoaded() const   { return module.isLoaded(); }

        /** Creates the editor's view and asks its size. */
        bool createView (int& width, int& height)
        {
            // The view is owned from here until closeView releases it.
            view = module.getController()->createView (Vst::ViewType::kEditor);
            ViewRect size;

            // Only editors that embed in an X11 window ID, and that report a size, are accepted.
            if (view == nullptr || view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue
                 || view->getSize (&size) != kResultOk)
                return false;

            width = size.getWidth();
            height = size.getHeight();
            return true;
        }

        /** Tells the view its parent's new size, when it takes a size from its host at all. */
        void tellSize (int width, int height)
        {
            ViewRect size { 0, 0, width, height };

            // A view that cannot be resized keeps its own size and is not told.
            if (view != nullptr && view->canResize() == kResultTrue)
                view->onSize (&size);
        }

        bool attach (unsigned long parentWindow)
        {
            // The frame is set before attached so the plug-in can reach the run loop while
            // attaching.
            view->setFrame (&frame);
            return view->attached (reinterpret_cast<void*> (parentWindow), kPlatformTypeX11EmbedWindowID) == kResultOk;
        }

        void closeView()
        {
            if (view == nullptr)
                return;

            // removed first, then the frame is cleared and the view released; nulling view makes a
            // second call do nothing.
            view->removed();
            view->setFrame (nullptr);
            view->release();
            view = nullptr;
        }

        /** Whether none of the plug-in's file descriptors holds anything unread. */
        bool hasNothingUnread() const
        {
            // Polls each registered descriptor with a zero timeout; any readable one means the
            // plug-in still has input waiting.
            for (auto& [fd, handler] : frame.runLoop.handlers)
            {
                pollfd p { fd, POLLIN, 0 };

                if (poll (&p, 1, 0) > 0)
                    return false;
            }

            return true;
        }

        PlugFrame frame;   // outlives the module, as the host's frame outlives the plug-in
        Vst3Module module;
        IPlugView* view = nullptr;
    };

    //==============================================================================
    struct ErrorRecords
    {
        std::mutex mutex;
        // Connections the host registered; errors on any other connection are counted as the
        // plug-in's.
        std::vector<Display*> hostDisplays;
        std::map<Display*, int> hostCounts;
        juce::StringArray plugInErrors;
        // The handler that was installed before, restored when HostXErrorHandler goes.
        XErrorHandler previous = nullptr;
    };

    ErrorRecords& errorRecords()
    {
        // A function-local static, so it exists before Xlib first calls recordXError.
        static ErrorRecords records;
        return records;
    }

    // Xlib calls this for errors on every connection in the process. A registered host connection
    // gets its count raised; any other error is recorded as request and error code text, and
    // returning lets the program carry on.
    int recordXError (Display* display, XErrorEvent* error)
    {
        auto& records = errorRecords();
        const std::lock_guard<std::mutex> lock (records.mutex);

        if (std::find (records.hostDisplays.begin(), records.hostDisplays.end(), display) != records.hostDisplays.end())
            ++records.hostCounts[display];
        else
            records.plugInErrors.add ("request " + juce::String ((int) error->request_code) + ", error "
                                      + juce::String ((int) error->error_code));

        return 0;
    }
}

//==============================================================================
HostXErrorHandler::HostXErrorHandler()
{
    auto& records = errorRecords();
    const std::lock_guard<std::mutex> lock (records.mutex);
    // Cleared at each install, so counts and errors cover only this handler's lifetime.
    records.hostDisplays.clear();
    records.hostCounts.clear();
    records.plugInErrors.clear();

    records.previous = XSetErrorHandler (recordXError);
}

HostXErrorHandler::~HostXErrorHandler()
{
    XSetErrorHandler (errorRecords().previous);
}

void HostXErrorHandler::addHostConnection (void* display)
{
    auto& records = errorRecords();
    const std::lock_guard<std::mutex> lock (records.mutex);
    auto* d = static_cast<Display*> (display);

    // A connection opened anew may have the address of one closed before.
    if (std::find (records.hostDisplays.begin(), records.hostDisplays.end(), d) == records.hostDisplays.end())
        records.hostDisplays.push_back (d);

    // Registering again resets that connection's count to 0.
    records.hostCounts[d] = 0;
}

juce::String HostXErrorHandler::describePlugInErrors() const
{
    auto& records = errorRecords();
    const std::lock_guard<std::mutex> lock (records.mutex);
    juce::StringArray kinds;

    // Distinct kinds in first-seen order, each followed by how often it came. For example, two
    // "request 20, error 3" and one "request 18, error 2" give "request 20, error 3 (2 times);
    // request 18, error 2 (1 times)". No errors gives an empty string.
    for (auto& error : records.plugInErrors)
        kinds.addIfNotAlreadyThere (error);

    juce::StringArray described;

    for (auto& kind : kinds)
    {
        int times = 0;

        for (auto& error : records.plugInErrors)
            times += error == kind ? 1 : 0;

        described.add (kind + " (" + juce::String (times) + " times)");
    }

    return described.joinIntoString ("; ");
}

int HostXErrorHandler::countErrorsOf (void* display) const
{
    auto& records = errorRecords();
    const std::lock_guard<std::mutex> lock (records.mutex);
    const auto found = records.hostCounts.find (static_cast<Display*> (display));
    // An unregistered connection reports 0.
    return found != records.hostCounts.end() ? found->second : 0;
}

//==============================================================================
HostXErrorThread::HostXErrorThread (HostXErrorHandler& handler)
{
    // A connection of its own, registered as the host's so the errors it causes are not put on the
    // plug-in. Without a display no thread starts, and stop returns 0.
    display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    handler.addHostConnection (display);
    thread = std::make_unique<std::thread> ([this] { run(); });
}

HostXErrorThread::~HostXErrorThread()
{
    stop();

    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}

int HostXErrorThread::stop()
{
    // run checks this flag once per round, so join waits for at most one more request.
    stopping = true;

    if (thread != nullptr && thread->joinable())
        thread->join();

    // The number of requests that failed.
    return caused.load();
}

void HostXErrorThread::run()
{
    auto* d = static_cast<Display*> (display);
    // A window ID no client has: the server answers every request on it with an error.
    const Window missing = 0x1fffff0;

    while (! stopping)
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;

        // One round trip per pass; a request the server answers with an error makes
        // XGetWindowProperty return non-Success, and the error also reaches recordXError.
        if (XGetWindowProperty (d, missing, XA_WM_NAME, 0, 1, False, AnyPropertyType, &type, &format, &items, &after, &data) != Success)
            ++caused;

        if (data != nullptr)
            XFree (data);

        ++rounds;
    }
}

//==============================================================================
struct EmbeddingHost::Pimpl : private juce::Timer
{
    explicit Pimpl (PluginFormat f) : format (f)
    {
        // Without grabbing, XTest or a window manager the host stays not ready; describeMissing
        // names the first missing piece.
        if (! grabber.isAvailable() || ! pointer.isAvailable() || ! grabber.hasWindowManager())
            return;

        // A busy shared X server (outside the product) may refuse a connection for a moment.
        if (! waitUntil ([this] { return (display = XOpenDisplay (nullptr)) != nullptr; }, 10000))
            return;

        wmProtocols = XInternAtom (display, "WM_PROTOCOLS", False);
        wmTakeFocus = XInternAtom (display, "WM_TAKE_FOCUS", False);
        wmDeleteWindow = XInternAtom (display, "WM_DELETE_WINDOW", False);
        wmPid = XInternAtom (display, "_NET_WM_PID", False);

        // A small window outside every window manager's care, which the host moves to make the
        // server tell every client that watches the desktop's windows.
        XSetWindowAttributes attributes {};
        attributes.override_redirect = True;
        // override_redirect keeps the window manager from framing or moving it.
        marker = XCreateWindow (display, DefaultRootWindow (display), 0, 0, 2, 2, 0, CopyFromParent, InputOutput,
                                CopyFromParent, CWOverrideRedirect, &attributes);
        XMapWindow (display, marker);
        // The marker exists at the server before any plug-in is loaded.
        XSync (display, False);

        if (format == PluginFormat::vst3)
        {
            vst3 = std::make_unique<Vst3Plugin> (builtModule (format));

            if (! vst3->isLoaded())
                return;

            // Size requests from the VST3 editor resize the host's windows.
            vst3->frame.onResize = [this] (int w, int h) { resizeWindows (w, h); };
        }
        else
        {
            vst2 = loadBuiltPlugin (format);
            // The AEffect comes from the instance's platform-specific data; without it the host is
            // not ready.
            effect = vst2 != nullptr ? static_cast<AEffect*> (vst2->getPlatformSpecificData()) : nullptr;

            if (effect == nullptr)
                return;
        }

        // ready is set only after every step succeeded, and only then does the 10 ms timer start.
        ready = true;
        startTimer (10);
    }

    ~Pimpl() override
    {
        // The timer stops first so no callback runs during teardown; an editor still open is
        // closed before either plug-in is freed, and the display goes last.
        stopTimer();

        if (editorOpen)
            close (Closing::editorFirst);

        vst3.reset();
        vst2.reset();

        if (display != nullptr)
        {
            XDestroyWindow (display, marker);
            XCloseDisplay (display);
        }
    }

    //==============================================================================
    void timerCallback() override
    {
        processHostEvents();

        if (editorOpen && effect != nullptr)
            effect->dispatcher (effect, effEditIdle, 0, 0, nullptr, 0.0f);
    }

    void processHostEvents()
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);

            // Answers WM_TAKE_FOCUS on the top-level window using the timestamp the message
            // carries in l[1].
            if (event.type == ClientMessage && event.xclient.message_type == wmProtocols
                 && (Atom) event.xclient.data.l[0] == wmTakeFocus && event.xclient.window == topLevel)
            {
                // As GTK does: the keyboard goes to the host's own input window.
                XSetInputFocus (display, focusWindow, RevertToParent, (Time) event.xclient.data.l[1]);
                XFlush (display);
            }
            else if (event.type == KeyPress && (event.xkey.window == focusWindow || event.xkey.window == topLevel))
            {
                // Keysym at index 0, the unshifted one; keys with no name are skipped.
                if (auto* name = XKeysymToString (XLookupKeysym (&event.xkey, 0)))
                    keys.add (name);
            }
        }
    }

    //==============================================================================
    bool open()
    {
        // An editor already open, or a host that is not ready, makes this fail.
        if (! ready || editorOpen)
            return false;

        if (vst3 != nullptr)
        {
            if (! vst3->createView (width, height))
                return false;
        }
        else
        {
            ERect* rect = nullptr;
            // effEditGetRect fills in a pointer to the plug-in's ERect; for example, left 0, right
            // 400, top 0, bottom 300 gives 400×300.
            effect->dispatcher (effect, effEditGetRect, 0, 0, &rect, 0.0f);

            if (rect == nullptr)
                return false;

            width = rect->right - rect->left;
            height = rect->bottom - rect->top;
        }

        // The windows exist before attaching, so the socket can be handed to the plug-in.
        createHostWindows();

        // The window manager offers the new window the keyboard, which the host takes.
        if (! waitUntil ([this] { processHostEvents(); return isFocusOnHostWindow(); }))
            return false;

        if (vst3 != nullptr)
        {
            if (! vst3->attach (socket))
                return false;
        }
        else
        {
            // VST2 takes the socket's window ID as the parent pointer.
            effect->dispatcher (effect, effEditOpen, 0, 0, reinterpret_cast<void*> (socket), 0.0f);
        }

        // Set before updateEditorOrigin so the timer already idles the VST2 editor while the
        // origin settles.
        editorOpen = true;
        updateEditorOrigin();

        // Drawn: the socket's own colour has gone from the editor's area.
        return waitForImage ([this] (const juce::Image& image)
        {
            int bare = 0;

            // Samples every fourth pixel each way: a 400×300 image gives 100×75 = 7500 samples.
            // Alpha is masked off, and any sample still equal to socketColour keeps the wait
            // going.
            for (int y = 0; y < image.getHeight(); y += 4)
                for (int x = 0; x < image.getWidth(); x += 4)
                    bare += (image.getPixelAt (x, y).getARGB() & 0xffffff) == socketColour ? 1 : 0;

            return bare == 0;
        });
    }

    void createHostWindows()
    {
        const auto root = DefaultRootWindow (display);
        // Fixed position; the top-level is hostStrip (60) pixels taller than the editor, so a
        // 300-high editor gets a 360-high window, with the strip below the socket.
        const int x = 400, y = 560;

        topLevel = XCreateSimpleWindow (display, root, x, y, (unsigned int) width, (unsigned int) (height + hostStrip), 0,
                                        0, 0x303030);
        XStoreName (display, topLevel, "Movra embedding host");

        XSizeHints size {};
        // USPosition and PPosition ask the window manager to keep the given position.
        size.flags = USPosition | PPosition;
        size.x = x;
        size.y = y;
        XSetWMNormalHints (display, topLevel, &size);

        XWMHints hints {};
        // Input hint True, with WM_TAKE_FOCUS listed among the protocols below, is what makes the
        // window manager offer the keyboard through a message.
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints (display, topLevel, &hints);

        Atom protocols[] = { wmTakeFocus, wmDeleteWindow };
        XSetWMProtocols (display, topLevel, protocols, 2);

        const long pid = (long) getpid();
        // Format-32 property data is passed to Xlib as longs, hence a long for the pid.
        XChangeProperty (display, topLevel, wmPid, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (&pid), 1);
        XSelectInput (display, topLevel, KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask);

        createInputWindow();

        // The socket sits at (0, 0) in the top-level, the editor's size, filled with socketColour
        // until the editor draws over it.
        socket = XCreateSimpleWindow (display, topLevel, 0, 0, (unsigned int) width, (unsigned int) height, 0, 0, socketColour);
        XMapWindow (display, socket);
        XMapWindow (display, topLevel);
        // Sync so the windows exist at the server before open waits for focus.
        XSync (display, False);
    }

    void createInputWindow()
    {
        XSetWindowAttributes attributes {};
        attributes.event_mask = KeyPressMask | KeyReleaseMask | FocusChangeMask;
        // A 1×1 InputOnly window at (-1, -1), outside the top-level's area, that receives key and
        // focus events but draws nothing.
        focusWindow = XCreateWindow (display, topLevel, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &attributes);
        XMapWindow (display, focusWindow);
    }

    void replaceInputWindow()
    {
        if (topLevel == 0)
            return;

        // The old window goes first; the new one has a new ID and carries the same event mask.
        XDestroyWindow (display, focusWindow);
        createInputWindow();
        XSync (display, False);
    }

    void resizeWindows (int w, int h)
    {
        // Size is stored even with no windows yet, so createHostWindows uses what the plug-in
        // asked for.
        width = w;
        height = h;

        if (topLevel == 0)
            return;

        XResizeWindow (display, topLevel, (unsigned int) w, (unsigned int) (h + hostStrip));
        XResizeWindow (display, socket, (unsigned int) w, (unsigned int) h);
        XSync (display, False);
    }

    void impose (int w, int h)
    {
        if (topLevel == 0)
            return;

        width = w;
        height = h;

        // Whole on the screen, window manager's frame included.
        const int screenWidth = DisplayWidth (display, DefaultScreen (display));
        const int screenHeight = DisplayHeight (display, DefaultScreen (display));
        // The 20 and 40 pixels leave room for the window manager's frame. With a 1920×1080 screen
        // and 800×600 asked for: x = min(400, 1100) = 400, y = min(560, 1080 − 600 − 60 − 40 =
        // 380) = 380; jmax keeps both at least 0.
        const int x = juce::jmax (0, juce::jmin (400, screenWidth - w - 20));
        const int y = juce::jmax (0, juce::jmin (560, screenHeight - h - hostStrip - 40));

        XMoveResizeWindow (display, topLevel, x, y, (unsigned int) w, (unsigned int) (h + hostStrip));
        XResizeWindow (display, socket, (unsigned int) w, (unsigned int) h);
        XSync (display, False);

        // The window manager resizes a window it manages in its own time.
        waitUntil ([&]
        {
            processHostEvents();
            XWindowAttributes attributes {};
            // Done when the top-level's actual size is w by h + hostStrip, or after 10000 ms.
            return XGetWindowAttributes (display, topLevel, &attributes) != 0
                && attributes.width == w && attributes.height == h + hostStrip;
        }, 10000);

        // The view hears of the size only after the window manager has resized the top-level.
        if (vst3 != nullptr)
            vst3->tellSize (w, h);

        // The window may have moved, so the socket's screen position is read again.
        updateEditorOrigin();
    }

    juce::Point<int> askSize()
    {
        if (vst3 != nullptr)
        {
            ViewRect size;

            // A VST3 host with no view reports (0, 0).
            if (vst3->view == nullptr || vst3->view->getSize (&size) != kResultOk)
                return {};

            return { size.getWidth(), size.getHeight() };
        }

        ERect* rect = nullptr;
        effect->dispatcher (effect, effEditGetRect, 0, 0, &rect, 0.0f);
        return rect != nullptr ? juce::Point<int> (rect->right - rect->left, rect->bottom - rect->top) : juce::Point<int>();
    }

    void updateEditorOrigin()
    {
        // Polls the socket's root position until two readings in a row agree, for up to 5000 ms;
        // origin keeps the last reading either way. For example, (0, 0) then (400, 590) is not
        // settled, while a second (400, 590) is.
        waitUntil ([this]
        {
            processHostEvents();
            Window child = 0;
            int x = 0, y = 0;

            if (! XTranslateCoordinates (display, socket, DefaultRootWindow (display), 0, 0, &x, &y, &child))
                return false;

            const bool settled = x == origin.x && y == origin.y;
            origin = { x, y };
            return settled;
        }, 5000);
    }

    bool isFocusOnHostWindow()
    {
        Window focused = 0;
        int revertTo = 0;
        XGetInputFocus (display, &focused, &revertTo);
        // Either the input window or the top-level counts as the host's.
        return focused != 0 && (focused == focusWindow || focused == topLevel);
    }

    //==============================================================================
    void close (Closing closing)
    {
        if (! editorOpen)
            return;

        // The socket is destroyed while the editor is still in it, and the plug-in gets to read
        // what the server sent it before being closed.
        if (closing == Closing::parentWindowFirst)
        {
            XDestroyWindow (display, socket);
            socket = 0;
            letThePlugInHearOfTheDesktop();
        }
        else if (closing == Closing::hostWindowFirst)
        {
            // Destroying the top-level also destroys its children, the input window and the
            // socket.
            XDestroyWindow (display, topLevel);
            topLevel = focusWindow = socket = 0;
            letThePlugInHearOfTheDesktop();
        }

        if (vst3 != nullptr)
            vst3->closeView();
        else
            effect->dispatcher (effect, effEditClose, 0, 0, nullptr, 0.0f);

        editorOpen = false;

        // Only when closing the editor first is the top-level still there; it is destroyed after
        // the plug-in has closed.
        if (topLevel != 0)
            XDestroyWindow (display, topLevel);

        topLevel = focusWindow = socket = 0;
        XSync (display, False);
        // Drains the events of the destroyed windows from the host's connection.
        processHostEvents();
    }

    /** Moves a window of the desktop (the server tells every client that watches the desktop's
        windows) and lets the plug-in read what the server sent it meanwhile. */
    void letThePlugInHearOfTheDesktop()
    {
        // Alternates between x = 1 and x = 0 (first 1, then 0), so each call really moves the
        // marker and the server always sends a notification.
        XMoveWindow (display, marker, ++markerMoves % 2, 0);

        // Two round trips: everything the server sent the plug-in before the second has left.
        XSync (display, False);
        XSync (display, False);

        // Called before and after the plug-in reads, so messages posted either side are handled
        // too.
        waitForPostedMessages();

        // A VST3 plug-in reads through its registered descriptors, which the message loop serves;
        // a VST2 editor reads during effEditIdle.
        if (vst3 != nullptr)
            waitUntil ([this] { return vst3->hasNothingUnread(); });
        else
            effect->dispatcher (effect, effEditIdle, 0, 0, nullptr, 0.0f);

        waitForPostedMessages();
    }

    //==============================================================================
    juce::Image grab()
    {
        processHostEvents();
        // Grabs only the editor's area: the socket's screen origin and the editor's width and
        // height.
        return grabber.grabScreen (origin.x, origin.y, width, height);
    }

    template <typename Condition>
    bool waitForImage (Condition&& condition, int deadlineMs = 20000)
    {
        // Gives up after 20000 ms by default.
        return waitForReadBack ([&] { return grab(); }, condition, deadlineMs);
    }

    //==============================================================================
    static constexpr int hostStrip = 60;
    // Compared with pixels' RGB bits, alpha masked off.
    static constexpr unsigned long socketColour = 0xff00ff;

    PluginFormat format;
    ScopedDisplayLock displayLock;
    X11Pointer pointer;
    X11WindowGrab grabber;
    Display* display = nullptr;
    Atom wmProtocols = None, wmTakeFocus = None, wmDeleteWindow = None, wmPid = None;
    Window marker = 0, topLevel = 0, focusWindow = 0, socket = 0;
    // Counts marker moves; its parity picks the marker's next x.
    int markerMoves = 0;
    // The socket's top-left on the screen, as last read by updateEditorOrigin; pointer positions
    // and grabs are offset by it.
    juce::Point<int> origin;
    int width = 0, height = 0;
    juce::StringArray keys;

    std::unique_ptr<Vst3Plugin> vst3;
    std::unique_ptr<juce::AudioPluginInstance> vst2;
    AEffect* effect = nullptr;
    // ready means the plug-in loaded; editorOpen means its editor is attached.
    bool ready = false, editorOpen = false;
};

//==============================================================================
EmbeddingHost::EmbeddingHost (PluginFormat format) : pimpl (std::make_unique<Pimpl> (format)) {}
EmbeddingHost::~EmbeddingHost() = default;

bool EmbeddingHost::isReady() const     { return pimpl->ready; }

juce::String EmbeddingHost::describeMissing() const
{
    if (! pimpl->grabber.isAvailable() || ! pimpl->pointer.isAvailable())
        return "no X display with the XTest extension (run under scripts/with-desktop.sh)";

    if (! pimpl->grabber.hasWindowManager())
        return "no window manager on the X display (run under scripts/with-desktop.sh)";

    return juce::String ("the built ") + formatName (pimpl->format) + " did not load";
}

bool EmbeddingHost::openEditor()                    { return pimpl->open(); }
void EmbeddingHost::closeEditor (Closing closing)   { pimpl->close (closing); }
bool EmbeddingHost::isEditorOpen() const            { return pimpl->editorOpen; }
int EmbeddingHost::getWidth() const                 { return pimpl->width; }
int EmbeddingHost::getHeight() const                { return pimpl->height; }
void EmbeddingHost::imposeSize (int width, int height)  { pimpl->impose (width, height); }
juce::Point<int> EmbeddingHost::askEditorSize()     { return pimpl->askSize(); }
juce::Image EmbeddingHost::grabEditor()             { return pimpl->grab(); }

void EmbeddingHost::moveTo (juce::Point<int> p)
{
    // By way of a neighbouring pixel, so that the plug-in sees a motion even when the pointer
    // already rests there.
    pimpl->pointer.moveTo (pimpl->origin.x + p.x + 1, pimpl->origin.y + p.y);
    // Points are relative to the editor's top-left, offset by origin.
    pimpl->pointer.moveTo (pimpl->origin.x + p.x, pimpl->origin.y + p.y);
}

void EmbeddingHost::click (juce::Point<int> p, unsigned int button)
{
    moveTo (p);
    pimpl->pointer.press (button);
    pimpl->pointer.release (button);
}

void EmbeddingHost::doubleClick (juce::Point<int> p)
{
    // A click followed at once by a second press and release of button 1.
    click (p);
    pimpl->pointer.press (1);
    pimpl->pointer.release (1);
}

void EmbeddingHost::drag (juce::Point<int> from, juce::Point<int> to)
{
    moveTo (from);
    pimpl->pointer.press (1);

    // Eight even steps with integer division: from (0, 0) to (80, 40) the pointer passes (10, 5),
    // (20, 10), and so on to (80, 40).
    for (int step = 1; step <= 8; ++step)
    {
        const auto p = from + (to - from) * step / 8;
        pimpl->pointer.moveTo (pimpl->origin.x + p.x, pimpl->origin.y + p.y);
    }

    pimpl->pointer.release (1);
}

void EmbeddingHost::typeKey (const char* keysymName)    { pimpl->pointer.typeKey (keysymName); }

void EmbeddingHost::type (const char* text)
{
    for (auto* c = text; *c != 0; ++c)
    {
        // Each character is sent as a one-character keysym name.
        const char key[] = { *c, 0 };
        pimpl->pointer.typeKey (key);
    }
}

int EmbeddingHost::countPopupWindows()      { return (int) pimpl->grabber.findPopupWindows().size(); }

juce::StringArray EmbeddingHost::getKeysTheHostReceived()
{
    // Drains events first so keys holds every key press received so far.
    pimpl->processHostEvents();
    return pimpl->keys;
}

bool EmbeddingHost::hostHoldsTheKeyboard()      { return pimpl->isFocusOnHostWindow(); }

unsigned long EmbeddingHost::getKeyboardFocus()
{
    // Drains events first so a pending focus offer has been answered before the focus is read.
    pimpl->processHostEvents();
    Window focused = 0;
    int revertTo = 0;
    XGetInputFocus (pimpl->display, &focused, &revertTo);
    return (unsigned long) focused;
}
void EmbeddingHost::replaceTheHostsInputWindow()    { pimpl->replaceInputWindow(); }
unsigned long EmbeddingHost::getHostWindow() const  { return pimpl->topLevel; }
void* EmbeddingHost::getHostDisplay() const     { return pimpl->display; }

} // namespace movra_test
