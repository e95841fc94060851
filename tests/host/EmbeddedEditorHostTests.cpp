// The built modules' editors embedded as a host not built on the application framework embeds
// them on an X11 desktop (Ardour's way): typing reaches a field the moment it shows, the host
// keeps its shortcut keys after a click into the editor, and no X error of the plug-in's ever
// reaches the host's error handler, whatever the host does with its windows.
#include <gtest/gtest.h>

#include "framework/gui/PluginBarsLayout.h"
#include "host/support/BusyWindowManager.h"
#include "host/support/EmbeddingHost.h"
#include "product/editor/MovraEditorLayout.h"

#include <map>

using movra_test::EmbeddingHost;
using movra_test::HostXErrorHandler;
using movra_test::HostXErrorThread;
using movra_test::PluginFormat;

namespace movra_test
{
    /** Test names and failures show the format by name. */
    inline void PrintTo (PluginFormat format, std::ostream* out)   { *out << formatName (format); }
}
using juce::Point;
using juce::Rectangle;

namespace
{
    juce::File embeddedPresetsFolder()
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Ondrel/Movra/presets");
    }

    void writeEmbeddedPreset (const juce::File& file, double drive)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"1.2.5\">\r\n"
                              "  <PARAMS drive=\"" + juce::String (drive) + "\"/>\r\n</Movra>\r\n");
    }

    bool isLightPixel (juce::Colour c)     { return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) >= 170; }

    template <typename Predicate>
    int countPixels (const juce::Image& image, Rectangle<int> area, Predicate&& predicate)
    {
        int count = 0;
        area = area.getIntersection (image.getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += predicate (image.getPixelAt (x, y)) ? 1 : 0;

        return count;
    }

    /** Pixels in the accent red of a control's value or of a switch that is on. */
    int countWarmPixels (const juce::Image& image, Rectangle<int> area)
    {
        return countPixels (image, area, [] (juce::Colour c) { return c.getRed() - c.getBlue() > 60; });
    }

    /** Where the controls the tests use lie, and the bars' parts: the product's own layout. */
    struct EditorAreas
    {
        EditorAreas (int w, int h)
        {
            const auto editor = MovraEditorLayout::forSize (w, h);
            const auto footer = vantel::PluginBarsLayout::footer (w, editor.footer.getHeight());
            presetName = vantel::PluginBarsLayout::header (w, editor.header.getHeight(), w > h).presetName;
            tooltips = footer.tooltipDisplay + editor.footer.getPosition();
            preferences = footer.preferences + editor.footer.getPosition();
        }

        Rectangle<int> presetName, tooltips, preferences;
        const Rectangle<int> driveKnob { 17, 62, 90, 90 }, filterSwitch { 372, 64, 16, 16 };
    };

    /** Whether the editor shows the plug-in's state: the header's name button with its text, and
        the controls with their parameters, which they show from the editor's first refresh on
        (the filter switch lit: the filter runs in every test's state). */
    bool showsItsState (const juce::Image& image, const EditorAreas& areas)
    {
        return countPixels (image, areas.presetName, [] (juce::Colour c) { return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) >= 120; }) > 30
            && countWarmPixels (image, areas.filterSwitch) > 50;
    }

    /** Pixels of the footer's tooltip strip light enough to be its text (it is dark). */
    int countTooltipPixels (const juce::Image& image, const EditorAreas& areas)
    {
        return countPixels (image, areas.tooltips, [] (juce::Colour c) { return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) >= 60; });
    }

    bool isFarFrom (juce::Colour c, juce::Colour background)
    {
        return std::abs (c.getRed() - background.getRed()) > 60 || std::abs (c.getGreen() - background.getGreen()) > 60
            || std::abs (c.getBlue() - background.getBlue()) > 60;
    }

    int countChanged (const juce::Image& a, const juce::Image& b, Rectangle<int> area)
    {
        int count = 0;
        area = area.getIntersection (a.getBounds()).getIntersection (b.getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

        return count;
    }

    /** From the first to the last index whose count reaches the threshold. */
    juce::Range<int> spanOf (const std::vector<int>& counts, int threshold)
    {
        int first = -1, last = -1;

        for (int i = 0; i < (int) counts.size(); ++i)
            if (counts[(size_t) i] >= threshold)
            {
                first = first < 0 ? i : first;
                last = i;
            }

        return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
    }

    /** A tool window's face: the extent of the light pixels that were not there before (its
        darker 1 px frame left out). */
    Rectangle<int> findNewWindowFace (const juce::Image& before, const juce::Image& after)
    {
        std::vector<int> rows ((size_t) after.getHeight()), columns ((size_t) after.getWidth());

        for (int y = 0; y < after.getHeight(); ++y)
            for (int x = 0; x < after.getWidth(); ++x)
                if (isLightPixel (after.getPixelAt (x, y)) && ! isLightPixel (before.getPixelAt (x, y)))
                {
                    ++rows[(size_t) y];
                    ++columns[(size_t) x];
                }

        const auto ys = spanOf (rows, 150), xs = spanOf (columns, 50);
        return { xs.getStart(), ys.getStart(), xs.getLength(), ys.getLength() };
    }

    /** The middles of the text rows of a menu that opened inside the region: the menu is where
        most pixels of its rows and columns changed, its rows are the runs of three or more pixel
        rows holding text (pixels far from the menu's most common colour). */
    std::vector<Point<int>> findMenuRows (const juce::Image& before, const juce::Image& after, Rectangle<int> region)
    {
        region = region.getIntersection (after.getBounds());
        std::vector<int> rowCounts ((size_t) after.getHeight()), columnCounts ((size_t) after.getWidth());

        for (int y = region.getY(); y < region.getBottom(); ++y)
            for (int x = region.getX(); x < region.getRight(); ++x)
                columnCounts[(size_t) x] += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;

        // Its columns first, then the rows changed over most of them (a row highlighted beside
        // the menu changes only a part of them).
        const auto xs = spanOf (columnCounts, 40);

        for (int y = region.getY(); y < region.getBottom(); ++y)
            for (int x = xs.getStart(); x < xs.getEnd(); ++x)
                rowCounts[(size_t) y] += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;

        const auto ys = spanOf (rowCounts, juce::jmax (20, xs.getLength() * 3 / 4));

        if (ys.getLength() < 20 || xs.getLength() < 40)
            return {};

        std::map<juce::uint32, int> colours;

        for (int y = ys.getStart(); y < ys.getEnd(); ++y)
            for (int x = xs.getStart(); x < xs.getEnd(); ++x)
                ++colours[after.getPixelAt (x, y).getARGB()];

        const auto background = juce::Colour (std::max_element (colours.begin(), colours.end(),
                                                                [] (auto& a, auto& b) { return a.second < b.second; })->first);
        std::vector<Point<int>> rows;
        int runStart = -1;

        for (int y = ys.getStart() + 1; y <= ys.getEnd() - 1; ++y)
        {
            bool text = false;

            for (int x = xs.getStart() + 4; x < xs.getEnd() - 4 && y < ys.getEnd() - 1 && ! text; ++x)
                text = isFarFrom (after.getPixelAt (x, y), background);

            if (text && runStart < 0)
                runStart = y;

            if (! text && runStart >= 0)
            {
                if (y - runStart >= 3)
                    rows.push_back ({ xs.getStart() + 30, (runStart + y) / 2 });

                runStart = -1;
            }
        }

        return rows;
    }

    //==============================================================================
    class EmbeddedEditorHost : public ::testing::TestWithParam<PluginFormat>
    {
    protected:
        void SetUp() override
        {
            // Each test sees only its own presets (a run of several tests shares one home).
            embeddedPresetsFolder().deleteRecursively();
            writeEmbeddedPreset (embeddedPresetsFolder().getChildFile ("Bank A/Gamma.olpreset"), 55.0);
            writeEmbeddedPreset (embeddedPresetsFolder().getChildFile ("Bank A/Delta.olpreset"), 35.0);

            host = std::make_unique<EmbeddingHost> (GetParam());
            ASSERT_TRUE (host->isReady()) << host->describeMissing();
            ASSERT_TRUE (host->openEditor());
            areas = std::make_unique<EditorAreas> (host->getWidth(), host->getHeight());

            // Drawn with the plug-in's state, and the pointer at rest.
            ASSERT_TRUE (host->waitForEditor ([&] (const juce::Image& image) { return showsItsState (image, *areas); }));
            ASSERT_TRUE (restThePointer());
        }

        /** A failed test leaves what the editor showed at its end, and says where the keys went. */
        void TearDown() override
        {
            if (HasFailure() && host != nullptr && host->isEditorOpen())
            {
                saveForFailure (host->grabEditor(), "end");
                std::cerr << "keys the host received: " << host->getKeysTheHostReceived().joinIntoString (" ") << "\n";
            }

            host.reset();
        }

        /** Clicks where a menu opens, waits until it shows with that many rows inside the region
            and chooses one: the pointer goes to the row, and once the menu shows the row
            highlighted, one click (what is to happen just before it, when given). */
        bool chooseFromMenu (Point<int> opener, unsigned int button, Rectangle<int> region, size_t numRows, size_t row,
                             std::function<void()> beforeTheClick = {})
        {
            const auto before = host->grabEditor();
            host->click (opener, button);

            std::vector<Point<int>> rows;
            juce::Image shown;

            if (! host->waitForEditor ([&] (const juce::Image& image)
                {
                    rows = findMenuRows (before, image, region);
                    shown = image;
                    return rows.size() == numRows;
                }))
            {
                ADD_FAILURE() << "no menu of " << numRows << " rows (" << rows.size() << ")";
                saveForFailure (shown, "no-menu");
                return false;
            }

            const auto target = rows[row];
            host->moveTo (target);
            const Rectangle<int> rowArea (target.x - 20, target.y - 3, 60, 6);

            if (! host->waitForEditor ([&] (const juce::Image& image) { return countChanged (shown, image, rowArea) > 30; }))
            {
                ADD_FAILURE() << "the menu did not highlight its row";
                return false;
            }

            if (beforeTheClick)
                beforeTheClick();

            host->click (target);
            return true;
        }

        /** Save, Save as..., Browse..., Freezer..., "USER Presets:", "Bank A" and the presets
            saved into the presets folder itself. */
        bool chooseFromPresetsMenu (size_t row, size_t numPresetsSaved = 0)
        {
            return chooseFromMenu (presetName, 1, { 0, 36, host->getWidth(), 252 }, 6 + numPresetsSaved, row);
        }

        /** The presets browser, opened from the presets menu, with "Bank A" chosen in its bank
            tree: its two presets, Delta and Gamma, fill two rows of the table. */
        struct BankAInTheBrowser
        {
            Rectangle<int> face, table;
            Point<int> bankInTree, deltaName;

            int rowY (int row) const                    { return table.getY() + 7 + 18 * row; }
            Rectangle<int> rowArea (int row) const      { return { table.getX(), rowY (row) - 5, table.getWidth(), 10 }; }
        };

        /** Opens the browser; what is to happen once it shows, before the bank is chosen, when
            given (false fails). */
        bool showBankAInTheBrowser (BankAInTheBrowser& browser, std::function<bool (const BankAInTheBrowser&)> onceItShows = {})
        {
            const auto before = host->grabEditor();

            if (! chooseFromPresetsMenu (2))
                return false;

            browser.face = waitForWindow (before, 598);

            if (browser.face.getWidth() != 598)
            {
                ADD_FAILURE() << "no presets browser: " << browser.face.toString();
                return false;
            }

            const auto& face = browser.face;
            browser.table = { face.getX() + 160, face.getY() + 70, 430, 135 };
            browser.bankInTree = { face.getX() + 75, face.getY() + 77 };
            browser.deltaName = { browser.table.getX() + 260, browser.rowY (0) };

            if (onceItShows && ! onceItShows (browser))
                return false;

            // Its two rows show their names (the bank may be chosen already, from an earlier
            // opening of the browser).
            host->click (browser.bankInTree);
            return host->waitForEditor ([&] (const juce::Image& image) { return showsBothRows (browser, image); });
        }

        /** Whether the table's two rows show their names. */
        static bool showsBothRows (const BankAInTheBrowser& browser, const juce::Image& image)
        {
            const auto dark = [] (juce::Colour c) { return c.getBrightness() < 0.35f; };
            return countPixels (image, browser.rowArea (0), dark) > 50 && countPixels (image, browser.rowArea (1), dark) > 50;
        }

        /** A click on Delta's row chooses it: its row in the colour of the bank chosen in the
            tree (a row under the pointer shows lighter), and it loads: the drive knob's part
            beside the window shows Delta's drive. */
        bool chooseDelta (const BankAInTheBrowser& browser)
        {
            const Point<int> chosenColourSpot (browser.face.getX() + 130, browser.bankInTree.y),
                             rowColourSpot (browser.table.getX() + 150, browser.rowY (0));
            const auto besideTheWindow = areas->driveKnob.withRight (browser.face.getX());
            const auto before = host->grabEditor();
            host->click (browser.deltaName);
            return host->waitForEditor ([&] (const juce::Image& image)
            {
                return countChanged (before, image, browser.rowArea (0)) > 50
                    && image.getPixelAt (rowColourSpot.x, rowColourSpot.y) == image.getPixelAt (chosenColourSpot.x, chosenColourSpot.y)
                    && countWarmPixels (image, besideTheWindow) > countWarmPixels (before, besideTheWindow) + 40;
            });
        }

        /** The pointer rests on the main panel, away from anything that reacts to it, once the
            editor has followed it there: on its way, the footer's preferences button shows its
            tooltip, and the tooltip goes once the pointer rests (a bare tooltip strip alone
            would not tell that the editor has seen the pointer move). */
        bool restThePointer()
        {
            host->moveTo (areas->preferences.getCentre());

            if (! host->waitForEditor ([&] (const juce::Image& image) { return countTooltipPixels (image, *areas) > 30; }))
            {
                ADD_FAILURE() << "no tooltip over the preferences button";
                return false;
            }

            host->moveTo (restingPlace);
            return host->waitForEditor ([&] (const juce::Image& image) { return countTooltipPixels (image, *areas) == 0; });
        }

        /** Once a key has reached the host, the plug-in has handled it, but what that changed
            in the browser may still wait to be painted. The browser's close button under the
            pointer shows red: that is painted after it (a window's areas waiting to be painted
            go together), and goes once the pointer rests again. Then the read-back shows all
            that the key changed. */
        bool browserHasPaintedAllAskedOfIt (const BankAInTheBrowser& browser)
        {
            const auto closeButton = Rectangle<int> (8, 8).withCentre ({ browser.face.getRight() - 14, browser.face.getY() + 9 });
            const auto red = [] (juce::Colour c) { return c.getRed() > 150 && c.getGreen() < 120 && c.getBlue() < 120; };
            host->moveTo (closeButton.getCentre());

            if (! host->waitForEditor ([&] (const juce::Image& image) { return countPixels (image, closeButton, red) > 10; }))
            {
                ADD_FAILURE() << "the close button under the pointer never showed red";
                saveForFailure (host->grabEditor(), "close-button-hover");
                return false;
            }

            host->moveTo (restingPlace);
            return host->waitForEditor ([&] (const juce::Image& image) { return countPixels (image, closeButton, red) == 0; });
        }

        /** Presses the space bar, as a user starting the host's transport, and waits for the host. */
        bool spaceReachesTheHost()
        {
            const auto before = host->getKeysTheHostReceived().size();
            host->typeKey ("space");
            return movra_test::waitUntil ([&]
            {
                const auto keys = host->getKeysTheHostReceived();
                return keys.size() > before && keys[before] == "space";
            });
        }

        /** A click on the filter switch, which takes no typing, once it shows the switch off. */
        bool clickTheFilterSwitch()
        {
            host->click (areas->filterSwitch.getCentre());
            return host->waitForEditor ([&] (const juce::Image& image) { return countWarmPixels (image, areas->filterSwitch) < 10; });
        }

        /** Waits until a tool window of that width shows and returns its face. */
        Rectangle<int> waitForWindow (const juce::Image& before, int faceWidth)
        {
            Rectangle<int> face;
            host->waitForEditor ([&] (const juce::Image& image)
            {
                face = findNewWindowFace (before, image);
                return face.getWidth() == faceWidth;
            }, 60000);
            return face;
        }

        static void saveForFailure (const juce::Image& image, const juce::String& what)
        {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory()
                                  .getParentDirectory().getChildFile ("screenshots")
                                  .getChildFile ("failed-" + what + "-" + juce::String (test->name()).replaceCharacter ('/', '-') + ".png");
            file.getParentDirectory().createDirectory();
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (image, out);
            std::cerr << "what the editor showed: " << file.getFullPathName() << "\n";
        }

        const Point<int> restingPlace { 560, 160 }, presetName { 375, 24 };
        std::unique_ptr<EmbeddingHost> host;
        std::unique_ptr<EditorAreas> areas;
    };
}

