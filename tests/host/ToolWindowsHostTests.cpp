// The built VST3 module's tool windows in a host window under the X server, opened as a user
// opens them: with the server's pointer on the header's and footer's commands. Also the
// change-log notice that a newer version on a loopback update service brings, and the interface
// language chosen in the preferences.
#include <gtest/gtest.h>

#include "framework/core/LoopbackHttpServer.h"
#include "framework/gui/PluginBarsLayout.h"
#include "product/editor/MovraEditorLayout.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>

#include "host/support/BusyHostLoop.h"

// After JUCE and the test framework (Xlib's macros).
#include "host/support/HostedMenus.h"

using movra_test::HostedEditorWindow;
using movra_test::ShownMenu;
using juce::Point;
using juce::Rectangle;

namespace
{
    juce::File movraConfigFolder()
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Ondrel/Movra");
    }

    juce::File windowsUserPresetsFolder()      { return movraConfigFolder().getChildFile ("presets"); }

    void writeUserPreset (const juce::File& file, double drive)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"" MOVRA_VERSION "\">\r\n"
                              "  <PARAMS drive=\"" + juce::String (drive) + "\"/>\r\n</Movra>\r\n");
    }

    juce::File screenshotFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                   .getParentDirectory().getParentDirectory().getChildFile ("screenshots");
    }

    void saveScreenshot (const juce::Image& image, const juce::String& name)
    {
        const auto file = screenshotFolder().getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    /** Where the editor puts what the tests click, in the editor's coordinates: the product's
        own layout. */
    struct Controls
    {
        Controls (int w, int h)
        {
            const auto editor = MovraEditorLayout::forSize (w, h);
            const auto header = vantel::PluginBarsLayout::header (w, editor.header.getHeight(), w > h);
            const auto footer = vantel::PluginBarsLayout::footer (w, editor.footer.getHeight());
            const auto inFooter = [&] (Rectangle<int> r) { return r + editor.footer.getPosition(); };

            presetName = header.presetName;
            leftLogo = header.leftLogo.getCentre();
            preferences = inFooter (footer.preferences);
            freezer = inFooter (footer.freezer);
            midiSwitch = inFooter (footer.midiSwitch);
            midiMenu = inFooter (footer.midiMenu);
            tooltips = inFooter (footer.tooltipDisplay);
            panelRows = { editor.main.getY(), editor.main.getBottom() };
            aboveFooter = { 0, 0, w, editor.footer.getY() };

            // The left end of the footer's tooltip strip, below and beside every tool window:
            // nothing there reacts to the pointer.
            restSpot = { tooltips.getX() + 20, tooltips.getBottom() - 5 };
        }

        Rectangle<int> presetName, preferences, freezer, midiSwitch, midiMenu, tooltips, aboveFooter;
        juce::Range<int> panelRows;
        Point<int> leftLogo, restSpot;
    };

    const juce::Colour barMenuBackground (0xff121212);

    /** From the first to the last index whose count reaches the threshold (empty if none does). */
    juce::Range<int> extent (const std::vector<int>& counts, int threshold)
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

    bool isLight (juce::Colour c)
    {
        return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) >= 170;
    }

    /** The extent of the light pixels that were not there before: a tool window's face (its
        1 px frame is darker). Only rows and columns with many of them count, so that a tooltip's
        text or a highlight beside the window does not. */
    Rectangle<int> newLightArea (const juce::Image& before, const juce::Image& after)
    {
        std::vector<int> rows ((size_t) after.getHeight()), columns ((size_t) after.getWidth());

        for (int y = 0; y < after.getHeight(); ++y)
            for (int x = 0; x < after.getWidth(); ++x)
                if (isLight (after.getPixelAt (x, y)) && ! isLight (before.getPixelAt (x, y)))
                {
                    ++rows[(size_t) y];
                    ++columns[(size_t) x];
                }

        const auto ys = extent (rows, 150), xs = extent (columns, 50);
        return { xs.getStart(), ys.getStart(), xs.getLength(), ys.getLength() };
    }

    /** The rows of dark text inside an area (the presets table's rows). */
    int countDarkTextRows (const juce::Image& image, Rectangle<int> area)
    {
        int rows = 0, run = 0;

        for (int y = area.getY(); y <= area.getBottom(); ++y)
        {
            bool text = false;

            for (int x = area.getX(); x < area.getRight() && y < area.getBottom() && ! text; ++x)
            {
                const auto c = image.getPixelAt (x, y);
                text = juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) < 90;
            }

            run = text ? run + 1 : 0;
            rows += run == 3 ? 1 : 0;
        }

        return rows;
    }

    struct ToolWindowsHost : public ::testing::Test
    {
        ToolWindowsHost()
        {
            writeUserPreset (windowsUserPresetsFolder().getChildFile ("Alpha.olpreset"), 20.0);
            writeUserPreset (windowsUserPresetsFolder().getChildFile ("Beta.olpreset"), 70.0);
        }

        /** A failed test leaves what the editor showed at its end, and the user presets' files. */
        void TearDown() override
        {
            if (! HasFailure() || host == nullptr || ! host->isReady())
                return;

            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            const auto name = juce::String (test->test_suite_name()) + "." + test->name();
            saveScreenshot (host->grabScreen(), "failed-" + name + ".png");

            for (auto& file : windowsUserPresetsFolder().findChildFiles (juce::File::findFilesAndDirectories, true))
                std::cerr << "user preset folder holds: " << file.getFullPathName() << "\n";

            std::cerr << "the editor at the end: " << screenshotFolder().getChildFile ("failed-" + name + ".png").getFullPathName() << "\n";
        }

        /** Opens the editor and waits until it shows the preset's name. A notice that dims the
            editor may come first, hence a lower brightness where one is expected. */
        void openHost (bool mayBeDimmed = false, movra_test::PluginFormat format = movra_test::PluginFormat::vst3)
        {
            host = std::make_unique<HostedEditorWindow> (format);
            ASSERT_TRUE (host->isReady()) << host->describeMissing();

            // 750 x 316 asked, 749 x 316 given: the wrapper keeps the aspect ratio.
            ASSERT_EQ (host->getHeight(), 316);
            controls = std::make_unique<Controls> (host->getWidth(), host->getHeight());

            ASSERT_TRUE (waitForScreen ([&] (const juce::Image& image)
            {
                return mayBeDimmed ? movra_test::countBrightPixels (image, controls->presetName, 60) > 0
                                   : movra_test::countBrightPixels (image, controls->presetName) > 30;
            }));

            ASSERT_TRUE (restThePointer());
        }

        /** Moves the pointer where nothing reacts to it and waits until the editor shows it
            resting there: no tooltip in the footer (a tooltip's first word lies at the strip's
            left end, which no tool window covers). */
        bool restThePointer()
        {
            host->moveTo (controls->restSpot);

            return waitForScreen ([&] (const juce::Image& image)
            {
                return movra_test::countBrightPixels (image, controls->tooltips.withWidth (60), 60) < 5;
            });
        }

        /** Like HostedEditorWindow::waitForImage, on the screen's read-back (with any pop-up
            menu over the editor). */
        template <typename Condition>
        bool waitForScreen (Condition&& condition, int deadlineMs = 20000)
        {
            return movra_test::waitUntil (onScreen (condition), deadlineMs);
        }

        /** A condition on the screen's read-back, read back every 40 ms at most. */
        template <typename Condition>
        auto onScreen (Condition& condition)
        {
            return [this, &condition, nextGrab = juce::uint32()] () mutable
            {
                const auto now = juce::Time::getMillisecondCounter();

                if (now < nextGrab)
                    return false;

                nextGrab = now + 40;
                const auto image = host->grabScreen();
                return image.isValid() && condition (image);
            };
        }

        /** Chooses a row of a menu once it shows with that many rows, as a user does; on a
            failure, tells what showed. */
        bool chooseFromMenu (const ShownMenu& menu, size_t numRows, size_t row)
        {
            if (menu.rows.size() != numRows)
                return menuNotChosen (juce::String ((int) menu.rows.size()) + " rows in a menu at " + menu.area.toString(), menu.screen);

            if (! movra_test::chooseMenuRow (*host, menu, row))
                return menuNotChosen ("the menu never highlighted row " + juce::String ((int) row), host->grabScreen());

            if (! movra_test::waitUntilMenuGone (*host, menu))
                return menuNotChosen ("the menu took no click on row " + juce::String ((int) row), host->grabScreen());

            return true;
        }

        bool menuNotChosen (const juce::String& what, const juce::Image& lastSeen)
        {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            const auto file = "failed-menu-" + juce::String (test->test_suite_name()) + "." + test->name() + ".png";

            if (lastSeen.isValid())
                saveScreenshot (lastSeen, file);

            std::cerr << "no menu row chosen: " << what << "\nthe last screen seen: "
                      << screenshotFolder().getChildFile (file).getFullPathName() << "\n";
            return false;
        }

        /** One of the bars' menus: the presets menu (header) or the MIDI menu (footer). */
        bool chooseFromBarMenu (Rectangle<int> opener, bool below, size_t numRows, size_t row)
        {
            return chooseFromMenu (movra_test::openBarMenu (*host, opener, below, numRows, controls->panelRows, barMenuBackground),
                                   numRows, row);
        }

        bool chooseFromPresetsMenu (size_t numRows, size_t row)   { return chooseFromBarMenu (controls->presetName, true, numRows, row); }

        /** A menu that is a window of its own: a context menu, a combo box's list. */
        bool chooseFromPopupMenu (Point<int> opener, unsigned int button, size_t numRows, size_t row)
        {
            return chooseFromMenu (movra_test::openPopupMenu (*host, opener, button, numRows), numRows, row);
        }

        /** Waits for a tool window of that size and returns its face (2 px smaller: the frame is
            darker). Centred on the editor, a window is kept 12 px inside it, and shrunk to fit. */
        Rectangle<int> waitForWindow (const juce::Image& before, int width, int height)
        {
            width = juce::jmin (width, host->getWidth() - 24);
            height = juce::jmin (height, host->getHeight() - 24);
            Rectangle<int> area;
            waitForScreen ([&] (const juce::Image& after)
            {
                area = newLightArea (before, after);
                return area.getWidth() == width - 2 && area.getHeight() == height - 2;
            }, 60000);
            return area;
        }

        /** Clicks into a text field and waits until it shows the keyboard focus (its caret, its
            outline, its hint gone), as a user does before typing: a window manager hands a click
            to the window only once it has handled it itself, and keys typed before then go to
            whatever had the focus. */
        bool clickIntoField (Rectangle<int> field)
        {
            const auto before = host->grabScreen();
            host->click (field.getCentre());

            return waitForScreen ([&] (const juce::Image& image)
            {
                return movra_test::countChangedPixels (before, image, field.expanded (2)) > 10;
            }, 10000);
        }

        /** Presses a window's close button (at the right of its title bar) and waits for it to go. */
        bool closeWindow (const juce::Image& before, Rectangle<int> face)
        {
            host->click ({ face.getRight() - 14, face.getY() + 9 });
            return waitForScreen ([&] (const juce::Image& after) { return newLightArea (before, after).isEmpty(); });
        }

        std::unique_ptr<Controls> controls;
        std::unique_ptr<HostedEditorWindow> host;
    };
}

