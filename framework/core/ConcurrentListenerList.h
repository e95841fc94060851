#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
#include <thread>
#include <vector>

namespace vantel
{

/** A listener list that may be walked from any thread (the audio thread included) while the
    message thread adds and removes listeners.

    Walks take no lock and allocate nothing: they read an immutable snapshot published through
    an atomic pointer. A writer publishes a new snapshot and then waits until no walk on another
    thread can still see the old one before freeing it, so a removed listener is never called
    once remove() has returned. Listeners are called most recently added first; a listener may
    remove itself (or another) during a walk, and a removed listener is skipped.
*/
template <typename ListenerType>
class ConcurrentListenerList
{
public:
    ConcurrentListenerList() = default;
    ~ConcurrentListenerList()
    {
        for (auto* s : retired)
            delete s;

        delete current.load();
    }

    /** Appends the listener; returns false when it was already present. */
    bool add (ListenerType* listener)
    {
        if (listener == nullptr)
            return false;

        const juce::SpinLock::ScopedLockType sl (writeLock);
        auto* old = current.load();

        if (old != nullptr && contains (*old, listener))
            return false;

        auto* next = new Snapshot (old != nullptr ? *old : Snapshot());
        next->push_back (listener);
        replace (old, next);
        return true;
    }

    void remove (ListenerType* listener)
    {
        const juce::SpinLock::ScopedLockType sl (writeLock);
        auto* old = current.load();

        if (old == nullptr || ! contains (*old, listener))
            return;

        auto* next = new Snapshot();
        next->reserve (old->size());

        for (auto* l : *old)
            if (l != listener)
                next->push_back (l);

        replace (old, next);
    }

    bool contains (ListenerType* listener) const
    {
        WalkScope walk (*this);
        auto* snapshot = current.load();
        return snapshot != nullptr && contains (*snapshot, listener);
    }

    int size() const
    {
        WalkScope walk (*this);
        auto* snapshot = current.load();
        return snapshot != nullptr ? (int) snapshot->size() : 0;
    }

    /** Calls fn (listener) for every listener, most recently added first. */
    template <typename Callback>
    void call (Callback&& fn)
    {
        WalkScope walk (*this);
        auto* snapshot = current.load();

        if (snapshot == nullptr)
            return;

        for (auto i = (int) snapshot->size(); --i >= 0;)
        {
            auto* listener = (*snapshot)[(size_t) i];
            auto* latest = current.load();

            if (latest != snapshot && (latest == nullptr || ! contains (*latest, listener)))
                continue;

            fn (*listener);
        }
    }

private:
    using Snapshot = std::vector<ListenerType*>;

    static bool contains (const Snapshot& s, ListenerType* l) noexcept
    {
        for (auto* x : s)
            if (x == l)
                return true;

        return false;
    }

    // Counts the walks in progress, and those of the calling thread, so that a writer called
    // from inside a walk on its own thread does not wait for itself.
    struct WalkScope
    {
        explicit WalkScope (const ConcurrentListenerList& l) : list (l)
        {
            list.activeWalks.fetch_add (1);
            pushOwnWalk (&list);
        }

        ~WalkScope()
        {
            popOwnWalk (&list);
            list.activeWalks.fetch_sub (1);
        }

        const ConcurrentListenerList& list;
    };

    static constexpr int maxOwnWalks = 32;

    struct OwnWalks
    {
        const void* lists[maxOwnWalks] {};
        int depth = 0;
    };

    static OwnWalks& ownWalks() noexcept
    {
        static thread_local OwnWalks walks;
        return walks;
    }

    static void pushOwnWalk (const void* list) noexcept
    {
        auto& w = ownWalks();

        if (w.depth < maxOwnWalks)
            w.lists[w.depth] = list;

        ++w.depth;
    }

    static void popOwnWalk (const void*) noexcept
    {
        --ownWalks().depth;
    }

    int walksOfThisThread() const noexcept
    {
        auto& w = ownWalks();
        int n = 0;

        for (int i = 0; i < juce::jmin (w.depth, maxOwnWalks); ++i)
            if (w.lists[i] == this)
                ++n;

        return n;
    }

    void replace (Snapshot* old, Snapshot* next)
    {
        current.store (next);

        const auto own = walksOfThisThread();

        while (activeWalks.load() > own)
            std::this_thread::yield();

        // A walk of this very thread may still be reading the old snapshot: free it later.
        retired.push_back (old);

        if (own == 0)
        {
            for (auto* s : retired)
                delete s;

            retired.clear();
        }
    }

    std::atomic<Snapshot*> current { nullptr };
    mutable std::atomic<int> activeWalks { 0 };
    juce::SpinLock writeLock;
    std::vector<Snapshot*> retired;

    JUCE_DECLARE_NON_COPYABLE (ConcurrentListenerList)
};

} // namespace vantel