//==============================================================================
TEST_P (EmbeddedEditorHost, TheSaveWindowsNameFieldTakesKeysTypedTheMomentItShows)
{
    const auto before = host->grabEditor();
    ASSERT_TRUE (chooseFromPresetsMenu (1));
    const auto face = waitForWindow (before, 448);
    ASSERT_EQ (face.getWidth(), 448) << face.toString();

    const auto shown = host->grabEditor();
    host->type ("keeper");

    // "save" comes alive with a name; then the presets folder's root bank, and "save".
    const Rectangle<int> saveButton (face.getX() + 390, face.getY() + 262, 44, 16);
    ASSERT_TRUE (host->waitForEditor ([&] (const juce::Image& image) { return countChanged (shown, image, saveButton) > 20; }));
    host->click ({ face.getX() + 67, face.getY() + 97 });
    host->click (saveButton.getCentre());
    ASSERT_TRUE (movra_test::waitUntil ([] { return embeddedPresetsFolder().getChildFile ("keeper.olpreset").existsAsFile(); }));

    // Opened again: the name typed last time stays, the keys typed at once follow it, and
    // Return saves into the bank chosen last time.
    ASSERT_TRUE (host->waitForEditor ([&] (const juce::Image& image) { return findNewWindowFace (before, image).isEmpty(); }));
    ASSERT_TRUE (restThePointer());
    ASSERT_TRUE (chooseFromPresetsMenu (1, 1));
    ASSERT_EQ (waitForWindow (before, 448), face);
    host->type ("second");
    host->typeKey ("Return");
    EXPECT_TRUE (movra_test::waitUntil ([] { return embeddedPresetsFolder().getChildFile ("keepersecond.olpreset").existsAsFile(); }));

    // The edit is over: the host has its keys back, also after a click on a control.
    ASSERT_TRUE (host->waitForEditor ([&] (const juce::Image& image) { return findNewWindowFace (before, image).isEmpty(); }));
    EXPECT_TRUE (spaceReachesTheHost());
    ASSERT_TRUE (clickTheFilterSwitch());
    EXPECT_TRUE (spaceReachesTheHost());
    EXPECT_EQ (host->getKeysTheHostReceived().joinIntoString (" "), "space space");
}