//==============================================================================
TEST_F (ToolWindowsHost, EveryHeaderAndFooterCommandOpensItsWindow)
{
    openHost();
    ASSERT_FALSE (HasFatalFailure());

    struct Command
    {
        const char* name;
        std::function<bool()> open;
        int width, height;
        const char* screenshot;
    };

    // The editor's fractions of 749 x 316 lie below every window's minimum size but the
    // confirmation's width (0.45 x 749).
    const std::vector<Command> commands {
        { "Save as...",         [&] { return chooseFromPresetsMenu (7, 1); },                   450, 300, "editor-save-preset.png" },
        { "Browse...",          [&] { return chooseFromPresetsMenu (7, 2); },                   600, 300, nullptr },
        { "Freezer...",         [&] { return chooseFromPresetsMenu (7, 3); },                   300, 300, nullptr },
        { "freezer button",     [&] { host->click (controls->freezer.getCentre()); return true; },     300, 300, nullptr },
        { "preferences button", [&] { host->click (controls->preferences.getCentre()); return true; }, 350, 250, nullptr },
    };

    for (const auto& command : commands)
    {
        SCOPED_TRACE (command.name);
        ASSERT_TRUE (restThePointer());
        const auto before = host->grabScreen();

        ASSERT_TRUE (command.open());
        const auto face = waitForWindow (before, command.width, command.height);
        ASSERT_EQ (face.getWidth(), command.width - 2) << face.toString();
        EXPECT_EQ (face.getHeight(), juce::jmin (command.height, 292) - 2) << face.toString();
        EXPECT_NEAR (face.getCentreX(), host->getWidth() / 2, 2);

        if (command.screenshot != nullptr)
        {
            ASSERT_TRUE (restThePointer());
            saveScreenshot (host->grabScreen(), command.screenshot);
        }

        ASSERT_TRUE (closeWindow (before, face));
    }

    // The footer's MIDI menu: "Save as..." and "Browse..." for MIDI-mapping presets.
    host->click (controls->midiSwitch.getCentre());
    ASSERT_TRUE (waitForScreen ([&] (const juce::Image& image)
    {
        return movra_test::countBrightPixels (image, controls->midiMenu, 120) > 20;
    }));

    // Input, MIDI Learn..., Save, Save as..., Browse...
    for (const auto& [row, width] : { std::pair<size_t, int> { 3, 450 }, std::pair<size_t, int> { 4, 450 } })
    {
        SCOPED_TRACE (row);
        ASSERT_TRUE (restThePointer());
        const auto before = host->grabScreen();

        ASSERT_TRUE (chooseFromBarMenu (controls->midiMenu, false, 5, row));
        const auto face = waitForWindow (before, width, 300);
        ASSERT_EQ (face.getWidth(), width - 2) << face.toString();
        EXPECT_EQ (face.getHeight(), 290) << face.toString();
        ASSERT_TRUE (closeWindow (before, face));
    }

    // Either logo shows the about box over the whole editor; a click hides it.
    host->click (controls->leftLogo);
    ASSERT_TRUE (waitForScreen ([&] (const juce::Image& image)
    {
        int background = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                background += (image.getPixelAt (x, y).getARGB() & 0xffffff) == 0x121212 ? 1 : 0;

        return background > image.getWidth() * image.getHeight() * 8 / 10;
    }));
    host->click ({ host->getWidth() / 2, host->getHeight() / 2 });
    EXPECT_TRUE (waitForScreen ([&] (const juce::Image& image)
    {
        return movra_test::countBrightPixels (image, controls->presetName) > 30;
    }));

    // "Save" over the current user preset asks first, in a window over the editor.
    ASSERT_TRUE (chooseFromPresetsMenu (7, 5));
    ASSERT_TRUE (host->waitForValue ("drive", 20.0));
    ASSERT_TRUE (restThePointer());
    const auto before = host->grabScreen();
    ASSERT_TRUE (chooseFromPresetsMenu (7, 0));
    const auto face = waitForWindow (before, 337, 100);
    // 0.45 x 749 wide, its top at a fifth of the editor's height.
    EXPECT_EQ (face.getWidth(), 335) << face.toString();
    EXPECT_EQ (face.getY(), 64) << face.toString();
}

