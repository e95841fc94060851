#pragma once

#include "ConcurrentListenerList.h"

#include <juce_core/juce_core.h>
#include <functional>

namespace vantel
{

/** A named section of the plug-in state and of preset files: it writes itself into one XML
    element and reads itself back from one. */
class PresetStateManager
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void stateChanged (PresetStateManager* section) = 0;
    };

    PresetStateManager (const juce::String& sectionName, const juce::String& sectionType);
    virtual ~PresetStateManager();

    virtual void writeState (juce::XmlElement& element) = 0;
    virtual bool loadsWhenMissing()                             { return false; }
    virtual void readState (const juce::XmlElement& element) = 0;
    virtual bool canLoad (const juce::XmlElement& root);

    /** Appends this section's element to the parent. */
    void saveToXml (juce::XmlElement& parent);

    /** Reads this section's element from the root; false when there was nothing to read. */
    bool loadFromXml (const juce::XmlElement& root);

    /** Tells the listeners, on the calling thread, that the section's state changed. */
    void notifyStateChanged();

    void addListener (Listener* l)                              { listeners.add (l); }
    void removeListener (Listener* l)                           { listeners.remove (l); }

    const juce::String& getName() const noexcept                { return name; }
    const juce::String& getType() const noexcept                { return type; }

    /** Optional: a copy of the section's element passes through it before it is read. */
    std::function<void (juce::XmlElement&)> converter;

private:
    void readThroughConverter (const juce::XmlElement& element);

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetStateManager)
    ConcurrentListenerList<Listener> listeners;
    const juce::String name, type;

    JUCE_DECLARE_NON_COPYABLE (PresetStateManager)
};

} // namespace vantel