// Escape ends the edit in the save window: the keyboard goes back to the host, and stays there
// once the window has closed, after a click on a control (a field that no longer shows takes
// no keys).
TEST_P (EmbeddedEditorHost, AnEditEndedByEscapeInTheSaveWindowLeavesTheKeysWithTheHost)
{
    const auto before = host->grabEditor();
    ASSERT_TRUE (chooseFromPresetsMenu (1));
    const auto face = waitForWindow (before, 448);
    ASSERT_EQ (face.getWidth(), 448) << face.toString();
    host->type ("esc");
    host->typeKey ("Escape");
    ASSERT_TRUE (movra_test::waitUntil ([&] { return host->hostHoldsTheKeyboard(); }));
    EXPECT_TRUE (spaceReachesTheHost());

    host->click ({ face.getX() + 346, face.getY() + 270 });
    ASSERT_TRUE (host->waitForEditor ([&] (const juce::Image& image) { return findNewWindowFace (before, image).isEmpty(); }));
    ASSERT_TRUE (clickTheFilterSwitch());
    EXPECT_TRUE (spaceReachesTheHost());
    EXPECT_EQ (host->getKeysTheHostReceived().joinIntoString (" "), "space space");
}

TEST_P (EmbeddedEditorHost, TheNewBankFieldTakesKeysTypedTheMomentItShows)
{
    const auto before = host->grabEditor();
    ASSERT_TRUE (chooseFromPresetsMenu (1));
    const auto face = waitForWindow (before, 448);
    ASSERT_EQ (face.getWidth(), 448) << face.toString();

    // "new bank...": its strip slides in with a field in the name field's colour.
    const Point<int> bankField (face.getX() + 130, face.getY() + 273);
    const auto fieldColour = host->grabEditor().getPixelAt (face.getX() + 100, face.getY() + 60);
    host->click ({ face.getX() + 60, face.getY() + 270 });
    ASSERT_TRUE (host->waitForEditor ([&] (const juce::Image& image) { return image.getPixelAt (bankField.x, bankField.y) == fieldColour; }));

    host->type ("abank");
    host->typeKey ("Return");
    EXPECT_TRUE (movra_test::waitUntil ([] { return embeddedPresetsFolder().getChildFile ("abank").isDirectory(); }));
}