/** The loopback update service answers on a thread of its own. */
struct UpdateNoticeHostConcurrency : public ToolWindowsHost {};

TEST_F (UpdateNoticeHostConcurrency, ANewerVersionOnTheUpdateServiceShowsItsChangeLogOverTheEditor)
{
    LoopbackHttpServer server;
    ASSERT_TRUE (server.isListening());
    server.setAnswer ("/notes/lastVersion.php", { 200, "winVersion:9.0.0;winReleaseDate:" + juce::String (juce::Time::currentTimeMillis()) });
    server.setAnswer ("/notes/changeLogWin.php", { 200, "Version 9.0.0\n- Everything is new" });

    // The stand-in for the update service, and no check made yet.
    const auto settings = movraConfigFolder().getChildFile ("Movra.settings");
    ASSERT_TRUE (settings.getParentDirectory().createDirectory());
    ASSERT_TRUE (settings.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                           "  <VALUE name=\"updateServiceAddress\" val=\""
                                           + server.getAddress ("notes").toString (false) + "\"/>\n</PROPERTIES>\n"));
    openHost (true);
    ASSERT_FALSE (HasFatalFailure());

    // The notice dims the editor and shows its panel in the middle: 0.22 to 0.78 of the width,
    // a quarter to three quarters of the height.
    const auto w = host->getWidth();
    const Rectangle<int> panel ((int) (0.22 * w), 79, (int) (0.56 * w), 158);

    auto panelShows = [&] (const juce::Image& image)
    {
        int light = 0;

        for (int y = panel.getY() + 4; y < panel.getBottom() - 4; ++y)
            for (int x = panel.getX() + 4; x < panel.getRight() - 4; ++x)
                light += isLight (image.getPixelAt (x, y)) ? 1 : 0;

        return light > panel.getWidth() * panel.getHeight() / 2;
    };

    ASSERT_TRUE (waitForScreen (panelShows));
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ({ "/notes/lastVersion.php", "/notes/changeLogWin.php" }));

    const auto shown = host->grabScreen();
    EXPECT_LT (shown.getPixelAt (700, 60).getBrightness(), 0.08f);
    EXPECT_GT (movra_test::countBrightPixels (shown, controls->presetName, 60), 0);

    // "close", at the right end of the panel's bottom row.
    const int inner = juce::jmin ((int) (0.05 * 158), (int) (0.05 * panel.getWidth()));
    host->click ({ panel.getRight() - inner - 8, panel.getBottom() - inner - 8 });
    EXPECT_TRUE (waitForScreen ([&] (const juce::Image& image) { return ! panelShows (image); }));
}

