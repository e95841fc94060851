#pragma once

#include "host/support/HostedEditorWindow.h"

#include <algorithm>
#include <map>

namespace movra_test
{

/** A pop-up menu of the hosted editor as the screen shows it, in the editor's coordinates. */
struct ShownMenu
{
    juce::Rectangle<int> area;              ///< the menu's window (a bar's menu: its opener's columns)
    std::vector<juce::Range<int>> rows;     ///< its rows of text, top to bottom
    juce::Image screen;                     ///< the editor's part of the screen once it showed

    juce::Image before;                     ///< the editor's part of the screen before the click
    juce::Rectangle<int> popupOnScreen;     ///< a menu that is a window of its own: that window
};

/** The rows of text of the area: runs of three or more pixel rows holding pixels far from the
    area's own background, its most common colour (separators are thinner). */
inline std::vector<juce::Range<int>> findTextRowsIn (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());

    if (area.getWidth() < 10 || area.getHeight() < 3)
        return {};

    std::map<juce::uint32, int> colours;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            ++colours[image.getPixelAt (x, y).getARGB()];

    const auto background = juce::Colour (std::max_element (colours.begin(), colours.end(),
                                                            [] (auto& a, auto& b) { return a.second < b.second; })->first);

    return findTextRowRuns (area.getY() + 1, area.getBottom() - 2, [&] (int y)
    {
        for (int x = area.getX() + 4; x < area.getRight() - 4; ++x)
            if (isFarFromColour (image.getPixelAt (x, y), background))
                return true;

        return false;
    });
}

/** Clicks a bar's button once and waits for its menu (a component of the editor, below or above
    the button, over the panel whose rows are given) with at least that many rows of text. What
    the screen showed just before the click is the comparison: nothing in the panel changes while
    the pointer is on a bar. The menu found has no rows when none showed. */
inline ShownMenu openBarMenu (HostedEditorWindow& host, juce::Rectangle<int> opener, bool below, size_t numRows,
                              juce::Range<int> panelRows, juce::Colour menuBackground, unsigned int button = 1)
{
    ShownMenu menu;
    menu.before = host.grabScreen();
    host.click (opener.getCentre(), button);

    waitUntil ([&]
    {
        menu.screen = host.grabScreen();
        menu.rows = findMenuTextRows (menu.before, menu.screen, opener, below, panelRows, menuBackground);
        return menu.rows.size() >= numRows;
    });

    if (! menu.rows.empty())
        menu.area = { opener.getX(), menu.rows.front().getStart() - 2, opener.getWidth(),
                      menu.rows.back().getEnd() - menu.rows.front().getStart() + 4 };

    return menu;
}

/** Clicks once where a menu that is a window of its own opens (a context menu, a combo box's
    list) and waits for that window with at least that many rows of text. */
inline ShownMenu openPopupMenu (HostedEditorWindow& host, juce::Point<int> opener, unsigned int button, size_t numRows)
{
    ShownMenu menu;
    const auto existing = host.grabber.findPopupWindows();
    host.click (opener, button);

    // The largest window that was not there before (a drop shadow may come with it).
    waitUntil ([&]
    {
        juce::Rectangle<int> largest;

        for (auto& popup : host.grabber.findPopupWindows())
            if (std::find (existing.begin(), existing.end(), popup) == existing.end()
                 && popup.getWidth() * popup.getHeight() > largest.getWidth() * largest.getHeight())
                largest = popup;

        if (largest.isEmpty())
            return false;

        menu.popupOnScreen = largest;
        menu.area = largest - host.origin;
        menu.screen = host.grabScreen();
        const auto image = host.grabber.grabScreen (largest.getX(), largest.getY(), largest.getWidth(), largest.getHeight());
        menu.rows.clear();

        for (auto rows : findTextRowsIn (image, image.getBounds()))
            menu.rows.push_back (rows + menu.area.getY());

        return menu.rows.size() >= numRows;
    });

    return menu;
}

/** What the screen shows of an area of the editor's coordinates, also where it lies beyond the editor. */
inline juce::Image grabArea (HostedEditorWindow& host, juce::Rectangle<int> area)
{
    return host.grabber.grabScreen (host.origin.x + area.getX(), host.origin.y + area.getY(), area.getWidth(), area.getHeight());
}

/** Moves onto a row of the menu as a user does, waits until the menu highlights it, and clicks
    it once. */
inline bool chooseMenuRow (HostedEditorWindow& host, const ShownMenu& menu, size_t row)
{
    if (row >= menu.rows.size())
        return false;

    const auto rows = menu.rows[row];
    const juce::Rectangle<int> rowArea (menu.area.getX() + 2, rows.getStart(), menu.area.getWidth() - 4, rows.getLength());
    const juce::Point<int> target (menu.area.getX() + 30, rowArea.getCentreY());
    const auto unhighlighted = grabArea (host, rowArea);
    host.moveTo (target);

    const bool highlighted = waitUntil ([&]
    {
        const auto now = grabArea (host, rowArea);
        return now.isValid() && countChangedPixels (unhighlighted, now, now.getBounds()) > 0;
    });

    host.click (target);
    return highlighted;
}

/** Waits until the menu has gone from the screen: its window has, or most of its place shows
    something else (the panel below, or a window that the row chosen opened over it). */
inline bool waitUntilMenuGone (HostedEditorWindow& host, const ShownMenu& menu)
{
    if (! menu.popupOnScreen.isEmpty())
        return waitUntil ([&]
        {
            const auto popups = host.grabber.findPopupWindows();
            return std::find (popups.begin(), popups.end(), menu.popupOnScreen) == popups.end();
        });

    return waitUntil ([&]
    {
        return countChangedPixels (menu.screen, host.grabScreen(), menu.area) * 4 > menu.area.getWidth() * menu.area.getHeight();
    });
}

} // namespace movra_test