TEST_P (EmbeddedEditorHost, TheRenameEditorTakesKeysTypedTheMomentItShows)
{
    BankAInTheBrowser browser;
    ASSERT_TRUE (showBankAInTheBrowser (browser));
    const auto& face = browser.face;
    const auto deltaName = browser.deltaName;

    ASSERT_TRUE (chooseDelta (browser));

    // Then its name cell's menu: Rename, Delete, Set as default Preset, Reveal in the explorer.
    const auto fieldColour = host->grabEditor().getPixelAt (face.getX() + 523, face.getY() + 34);
    ASSERT_TRUE (chooseFromMenu (deltaName, 3, host->grabEditor().getBounds(), 4, 0));

    // The editor fills the name cell.
    const Rectangle<int> cell (deltaName.x - 30, deltaName.y - 5, 120, 10);
    ASSERT_TRUE (host->waitForEditor ([&] (const juce::Image& image)
    {
        int field = 0;

        for (int y = cell.getY(); y < cell.getBottom(); ++y)
            for (int x = cell.getX(); x < cell.getRight(); ++x)
                field += image.getPixelAt (x, y) == fieldColour ? 1 : 0;

        return field > cell.getWidth() * cell.getHeight() / 2;
    }));

    host->type ("0th");
    host->typeKey ("Return");
    EXPECT_TRUE (movra_test::waitUntil ([] { return embeddedPresetsFolder().getChildFile ("Bank A/0th.olpreset").existsAsFile(); }));
}

