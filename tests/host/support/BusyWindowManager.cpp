/*
 * Finds the desktop's window manager and pauses and resumes it with SIGSTOP and SIGCONT. It reads
 * the name on the root window's _NET_SUPPORTING_WM_CHECK window, then looks in /proc for a process
 * with that command name whose environment holds this display's DISPLAY. Pimpl opens its own X
 * connection and records the name and process id once, in its constructor; the public methods do
 * nothing useful unless a process id was found. Before stopping and after resuming,
 * waitForAnAnswer sends a _NET_REQUEST_FRAME_EXTENTS request and waits for the property change it
 * causes, so the window manager has handled what was queued before it. A forked guard process
 * resumes the window manager once its pipe's write end closes, on release or when this process
 * ends.
 */
#include "host/support/BusyWindowManager.h"

#include "support/WaitUntil.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/types.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace movra_test
{

struct BusyWindowManager::Pimpl
{
    Pimpl()
    {
        // A connection of its own; when it fails, name stays empty and pid stays 0, so isFound is
        // false and describeMissing says why.
        display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return;

        // The pid search runs only for a non-empty name, and matching DISPLAY keeps a window
        // manager of the same name on another display from being picked.
        name = readWindowManagerName();

        if (name.isNotEmpty())
            pid = findProcessNamed (name, juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}));
    }

    ~Pimpl()
    {
        // Resumes a window manager that is still stopped before the connection goes.
        release();

        if (display != nullptr)
            XCloseDisplay (display);
    }

    /** The name the window manager gives its check window (_NET_SUPPORTING_WM_CHECK). */
    juce::String readWindowManagerName() const
    {
        // readProperty gives 0 when the root window has no such property, so a display without an
        // EWMH window manager yields an empty name.
        const auto checkWindow = readProperty<Window> (DefaultRootWindow (display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);

        if (checkWindow == 0)
            return {};

        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        juce::String result;

        // The length is in 32-bit units: 64 units allow at most 256 bytes of name. The name is
        // taken only as 8-bit UTF8_STRING data, and count is then its length in bytes.
        if (XGetWindowProperty (display, checkWindow, XInternAtom (display, "_NET_WM_NAME", False), 0, 64, False,
                                XInternAtom (display, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success
             && data != nullptr && format == 8)
            result = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) count);

        // Xlib may return data even when the checks above fail, so it is freed on every path.
        if (data != nullptr)
            XFree (data);

        return result;
    }

    template <typename Value>
    Value readProperty (Window window, const char* property, Atom propertyType) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Value value {};

        // Asks for exactly one item; Xlib hands back format-32 items as longs, which is why the
        // data is read as unsigned long. Any other type, count or format leaves the
        // zero-initialised Value.
        if (XGetWindowProperty (display, window, XInternAtom (display, property, False), 0, 1, False, propertyType,
                                &type, &format, &count, &after, &data) == Success
             && data != nullptr && count == 1 && format == 32)
            value = (Value) *reinterpret_cast<const unsigned long*> (data);

        if (data != nullptr)
            XFree (data);

        return value;
    }

    /** A process of that name (its command name, whatever the case) that runs on this display. */
    static pid_t findProcessNamed (const juce::String& processName, const juce::String& displayName)
    {
        // Non-numeric folders such as /proc/self give 0 from getIntValue and are skipped, as is
        // this process itself.
        for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
        {
            const auto folder = entry.getFile();
            const auto id = folder.getFileName().getIntValue();

            // comm ends with a newline, so it is trimmed before the case-insensitive comparison.
            if (id <= 0 || id == (int) getpid()
                 || ! juce::String (readProcessFile (folder, "comm")).trim().equalsIgnoreCase (processName))
                continue;

            // The environment: variables each ended by a null character.
            const auto environment = std::string (1, '\0') + readProcessFile (folder, "environ");
            // With a null on both sides, looking for ":1" finds "\0DISPLAY=:1\0" but not
            // "\0DISPLAY=:10\0". The leading null added above lets the first variable match too.
            // An environ this process cannot read is empty and never matches. The first match
            // wins; 0 means none.
            const auto variable = "DISPLAY=" + displayName.toStdString();

            if (environment.find (std::string (1, '\0') + variable + '\0') != std::string::npos)
                return (pid_t) id;
        }

        return 0;
    }

    /** A file of the process's folder in /proc, which tells no size before it is read. */
    static std::string readProcessFile (const juce::File& folder, const char* name)
    {
        // /proc files report a size of 0, so the file is read to its end through stream iterators;
        // a file that cannot be opened gives an empty string.
        std::ifstream file (folder.getChildFile (name).getFullPathName().toStdString(), std::ios::binary);
        return std::string ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
    }

    /** Stops the window manager, with a guard process that lets it go again once this process
        lets go of it or ends, however it ends (a stopped window manager would freeze the
        desktop for every test after this one). */
    void hold()
    {
        // A second hold while already held, or with no process found, does nothing.
        if (held || pid <= 0)
            return;

        int ends[2] = { -1, -1 };

        // O_CLOEXEC keeps any program this process execs from holding the write end, which would
        // keep the guard waiting.
        if (::pipe2 (ends, O_CLOEXEC) != 0)
            return;

        guard = ::fork();

        if (guard == 0)
        {
            // The guard: the pipe ends when this process closes it or ends.
            ::close (ends[1]);
            char byte = 0;

            // read returns 0 only once every write end is closed, by release or by this process
            // ending; only then does the guard resume the window manager. _exit skips the parent's
            // exit handlers and static destructors in the child.
            while (::read (ends[0], &byte, 1) > 0) {}

            ::kill (pid, SIGCONT);
            ::_exit (0);
        }

        ::close (ends[0]);

        // fork failed: nothing has been stopped, and the write end is closed.
        if (guard < 0)
        {
            ::close (ends[1]);
            return;
        }

        guardPipe = ends[1];
        // held is true only if SIGSTOP succeeded. The guard is kept even when it failed, so
        // release still closes its pipe and reaps it.
        held = ::kill (pid, SIGSTOP) == 0;
    }

    void release()
    {
        // Resumes directly, then closing the pipe ends the guard's read loop and waitpid reaps it.
        if (guard > 0)
        {
            ::kill (pid, SIGCONT);
            ::close (guardPipe);
            ::waitpid (guard, nullptr, 0);
        }

        // Reset even when no guard ran, so a later hold can start afresh.
        guard = 0;
        guardPipe = -1;
        held = false;
    }

    /** Asks the window manager for the frame a window would get (_NET_REQUEST_FRAME_EXTENTS),
        which it answers on the window, and waits for the answer. */
    bool waitForAnAnswer()
    {
        const auto extents = XInternAtom (display, "_NET_FRAME_EXTENTS", False);
        XSetWindowAttributes attributes {};
        attributes.event_mask = PropertyChangeMask;
        // A 10×10 window that is never mapped, selecting PropertyChangeMask so the server reports
        // when the window manager sets _NET_FRAME_EXTENTS on it.
        const auto window = XCreateWindow (display, DefaultRootWindow (display), 0, 0, 10, 10, 0, CopyFromParent,
                                           InputOutput, CopyFromParent, CWEventMask, &attributes);

        XEvent request {};
        request.xclient.type = ClientMessage;
        request.xclient.window = window;
        request.xclient.message_type = XInternAtom (display, "_NET_REQUEST_FRAME_EXTENTS", False);
        request.xclient.format = 32;
        // Sent to the root window with the substructure masks, where the window manager receives
        // client requests.
        XSendEvent (display, DefaultRootWindow (display), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
        XFlush (display);

        bool answered = false;
        // Each pass drains every queued event; once the extents change has been seen, answered
        // stays true. It stays false if the wait ends first.
        waitUntilOffMessageThread ([&]
        {
            while (XPending (display) > 0)
            {
                XEvent event;
                XNextEvent (display, &event);
                answered = answered || (event.type == PropertyNotify && event.xproperty.window == window
                                        && event.xproperty.atom == extents);
            }

            return answered;
        });

        XDestroyWindow (display, window);
        // XSync makes sure the destroy reaches the server before returning.
        XSync (display, False);
        return answered;
    }

    Display* display = nullptr;
    juce::String name;
    pid_t pid = 0, guard = 0;
    int guardPipe = -1;
    bool held = false;
};

BusyWindowManager::BusyWindowManager() : pimpl (std::make_unique<Pimpl>()) {}
BusyWindowManager::~BusyWindowManager() = default;

bool BusyWindowManager::isFound() const     { return pimpl->pid > 0; }

juce::String BusyWindowManager::describeMissing() const
{
    if (pimpl->display == nullptr || pimpl->name.isEmpty())
        return "no window manager on the X display (run under scripts/with-desktop.sh)";

    return "no process of the window manager \"" + pimpl->name + "\" on this display";
}

bool BusyWindowManager::hold()
{
    // Waiting for an answer first means everything sent earlier has been handled before SIGSTOP;
    // no wait, no stop.
    if (! isFound() || ! pimpl->waitForAnAnswer())
        return false;

    pimpl->hold();
    return pimpl->held;
}

bool BusyWindowManager::letGo()
{
    if (! isFound())
        return false;

    // Resumes first, so the request sent by waitForAnAnswer can be answered only after the
    // backlog.
    pimpl->release();
    return pimpl->waitForAnAnswer();
}

} // namespace movra_test