TEST_F (ToolWindowsHost, FrenchChosenInThePreferencesShowsInANewInstance)
{
    /** The width of the text of the presets menu's second row ("Save as..."); the menu is closed
        again with a click beside it, as a user closes one. */
    auto measureSaveAsText = [this]
    {
        const auto menu = movra_test::openBarMenu (*host, controls->presetName, true, 7, controls->panelRows, barMenuBackground);
        int width = 0;

        if (menu.rows.size() == 7)
        {
            const auto& shown = menu.screen;
            const int y0 = menu.rows[1].getStart(), y1 = menu.rows[1].getEnd();
            const auto background = shown.getPixelAt (menu.area.getRight() - 3, (y0 + y1) / 2);
            int left = menu.area.getRight(), right = menu.area.getX();

            for (int y = y0; y < y1; ++y)
                for (int x = menu.area.getX() + 2; x < menu.area.getRight() - 2; ++x)
                    if (std::abs (shown.getPixelAt (x, y).getBrightness() - background.getBrightness()) > 0.25f)
                    {
                        left = juce::jmin (left, x);
                        right = juce::jmax (right, x);
                    }

            width = juce::jmax (0, right - left + 1);
        }

        host->click (controls->restSpot);
        EXPECT_TRUE (movra_test::waitUntilMenuGone (*host, menu));
        return width;
    };

    openHost();
    ASSERT_FALSE (HasFatalFailure());
    const auto english = measureSaveAsText();
    ASSERT_GT (english, 20);

    // The preferences page: "Language :" and its box in the middle of the window's page.
    ASSERT_TRUE (restThePointer());
    const auto before = host->grabScreen();
    host->click (controls->preferences.getCentre());
    const auto face = waitForWindow (before, 350, 250);
    ASSERT_EQ (face.getWidth(), 348) << face.toString();

    const Point<int> languageBox (face.getX() + 201, face.getY() + 116);
    ASSERT_TRUE (chooseFromPopupMenu (languageBox, 1, 4, 2));

    const auto settings = movraConfigFolder().getChildFile ("Movra.settings");
    ASSERT_TRUE (movra_test::waitUntil ([&]
    {
        auto xml = juce::parseXML (settings);
        auto* language = xml != nullptr ? xml->getChildByAttribute ("name", "language") : nullptr;
        return language != nullptr && language->getStringAttribute ("val") == "fr";
    }));

    // The notice below the box, in French whatever the interface shows.
    const Rectangle<int> noticeRow (face.getX() + 5, languageBox.y + 11, 338, 21);
    EXPECT_TRUE (waitForScreen ([&] (const juce::Image& image)
    {
        return movra_test::countChangedPixels (before, image, noticeRow) > 0
                && movra_test::countBrightPixels (image, noticeRow, 200) < noticeRow.getWidth() * noticeRow.getHeight();
    }));

    host.reset();
    openHost();
    ASSERT_FALSE (HasFatalFailure());
    const auto french = measureSaveAsText();

    // "Enregistrer sous..." takes about twice the room of "Save as...".
    EXPECT_GT (french, english * 3 / 2) << english << " " << french;
}

//==============================================================================
namespace
{
    /** The presets browser's parts, from its face (the window 600 x 292 at the editor's middle). */
    struct BrowserPlaces
    {
        explicit BrowserPlaces (Rectangle<int> face)
            : firstBank (face.getX() + 75, face.getY() + 77),
              rootBank (face.getX() + 45, face.getY() + 59),
              table (face.getX() + 160, face.getY() + 70, 430, 135),
              search (face.getX() + 523, face.getY() + 34),
              recentTab (face.getX() + 60, face.getY() + 34),
              recentTable (face.getX() + 10, face.getY() + 70, 578, 135)
        {}

        /** The middle of a table row (0 first). */
        Point<int> row (int index) const        { return { table.getCentreX(), table.getY() + 7 + 18 * index }; }
        Point<int> recentRow (int index) const  { return { recentTable.getCentreX(), recentTable.getY() + 7 + 18 * index }; }

        Point<int> firstBank, rootBank;
        Rectangle<int> table;
        Point<int> search, recentTab;
        Rectangle<int> recentTable;
    };
}

struct PresetsBrowserHost : public ToolWindowsHost
{
    PresetsBrowserHost()
    {
        writeUserPreset (windowsUserPresetsFolder().getChildFile ("Bank A/Gamma.olpreset"), 55.0);
        writeUserPreset (windowsUserPresetsFolder().getChildFile ("Bank A/Delta.olpreset"), 35.0);
    }