// The browser opens with its search field holding the keyboard. A click on a bank in the tree or
// on a row of the presets table gives the keyboard to that list, as a desktop list takes it: its
// arrow keys (and the table's Return) work there. A key the list does not use (the space bar that
// starts the host's transport) goes to the host, never into the search field, which the user did
// not click: it stays empty, and the table keeps its rows. So in a first run, with the browser
// opened again and its field never clicked, and after the field was used (typed into, then
// cleared with its cross).
TEST_P (EmbeddedEditorHost, AClickOnABankOrAPresetRowGivesTheKeyboardToItsListAndItsUnusedKeysToTheHost)
{
    struct Case
    {
        const char* name;
        std::function<bool (const BankAInTheBrowser&)> before;
    };

    const std::vector<Case> cases {
        { "first run", [] (const BankAInTheBrowser&) { return true; } },
        { "field never clicked", [] (const BankAInTheBrowser&) { return true; } },
        { "field used", [&] (const BankAInTheBrowser& browser)
          {
              // Typed into at once, as it holds the keyboard when the browser opens: "alp" leaves
              // no row of Bank A (chosen in the tree since the first case).
              const auto empty = host->grabEditor();
              host->type ("alp");

              if (! host->waitForEditor ([&] (const juce::Image& image) { return countChanged (empty, image, browser.rowArea (0)) > 50
                                                                              && countChanged (empty, image, browser.rowArea (1)) > 50; }))
              {
                  ADD_FAILURE() << "the field never took \"alp\"";
                  return false;
              }

              // Its cross clears it: both rows show their names again.
              host->click (browser.face.getPosition() + Point<int> (581, 34));
              return host->waitForEditor ([&] (const juce::Image& image) { return showsBothRows (browser, image); });
          } },
    };

    const auto withoutBrowser = host->grabEditor();

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BankAInTheBrowser browser;
        ASSERT_TRUE (showBankAInTheBrowser (browser, c.before));
        const auto search = Rectangle<int> (80, 14).withCentre (browser.face.getPosition() + Point<int> (523, 34));
        const auto tableRows = browser.rowArea (0).getUnion (browser.rowArea (1));
        const Point<int> chosenColourSpot (browser.face.getX() + 130, browser.bankInTree.y);

        // A click on the next bank in the tree gives it the keyboard: the tree's arrow key moves
        // its choice back up to Bank A; the space bar then reaches the host, and nothing of it the
        // field.
        const auto bankChosen = host->grabEditor().getPixelAt (chosenColourSpot.x, chosenColourSpot.y);
        host->click (browser.bankInTree + Point<int> (0, 18));
        EXPECT_TRUE (host->waitForEditor ([&] (const juce::Image& image) { return image.getPixelAt (chosenColourSpot.x, chosenColourSpot.y) != bankChosen
                                                                                   && ! showsBothRows (browser, image); }));
        EXPECT_TRUE (movra_test::waitUntil ([&] { return ! host->hostHoldsTheKeyboard(); }));
        host->moveTo (restingPlace);
        const auto beforeTreeKeys = host->grabEditor();
        host->typeKey ("Up");
        EXPECT_TRUE (host->waitForEditor ([&] (const juce::Image& image) { return image.getPixelAt (chosenColourSpot.x, chosenColourSpot.y) == bankChosen
                                                                                   && showsBothRows (browser, image); }));
        EXPECT_TRUE (spaceReachesTheHost());
        ASSERT_TRUE (browserHasPaintedAllAskedOfIt (browser));
        EXPECT_EQ (countChanged (beforeTreeKeys, host->grabEditor(), search.expanded (2)), 0);

        // A click on a row chooses its preset: the row in the colour of the bank chosen in the
        // tree, and the drive knob's part beside the window shows another drive (Delta's 35,
        // Gamma's 55). Each case starts on the other row than the last one ended on.
        const auto besideTheWindow = areas->driveKnob.withRight (browser.face.getX());
        const auto showsLoaded = [&] (int row, const juce::Image& before)
        {
            return host->waitForEditor ([&] (const juce::Image& image)
            {
                return image.getPixelAt (browser.table.getX() + 150, browser.rowY (row)) == image.getPixelAt (chosenColourSpot.x, chosenColourSpot.y)
                    && std::abs (countWarmPixels (image, besideTheWindow) - countWarmPixels (before, besideTheWindow)) > 40;
            });
        };

        const int first = (int) (&c - cases.data()) % 2, second = 1 - first;
        const auto beforeFirst = host->grabEditor();
        host->click ({ browser.deltaName.x, browser.rowY (first) });
        ASSERT_TRUE (showsLoaded (first, beforeFirst));

        // The space bar reaches the host, and nothing of it the browser: its field stays empty
        // and its table keeps both rows.
        host->moveTo (restingPlace);
        const auto beforeSpace = host->grabEditor();
        EXPECT_TRUE (spaceReachesTheHost());
        ASSERT_TRUE (browserHasPaintedAllAskedOfIt (browser));
        const auto afterSpace = host->grabEditor();
        EXPECT_EQ (countChanged (beforeSpace, afterSpace, search.expanded (2)), 0);
        EXPECT_EQ (countChanged (beforeSpace, afterSpace, tableRows), 0);

        // The other row, then the arrow key back to the first and Return: it loads.
        const auto beforeSecond = host->grabEditor();
        host->click ({ browser.deltaName.x, browser.rowY (second) });
        ASSERT_TRUE (showsLoaded (second, beforeSecond));
        const auto beforeKeys = host->grabEditor();
        host->typeKey (first < second ? "Up" : "Down");
        host->typeKey ("Return");
        EXPECT_TRUE (showsLoaded (first, beforeKeys));

        // A click on the information panel below, which takes no keys, leaves the keyboard with
        // the host, as a click on a control does.
        host->click ({ browser.table.getX() + 100, browser.face.getBottom() - 20 });
        EXPECT_TRUE (movra_test::waitUntil ([&] { return host->hostHoldsTheKeyboard(); }));

        // Closed by its close button, for the next case to open it again.
        host->click ({ browser.face.getRight() - 14, browser.face.getY() + 9 });
        ASSERT_TRUE (host->waitForEditor ([&] (const juce::Image& image) { return findNewWindowFace (withoutBrowser, image).isEmpty(); }));
    }
}

