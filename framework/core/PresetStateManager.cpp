/*
 * A section is found under a root element in one of two ways. The first is a child whose tag
 * matches the section name, ignoring case. Failing that, when the root's "type" attribute equals
 * the section type, the section is the root's first child. Reading goes through the optional
 * converter on a copy and then tells the listeners.
 */
#include "PresetStateManager.h"

namespace vantel
{

// Upper-cased once here, so a section named "params" writes a <PARAMS> element.
PresetStateManager::PresetStateManager (const juce::String& sectionName, const juce::String& sectionType)
    : name (sectionName.toUpperCase()), type (sectionType.toUpperCase())
{
}

PresetStateManager::~PresetStateManager() = default;

bool PresetStateManager::canLoad (const juce::XmlElement& root)
{
    for (auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (name))
            return true;

    // Exact comparison against the upper-cased type, so a root with type "params" does not match a
    // section type of "PARAMS".
    return type.isNotEmpty() && root.getStringAttribute ("type") == type;
}

void PresetStateManager::saveToXml (juce::XmlElement& parent)
{
    // The parent takes ownership of the element through addChildElement.
    auto* element = new juce::XmlElement (name);
    writeState (*element);

    if (type.isNotEmpty())
        element->setAttribute ("type", type);

    parent.addChildElement (element);
}

void PresetStateManager::readThroughConverter (const juce::XmlElement& element)
{
    if (converter)
    {
        // The converter edits a copy, so the caller's tree is never changed.
        juce::XmlElement copy (element);
        converter (copy);
        readState (copy);
    }
    else
    {
        readState (element);
    }
}

bool PresetStateManager::loadFromXml (const juce::XmlElement& root)
{
    if (canLoad (root))
    {
        for (auto* child : root.getChildIterator())
        {
            if (child->getTagName().equalsIgnoreCase (name))
            {
                readThroughConverter (*child);
                notifyStateChanged();
                return true;
            }
        }

        // Reached only when no child matched by name.
        if (type.isNotEmpty() && root.getStringAttribute ("type") == type)
        {
            // A typed root with no children still counts as loaded, but nothing is read and no
            // listener is told.
            if (auto* first = root.getFirstChildElement())
            {
                readThroughConverter (*first);
                notifyStateChanged();
            }

            return true;
        }
    }

    // A section that loads when missing reports success and notifies even when the root holds
    // nothing for it.
    if (loadsWhenMissing())
    {
        notifyStateChanged();
        return true;
    }

    return false;
}

void PresetStateManager::notifyStateChanged()
{
    listeners.call ([this] (Listener& l) { l.stateChanged (this); });
}

} // namespace vantel