    /** Opens the browser from the header's presets menu. */
    std::unique_ptr<BrowserPlaces> openBrowser (size_t numMenuRows)
    {
        EXPECT_TRUE (restThePointer());
        const auto before = host->grabScreen();

        if (! chooseFromPresetsMenu (numMenuRows, 2))
            return {};

        const auto face = waitForWindow (before, 600, 300);
        return face.getWidth() == 598 ? std::make_unique<BrowserPlaces> (face) : nullptr;
    }

    bool waitForTableRows (const BrowserPlaces& places, int expected)
    {
        return waitForScreen ([&] (const juce::Image& image) { return countDarkTextRows (image, places.table) == expected; });
    }

    void doubleClick (Point<int> p)
    {
        host->doubleClick (p);
    }

    /** The preferences' recent presets (paths under the user presets folder, no extension), the
        latest first, as earlier sessions leave them. */
    static void writeRecentPresets (const juce::StringArray& presets)
    {
        juce::StringArray paths;

        for (auto& preset : presets)
            paths.add (windowsUserPresetsFolder().getChildFile (preset + ".olpreset").getFullPathName());

        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        juce::PropertiesFile settings (movraConfigFolder().getChildFile ("Movra.settings"), options);
        juce::XmlElement kind ("PARAMS");
        kind.createNewChildElement ("RECENT")->setAttribute ("recentFiles", paths.joinIntoString ("\n"));
        settings.setValue ("PARAMS", &kind);
        ASSERT_TRUE (settings.saveIfNeeded());
    }

    /** The user presets' files, as paths under their folder, sorted. */
    static juce::StringArray listPresetFiles()
    {
        juce::StringArray files;

        for (auto& file : windowsUserPresetsFolder().findChildFiles (juce::File::findFiles, true, "*.olpreset"))
            files.add (file.getRelativePathFrom (windowsUserPresetsFolder()));

        files.sort (false);
        return files;
    }

    /** A click whose press and release reach the plug-in while it is busy (see BusyHostLoop);
        then, while the plug-in's own requests to the X server take in whatever reaches its
        connection, the wait until the screen shows the condition. */
    template <typename Condition>
    bool clickWhileBusy (Point<int> p, Condition&& shown)
    {
        host->moveTo (p);

        if (! busyLoop.actWhileBusy ([&] { return pressAndRelease(); }))
            return tookNothingIn ("the click");

        return busyLoop.waitLeavingTheConnectionToThePlugIn (onScreen (shown));
    }

    /** A double click whose second click the X server makes gapMs after the first (within the
        double-click time whatever the load), and whose four events reach the plug-in while it is
        busy: it handles both clicks in one turn. Then the wait as for clickWhileBusy(). */
    template <typename Condition>
    bool doubleClickWhileBusy (Point<int> p, int gapMs, Condition&& shown)
    {
        host->moveTo (p);

        if (! busyLoop.actWhileBusy ([&] { return doubleClickMadeByTheServer (gapMs); }))
            return tookNothingIn ("the double click");

        return busyLoop.waitLeavingTheConnectionToThePlugIn (onScreen (shown));
    }

    /** A double click with a gap made by the X server (X11Pointer::doubleClick); waits, without
        turning the message loop, until the server has sent both clicks out. */
    bool doubleClickMadeByTheServer (int gapMs)
    {
        host->pointer.doubleClick (1, gapMs);
        host->pointer.sync();
        const bool up = movra_test::waitUntilOffMessageThread ([&] { return host->pointer.areButtonsUp(); });
        host->pointer.sync();
        return up;
    }

    static bool tookNothingIn (const char* what)
    {
        std::cerr << "the plug-in never took " << what << " in\n";
        return false;
    }

    /** Presses and releases the left button where the pointer is, and waits, without turning the
        message loop, until the server has sent the events out (false if it never did). */
    bool pressAndRelease()
    {
        host->pointer.press();
        host->pointer.release();
        const bool up = movra_test::waitUntilOffMessageThread ([&] { return host->pointer.areButtonsUp(); });
        host->pointer.sync();
        return up;
    }

    void type (const char* text)
    {
        for (auto* c = text; *c != 0; ++c)
        {
            const char key[] = { *c, 0 };
            host->pointer.typeKey (key);
            movra_test::waitForPostedMessages();
        }
    }

    // Made before the editor opens: it tells the host's own descriptors from the plug-in's.
    movra_test::BusyHostLoop busyLoop;
};

TEST_F (PresetsBrowserHost, ABankIsChosenADoubleClickLoadsAndASearchNarrowsTheTable)
{
    openHost();
    ASSERT_FALSE (HasFatalFailure());
    const auto places = openBrowser (8);
    ASSERT_NE (places, nullptr);

    host->click (places->firstBank);
    ASSERT_TRUE (waitForTableRows (*places, 2));

    ASSERT_TRUE (restThePointer());
    saveScreenshot (host->grabScreen(), "editor-presets-browser.png");

    // Delta, Gamma.
    doubleClick (places->row (1));
    ASSERT_TRUE (host->waitForValue ("drive", 55.0));

    // One click into the search field, which reaches the plug-in while it is busy: the field
    // shows the keyboard focus (its caret, its outline) and takes what is typed.
    const auto search = Rectangle<int> (80, 14).withCentre (places->search);
    const auto beforeClick = host->grabScreen();
    ASSERT_TRUE (clickWhileBusy (search.getCentre(), [&] (const juce::Image& image)
    {
        return movra_test::countChangedPixels (beforeClick, image, search.expanded (2)) > 10;
    }));
    type ("del");
    EXPECT_TRUE (waitForTableRows (*places, 1));
}