// A choice from a menu that is a window of its own leaves the keyboard where it was, also when
// the window manager is busy (a loaded machine) while the menu closes: the keyboard never lies
// where the window manager has to put it back, whenever it gets to it.
TEST_P (EmbeddedEditorHost, AChoiceFromAMenuLeavesTheKeyboardWhereItWasWhileTheWindowManagerIsBusy)
{
    movra_test::BusyWindowManager windowManager;
    ASSERT_TRUE (windowManager.isFound()) << windowManager.describeMissing();

    BankAInTheBrowser browser;
    ASSERT_TRUE (showBankAInTheBrowser (browser));
    ASSERT_TRUE (chooseDelta (browser));

    // Delta's name cell's menu: Rename, Delete, Set as default Preset, Reveal in the explorer.
    // "Set as default Preset" (no field takes typing), with the window manager busy from once it
    // has done what the clicks before asked of it; the menu goes.
    bool held = false;
    unsigned long keyboardBefore = 0;
    const auto popups = host->countPopupWindows();
    ASSERT_TRUE (chooseFromMenu (browser.deltaName, 3, host->grabEditor().getBounds(), 4, 2, [&]
    {
        held = windowManager.hold();
        keyboardBefore = host->getKeyboardFocus();
    }));
    ASSERT_TRUE (held);
    ASSERT_TRUE (movra_test::waitUntil ([&] { return host->countPopupWindows() == popups; }));

    EXPECT_EQ (host->getKeyboardFocus(), keyboardBefore);
    EXPECT_TRUE (windowManager.letGo());
}

