#pragma once

#include "framework/core/PresetTestFixture.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "support/X11ErrorHandler.h"
#include "support/DisplayLock.h"
#include "support/WaitUntil.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
    // Readable failure messages for lists of names and paths.
    inline void PrintTo (const StringArray& a, std::ostream* os)    { *os << "{ " << a.joinIntoString (" | ") << " }"; }
    inline void PrintTo (const String& s, std::ostream* os)         { *os << '"' << s << '"'; }

    inline void PrintTo (const Array<bool>& a, std::ostream* os)
    {
        *os << "{";

        for (auto b : a)
            *os << (b ? " 1" : " 0");

        *os << " }";
    }
}

namespace vantel::test
{

/** The menu being shown, when a popup menu is open. */
inline juce::Component* getOpenMenu()
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    return modal != nullptr && dynamic_cast<juce::Label*> (modal) == nullptr ? modal : nullptr;
}

/** A window on the desktop that holds one component and drives it with mouse events sent
    through its peer, as the windowing system delivers them. It holds the display while it lives
    (the lock is its first base, so the window is gone before the lock is released). */
class DesktopHost : private movra_test::ScopedDisplayLock,
                    public juce::Component
{
public:
    DesktopHost (juce::Component& contentToHost, juce::LookAndFeel& lf, int width, int height)
        : content (contentToHost)
    {
        movra_test::installQuietX11ErrorHandler();
        setLookAndFeel (&lf);
        setOpaque (true);
        addAndMakeVisible (content);
        content.sendLookAndFeelChange();   // as a tool window does when it is given its look
        setBounds (40, 40, width, height);
        content.setBounds (getLocalBounds());
        addToDesktop (0);
        setVisible (true);

        takeWindowFocus();
    }

    ~DesktopHost() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        removeChildComponent (&content);
        setLookAndFeel (nullptr);
    }

    /** The tool windows' background, which the components will sit on. */
    void paint (juce::Graphics& g) override     { g.fillAll (findColour (VantelColourIds::toolWindowBackgroundColourId)); }

    /** Moves the pointer to a point of a component inside the window. */
    void moveTo (juce::Component& target, juce::Point<int> local)
    {
        send (target, local, {});
    }

    void moveTo (juce::Component& target)       { moveTo (target, target.getLocalBounds().getCentre()); }

    /** A press and release at a point of a component; clicks closer than the double-click time
        count as a double click. */
    void click (juce::Component& target, juce::Point<int> local,
                juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        send (target, local, {});
        send (target, local, button);
        send (target, local, {});
    }

    void click (juce::Component& target, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        click (target, target.getLocalBounds().getCentre(), button);
    }

    void rightClick (juce::Component& target)   { click (target, juce::ModifierKeys::rightButtonModifier); }

    void doubleClick (juce::Component& target)
    {
        click (target);
        click (target);
    }

    /** Lets the next click count as a new click, not the second of a double click. */
    void pause()                                { time += 2000; }

    /** Brings the window to the front with the keyboard focus, once, and waits until the X
        server reports it (the window holds the display: no other test program takes it). */
    bool takeWindowFocus()
    {
        auto isFocused = [this] { return getPeer() != nullptr && getPeer()->isFocused(); };

        if (! isFocused())
            toFront (true);

        return movra_test::waitUntil (isFocused);
    }

    /** Opens a popup menu with the given action (a right click, say), as a new click, and
        returns once it shows. */
    template <typename Action>
    bool openMenuWith (Action&& open)
    {
        pause();
        open();
        return movra_test::waitUntil ([] { return getOpenMenu() != nullptr; });
    }

    /** The window as drawn now. */
    juce::Image snapshot()      { return createComponentSnapshot (getLocalBounds(), true, 1.0f); }

    /** The colour drawn at a point of a component. */
    juce::Colour colourAt (juce::Component& target, juce::Point<int> local)
    {
        return snapshot().getPixelAt (getLocalPoint (&target, local).x, getLocalPoint (&target, local).y);
    }

private:
    void send (juce::Component& target, juce::Point<int> local, juce::ModifierKeys buttons)
    {
        auto* peer = getPeer();

        if (peer == nullptr)
            return;

        time += 40;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                getLocalPoint (&target, local).toFloat(), buttons,
                                juce::MouseInputSource::defaultPressure, 0.0f, time);
    }

    juce::Component& content;
    juce::int64 time = juce::Time::currentTimeMillis();
};

/** Chooses an item of the open menu with the keyboard: down arrow n times, then Return. */
inline void chooseFromOpenMenu (int downPresses)
{
    if (auto* menu = getOpenMenu())
    {
        for (int i = 0; i < downPresses; ++i)
            menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));

        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }
}

/** The item ID, text and enablement of every entry of a menu (0 and "" for separators). */
struct MenuEntry
{
    int itemID;
    juce::String text;
    bool enabled;
    bool separator;

    bool operator== (const MenuEntry& other) const
    {
        return itemID == other.itemID && text == other.text && enabled == other.enabled && separator == other.separator;
    }
};

inline void PrintTo (const MenuEntry& entry, std::ostream* os)
{
    *os << "{ " << entry.itemID << ", \"" << entry.text << "\", " << (entry.enabled ? "enabled" : "disabled")
        << (entry.separator ? ", separator" : "") << " }";
}

inline std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.text, item.isEnabled, item.isSeparator });
    }

    return entries;
}

/** Preset folders in a temporary place, a processor over them, and helpers to write presets. */
class BrowserTest : public PresetTest
{
protected:
    /** Writes a preset with the given alpha, author and description under a folder. */
    static juce::File writeNamedPreset (const juce::File& file, double alphaValue,
                                        const juce::String& author = {}, const juce::String& description = {})
    {
        file.getParentDirectory().createDirectory();
        auto text = presetText (alphaValue);

        if (author.isNotEmpty() || description.isNotEmpty())
            text = text.replace ("version=\"1.2.5\"", "version=\"1.2.5\" author=\"" + author
                                                      + "\" description=\"" + description + "\"");

        file.replaceWithText (text);
        return file;
    }

    juce::File user (const juce::String& relativePath) const       { return userFolder().getChildFile (relativePath + ".olpreset"); }
    juce::File factory (const juce::String& relativePath) const    { return factoryFolder().getChildFile (relativePath + ".olpreset"); }

    juce::StringArray trashedNames() const
    {
        juce::StringArray names;

        for (auto& f : trashFolder().getChildFile ("files").findChildFiles (juce::File::findFiles, false))
            names.add (f.getFileName());

        return names;
    }

    juce::UndoManager& undoManager()    { return processor->getUndoManager(); }

    VantelLookAndFeel lf;
};

} // namespace vantel::test

namespace vantel::test
{

/** Where a screenshot goes: $MOVRA_SCREENSHOT_DIR, else screenshots/ in the build folder. */
inline juce::File screenshotFile (const juce::String& name)
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("MOVRA_SCREENSHOT_DIR", {});

    if (juce::File::isAbsolutePath (fromEnvironment))
        return juce::File (fromEnvironment).getChildFile (name);

    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
               .getParentDirectory().getParentDirectory().getChildFile ("screenshots").getChildFile (name);
}

inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

inline int countPixelsOfColour (const juce::Image& image, juce::Colour colour)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getARGB() == colour.getARGB())
                ++count;

    return count;
}

} // namespace vantel::test