TEST_F (PresetsBrowserHost, DeleteFromTheContextMenuMovesThePresetToTheTrash)
{
    const auto dataHome = juce::File (juce::String::fromUTF8 (std::getenv ("XDG_DATA_HOME")));
    const auto trashFiles = dataHome.getChildFile ("Trash/files");
    ASSERT_TRUE (trashFiles.createDirectory());
    ASSERT_TRUE (dataHome.getChildFile ("Trash/info").createDirectory());
    const auto delta = windowsUserPresetsFolder().getChildFile ("Bank A/Delta.olpreset");

    openHost();
    ASSERT_FALSE (HasFatalFailure());
    const auto places = openBrowser (8);
    ASSERT_NE (places, nullptr);

    host->click (places->firstBank);
    ASSERT_TRUE (waitForTableRows (*places, 2));
    host->click (places->row (0));
    ASSERT_TRUE (host->waitForValue ("drive", 35.0));

    // Rename, Delete, Set as default Preset, Reveal in the explorer.
    ASSERT_TRUE (chooseFromPopupMenu (places->row (0), 3, 4, 1));
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! delta.exists(); }));
    EXPECT_TRUE (trashFiles.getChildFile ("Delta.olpreset").existsAsFile());
    EXPECT_TRUE (windowsUserPresetsFolder().getChildFile ("Bank A/Gamma.olpreset").existsAsFile());
    EXPECT_TRUE (waitForTableRows (*places, 1));
}

TEST_F (PresetsBrowserHost, TheSaveWindowSavesIntoANewBankAndANewInstanceLoadsIt)
{
    openHost();
    ASSERT_FALSE (HasFatalFailure());
    auto* drive = movra_test::findParameter (*host->plugin, "Drive");
    ASSERT_NE (drive, nullptr);
    drive->setValueNotifyingHost (0.42f);
    ASSERT_TRUE (host->waitForValue ("drive", 42.0));

    ASSERT_TRUE (restThePointer());
    const auto before = host->grabScreen();
    ASSERT_TRUE (chooseFromPresetsMenu (8, 1));
    const auto face = waitForWindow (before, 450, 300);
    ASSERT_EQ (face.getWidth(), 448) << face.toString();

    // The name field (the X server's keyboard focus went with the menu that closed: a click
    // gives it back).
    ASSERT_TRUE (clickIntoField ({ face.getX() + 8, face.getY() + 44, 206, 18 }));
    type ("keeper");

    // The author field beside it: a click moves the typing there.
    ASSERT_TRUE (clickIntoField ({ face.getX() + 232, face.getY() + 44, 206, 18 }));
    type ("me");

    // "new bank...", then the strip's field and "create bank". The strip slides up from the
    // window's bottom: its field (in the name field's colour) is clicked once it covers the
    // click's place with room above and below, wherever the slide has got to.
    const Point<int> bankField (face.getX() + 130, face.getY() + 273);
    const Point<int> saveButton (face.getX() + 412, face.getY() + 270);
    const auto withoutStrip = host->grabScreen();
    const auto fieldColour = withoutStrip.getPixelAt (face.getX() + 100, face.getY() + 60);
    host->click ({ face.getX() + 60, face.getY() + 270 });
    ASSERT_TRUE (waitForScreen ([&] (const juce::Image& image)
    {
        return image.getPixelAt (bankField.x, bankField.y - 5) == fieldColour && image.getPixelAt (bankField.x, bankField.y + 5) == fieldColour;
    }));
    host->click (bankField);   // the strip gives its field the focus: the click keeps it there
    type ("abank");
    host->click ({ face.getX() + 316, face.getY() + 273 });
    const auto bank = windowsUserPresetsFolder().getChildFile ("abank");
    ASSERT_TRUE (movra_test::waitUntil ([&] { return bank.isDirectory(); }));

    // "save", once the strip has slid away from it: the new bank is the chosen one.
    ASSERT_TRUE (waitForScreen ([&] (const juce::Image& image)
    {
        return movra_test::countChangedPixels (withoutStrip, image, Rectangle<int> (40, 16).withCentre (saveButton)) == 0;
    }));
    host->click (saveButton);
    const auto saved = bank.getChildFile ("keeper.olpreset");
    ASSERT_TRUE (movra_test::waitUntil ([&] { return saved.existsAsFile(); }));
    EXPECT_TRUE (waitForScreen ([&] (const juce::Image& image) { return newLightArea (before, image).isEmpty(); }));

    auto xml = juce::parseXML (saved);
    ASSERT_NE (xml, nullptr);
    ASSERT_NE (xml->getChildByName ("PARAMS"), nullptr);
    EXPECT_NEAR (xml->getChildByName ("PARAMS")->getDoubleAttribute ("drive"), 42.0, 1.0e-3);
    EXPECT_EQ (xml->getStringAttribute ("author"), "me");

    // A new instance finds it in its bank.
    host.reset();
    openHost();
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_TRUE (host->waitForValue ("drive", 0.0));
    const auto places = openBrowser (9);
    ASSERT_NE (places, nullptr);
    host->click (places->firstBank);
    ASSERT_TRUE (waitForTableRows (*places, 1));
    doubleClick (places->row (0));
    EXPECT_TRUE (host->waitForValue ("drive", 42.0));
}