TEST_P (EmbeddedEditorHost, TheHostKeepsItsShortcutKeysAfterClicksIntoTheEditorAndAfterAnEdit)
{
    ASSERT_TRUE (host->hostHoldsTheKeyboard());

    // A drag of the drive knob, a click on the filter switch: each shows, in its own control
    // (what a control shows under the pointer alone is not enough): the knob its value's arc,
    // the switch off.
    struct Click
    {
        const char* name;
        std::function<void()> clickIntoTheEditor;
        std::function<bool (const juce::Image& before, const juce::Image& image)> shows;
    };

    const auto& driveKnob = areas->driveKnob;
    const auto& filterSwitch = areas->filterSwitch;
    const std::vector<Click> clicks {
        { "drive knob",    [&] { host->drag ({ 62, 80 }, { 62, 40 }); },
                           [&] (auto& before, auto& image) { return countWarmPixels (image, driveKnob) > countWarmPixels (before, driveKnob) + 40; } },
        { "filter switch", [&] { host->click (filterSwitch.getCentre()); },
                           [&] (auto&, auto& image) { return countWarmPixels (image, filterSwitch) < 10; } },
    };

    for (auto& click : clicks)
    {
        SCOPED_TRACE (click.name);
        const auto before = host->grabEditor();
        click.clickIntoTheEditor();
        ASSERT_TRUE (host->waitForEditor ([&] (const juce::Image& image)
        {
            return click.shows (before, image);
        }));

        EXPECT_TRUE (spaceReachesTheHost());
        ASSERT_TRUE (restThePointer());
    }

    // The crush knob's value box takes typing; Return ends the edit and the keys go back.
    const Rectangle<int> crushValue (150, 100, 50, 20);
    const auto beforeEdit = host->grabEditor();
    host->click (crushValue.getCentre());
    ASSERT_TRUE (host->waitForEditor ([&] (const juce::Image& image) { return countChanged (beforeEdit, image, crushValue) > 40; }));
    const auto editing = host->grabEditor();

    host->type ("50");
    host->typeKey ("Return");
    EXPECT_TRUE (host->waitForEditor ([&] (const juce::Image& image) { return countChanged (editing, image, crushValue) > 20; }));
    EXPECT_TRUE (spaceReachesTheHost());
    EXPECT_EQ (host->getKeysTheHostReceived().joinIntoString (" "), "space space space");
}