TEST_F (PresetsBrowserHost, TypingRenamesAPresetInPlaceFromTheMenuAndAfterADoubleClick)
{
    openHost();
    ASSERT_FALSE (HasFatalFailure());
    const auto places = openBrowser (8);
    ASSERT_NE (places, nullptr);
    const auto bank = windowsUserPresetsFolder().getChildFile ("Bank A");

    host->click (places->firstBank);
    ASSERT_TRUE (waitForTableRows (*places, 2));

    // A row's name cell, in the right-hand column.
    const auto nameCell = [&] (int row) { return Point<int> (places->table.getX() + 260, places->row (row).y); };

    // The editor is a text field like the search field, in the same colour.
    const auto fieldColour = host->grabScreen().getPixelAt (places->search.x, places->search.y);

    auto countFieldPixels = [&] (const juce::Image& image, Rectangle<int> area)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += image.getPixelAt (x, y) == fieldColour ? 1 : 0;

        return count;
    };

    using ScreenCondition = std::function<bool (const juce::Image&)>;

    // openEditor opens the editor and waits until the screen shows it.
    auto renameTo = [&] (const char* newName, int row, std::function<bool (ScreenCondition)> openEditor, const char* screenshot)
    {
        // The editor fills the name cell of the row, once the menu (in the same colour) has
        // gone from below the row.
        const auto cell = nameCell (row);
        const Rectangle<int> rowBand (cell.x - 30, cell.y - 6, 150, 12), belowRow (cell.x + 2, cell.y + 12, 100, 30);
        auto editorShows = [&] (const juce::Image& image)
        {
            return countFieldPixels (image, belowRow) < 100 && countFieldPixels (image, rowBand) > 1000;
        };

        ASSERT_TRUE (openEditor (editorShows));

        if (screenshot != nullptr)
        {
            ASSERT_TRUE (restThePointer());
            saveScreenshot (host->grabScreen(), screenshot);
        }

        type (newName);
        host->pointer.typeKey ("Return");
        ASSERT_TRUE (movra_test::waitUntil ([&] { return bank.getChildFile (juce::String (newName) + ".olpreset").existsAsFile(); }));
    };

    // Delta, Gamma: Delta from its context menu (Rename, Delete, Set as default Preset, Reveal in
    // the explorer), once its row is chosen.
    host->click (places->row (0));
    ASSERT_TRUE (host->waitForValue ("drive", 35.0));
    renameTo ("0th", 0, [&] (ScreenCondition editorShows)
    {
        return chooseFromPopupMenu (nameCell (0), 3, 4, 0) && waitForScreen (editorShows);
    }, "editor-rename-preset.png");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_FALSE (bank.getChildFile ("Delta.olpreset").exists());

    // 0th, Gamma: Gamma by a double click on its name that reaches the plug-in while it is busy:
    // handling both clicks in one turn, it chooses and loads Gamma with the first one.
    renameTo ("1st", 1, [&] (ScreenCondition editorShows)
    {
        return doubleClickWhileBusy (nameCell (1), 150, editorShows) && host->waitForValue ("drive", 55.0);
    }, nullptr);
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_FALSE (bank.getChildFile ("Gamma.olpreset").exists());

    EXPECT_EQ (bank.findChildFiles (juce::File::findFiles, false, "*.olpreset").size(), 2);
}

// The recent tab lists the presets loaded last, the latest first, and a click loads a preset,
// which moves it to the top. A double click on a name that is not in the first row renames that
// preset: the field shows its name, and Return renames its file and no other.
TEST_F (PresetsBrowserHost, ADoubleClickInTheRecentTabRenamesThePresetClickedWhereverTheLoadMovesIt)
{
    const auto folder = windowsUserPresetsFolder();
    writeUserPreset (folder.getChildFile ("Bank A/Epsilon.olpreset"), 45.0);
    writeUserPreset (folder.getChildFile ("Bank A/Bx1.olpreset"), 65.0);
    const juce::StringArray recent { "Bank A/Gamma", "Beta", "Bank A/Epsilon", "Bank A/Bx1", "Alpha" };
    writeRecentPresets (recent);

    openHost();
    ASSERT_FALSE (HasFatalFailure());
    const auto places = openBrowser (8);
    ASSERT_NE (places, nullptr);

    // The recent tab, after the user tab.
    host->click (places->recentTab);
    ASSERT_TRUE (waitForScreen ([&] (const juce::Image& image) { return countDarkTextRows (image, places->recentTable) == 5; }));

    const auto filesBefore = listPresetFiles();
    ASSERT_EQ (filesBefore.size(), 6) << filesBefore.joinIntoString (", ");

    // Epsilon, in the third row: a double click on its name, the second click 100 ms after the
    // first on the X server's clock, the message loop turning in between as a host's does.
    const Point<int> epsilonName (places->recentTable.getX() + 290, places->recentRow (2).y);
    host->moveTo (epsilonName);
    ASSERT_TRUE (host->gestureInRealTime ([] (movra_test::X11Pointer& pointer, auto)
    {
        pointer.doubleClick (1, 100);
        pointer.sync();
        movra_test::waitUntilOffMessageThread ([&] { return pointer.areButtonsUp(); });
    }));

    // The field opens (in the search field's colour) in a row of the table; its text is the
    // name it shows, then "2".
    const auto fieldColour = host->grabScreen().getPixelAt (places->search.x, places->search.y);
    ASSERT_TRUE (waitForScreen ([&] (const juce::Image& image)
    {
        for (int row = 0; row < 5; ++row)
        {
            const auto band = Rectangle<int> (120, 10).withCentre (places->recentRow (row).translated (130, 0));
            int field = 0;

            for (int y = band.getY(); y < band.getBottom(); ++y)
                for (int x = band.getX(); x < band.getRight(); ++x)
                    field += image.getPixelAt (x, y) == fieldColour ? 1 : 0;

            if (field > band.getWidth() * band.getHeight() / 2)
                return true;
        }

        return false;
    }));

    host->pointer.typeKey ("End");
    type ("2");
    host->pointer.typeKey ("Return");

    ASSERT_TRUE (movra_test::waitUntil ([&] { return listPresetFiles() != filesBefore; }));
    auto expected = filesBefore;
    expected.removeString ("Bank A/Epsilon.olpreset");
    expected.add ("Bank A/Epsilon2.olpreset");
    expected.sort (false);
    EXPECT_EQ (listPresetFiles().joinIntoString (", "), expected.joinIntoString (", "))
        << "before: " << filesBefore.joinIntoString (", ");
}

TEST_F (ToolWindowsHost, TheVst2ModulesSaveWindowTakesTypingToo)
{
    openHost (false, movra_test::PluginFormat::vst2);
    ASSERT_FALSE (HasFatalFailure());

    ASSERT_TRUE (restThePointer());
    const auto before = host->grabScreen();
    ASSERT_TRUE (chooseFromPresetsMenu (7, 1));
    const auto face = waitForWindow (before, 450, 300);
    ASSERT_EQ (face.getWidth(), 448) << face.toString();

    // The presets folder's root bank, then the name field; Return saves.
    host->click ({ face.getX() + 67, face.getY() + 97 });
    ASSERT_TRUE (clickIntoField ({ face.getX() + 8, face.getY() + 44, 206, 18 }));

    for (auto* key : { "v", "s", "t", "w", "o", "Return" })
    {
        host->pointer.typeKey (key);
        movra_test::waitForPostedMessages();
    }

    EXPECT_TRUE (movra_test::waitUntil ([&] { return windowsUserPresetsFolder().getChildFile ("vstwo.olpreset").existsAsFile(); }));
}

//==============================================================================
namespace
{
    /** One of two editors of the same host, each in a window of its own, with its presets browser. */
    struct EditorWithBrowser
    {
        explicit EditorWithBrowser (Point<int> position) : host (movra_test::PluginFormat::vst3, position) {}

        bool open()
        {
            EXPECT_TRUE (host.isReady()) << host.describeMissing();

            if (! host.isReady())
                return false;

            controls = std::make_unique<Controls> (host.getWidth(), host.getHeight());
            return host.waitForImage ([&] (const juce::Image& image)
            {
                return movra_test::countBrightPixels (image, controls->presetName) > 30;
            });
        }

        /** The presets menu with its rows, opened by one click on the preset's name. */
        ShownMenu openPresetsMenu (size_t numRows)
        {
            return movra_test::openBarMenu (host, controls->presetName, true, numRows, controls->panelRows, barMenuBackground);
        }

        /** Chooses "Browse..." in the menu and waits for the browser's window; returns its face. */
        Rectangle<int> browse (const ShownMenu& menu)
        {
            if (! movra_test::chooseMenuRow (host, menu, 2))
                return {};

            Rectangle<int> face;
            host.waitForImage ([&] (const juce::Image& image)
            {
                face = newLightArea (menu.before, image);
                return face.getWidth() == 598;
            });

            return face;
        }

        /** Whether the browser's window shows (its face, 598 wide, over the editor). */
        bool showsBrowser()
        {
            return newLightArea (withoutBrowser, host.grab()).getWidth() == 598;
        }

        HostedEditorWindow host;
        std::unique_ptr<Controls> controls;
        juce::Image withoutBrowser;
    };
}

// Two instances, both editors open: each opens its own menus and its own browser while the
// other's browser is open (and its search field in use), and closing one browser leaves the other.
TEST (PresetsBrowsersOfTwoEditorsHost, EachEditorOpensItsOwnMenusAndBrowserBesideTheOthersBrowser)
{
    writeUserPreset (windowsUserPresetsFolder().getChildFile ("Alpha.olpreset"), 20.0);
    writeUserPreset (windowsUserPresetsFolder().getChildFile ("Beta.olpreset"), 70.0);

    EditorWithBrowser lower ({ HostedEditorWindow::windowX, HostedEditorWindow::windowY }),
                      upper ({ HostedEditorWindow::windowX, HostedEditorWindow::windowY - 400 });
    ASSERT_TRUE (lower.open());
    ASSERT_TRUE (upper.open());
    lower.withoutBrowser = lower.host.grab();
    upper.withoutBrowser = upper.host.grab();

    // Save, Save as..., Browse..., Freezer..., "USER Presets:", Alpha, Beta.
    auto menu = lower.openPresetsMenu (7);
    ASSERT_EQ (menu.rows.size(), 7u);
    const auto lowerBrowser = lower.browse (menu);
    ASSERT_EQ (lowerBrowser.getWidth(), 598) << lowerBrowser.toString();

    // Its search field in use: clicked and typed into, it keeps the keyboard focus.
    const Point<int> search (BrowserPlaces (lowerBrowser).search);
    const auto empty = lower.host.grab();
    lower.host.click (search);
    lower.host.pointer.typeKey ("a");
    ASSERT_TRUE (lower.host.waitForImage ([&] (const juce::Image& image)
    {
        return movra_test::countChangedPixels (empty, image, Rectangle<int> (80, 14).withCentre (search).expanded (2)) > 10;
    }));

    menu = upper.openPresetsMenu (7);
    ASSERT_EQ (menu.rows.size(), 7u);
    const auto upperBrowser = upper.browse (menu);
    ASSERT_EQ (upperBrowser.getWidth(), 598) << upperBrowser.toString();
    EXPECT_TRUE (lower.showsBrowser());

    // The lower browser closed by its close button (at the right of its title bar), the lower
    // editor opens its menu and its browser again beside the upper's.
    lower.host.click ({ lowerBrowser.getRight() - 14, lowerBrowser.getY() + 9 });
    ASSERT_TRUE (lower.host.waitForImage ([&] (const juce::Image& image) { return newLightArea (lower.withoutBrowser, image).isEmpty(); }));
    EXPECT_TRUE (upper.showsBrowser());

    menu = lower.openPresetsMenu (7);
    ASSERT_EQ (menu.rows.size(), 7u);
    EXPECT_EQ (lower.browse (menu).getWidth(), 598);
    EXPECT_TRUE (upper.showsBrowser());
}