INSTANTIATE_TEST_SUITE_P (Formats, EmbeddedEditorHost, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return std::string (movra_test::formatName (info.param)); });

//==============================================================================
/** A thread of the host's works beside the plug-in. */
class EmbeddedEditorHostConcurrency : public ::testing::TestWithParam<PluginFormat> {};

TEST_P (EmbeddedEditorHostConcurrency, NoXErrorOfThePlugInsReachesTheHostWhileWindowsAroundItGoAway)
{
    EmbeddingHost host (GetParam());
    ASSERT_TRUE (host.isReady()) << host.describeMissing();

    // The process's handler from now on is the host's, as GTK's (the host's helpers for the
    // pointer and the screen installed quiet ones of their own).
    HostXErrorHandler handler;
    handler.addHostConnection (host.getHostDisplay());

    // The editor opened and used many times while a thread of the host meets errors of its own,
    // each time closed another way: the plug-in told first, the plug-in window's parent gone
    // first, the host's whole window gone first.
    const EmbeddingHost::Closing closings[] = { EmbeddingHost::Closing::editorFirst, EmbeddingHost::Closing::parentWindowFirst,
                                                EmbeddingHost::Closing::hostWindowFirst };

    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE (round);
        ASSERT_TRUE (host.openEditor());
        const EditorAreas areas (host.getWidth(), host.getHeight());
        ASSERT_TRUE (host.waitForEditor ([&] (const juce::Image& image) { return showsItsState (image, areas); }));
        HostXErrorThread thread (handler);

        // A knob dragged; a value typed into the crush knob's box, whose edit takes the keyboard
        // from the host's input window, which goes away meanwhile; Return gives it back.
        const auto before = host.grabEditor();
        host.drag ({ 62, 80 }, { 62, 40 });
        ASSERT_TRUE (host.waitForEditor ([&] (const juce::Image& image) { return countChanged (before, image, { 17, 62, 90, 90 }) > 20; }));

        const Rectangle<int> crushValue (150, 100, 50, 20);
        const auto beforeEdit = host.grabEditor();
        host.click (crushValue.getCentre());
        ASSERT_TRUE (host.waitForEditor ([&] (const juce::Image& image) { return countChanged (beforeEdit, image, crushValue) > 40; }));
        host.type ("2");
        host.replaceTheHostsInputWindow();
        host.typeKey ("Return");
        EXPECT_TRUE (movra_test::waitUntil ([&] { return host.hostHoldsTheKeyboard(); }));

        ASSERT_TRUE (movra_test::waitUntil ([&] { return thread.getRounds() >= 100; }));
        const auto caused = thread.stop();
        EXPECT_GT (caused, 0);
        EXPECT_EQ (handler.countErrorsOf (thread.getDisplay()), caused);

        host.closeEditor (closings[round % 3]);
    }

    // Everything the server sent the plug-in meanwhile has been read once a new editor shows
    // the plug-in's state.
    ASSERT_TRUE (host.openEditor());
    const EditorAreas areas (host.getWidth(), host.getHeight());
    ASSERT_TRUE (host.waitForEditor ([&] (const juce::Image& image) { return showsItsState (image, areas); }));
    EXPECT_EQ (handler.describePlugInErrors(), "");
}

INSTANTIATE_TEST_SUITE_P (Formats, EmbeddedEditorHostConcurrency, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return std::string (movra_test::formatName (info.param)); });
