#include "framework/editor/PluginFooterComponent.h"
#include "framework/editor/PluginHeaderComponent.h"
#include "framework/editor/PluginWindowsHolder.h"
#include "framework/editor/TipsComponent.h"
#include "framework/gui/support/DesktopMouse.h"
#include "framework/gui/support/GuiTestSupport.h"
#include "platform/shell/support/RecordingShell.h"
#include "product/editor/MovraEditor.h"
#include "product/editor/MovraPrefsComp.h"
#include "product/engine/MovraProcessorTestSupport.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using juce::Rectangle;
using vantel::PluginWindowsHolder;

namespace
{
    struct MovraToolWindowsFixture : public ::testing::Test
    {
        MovraToolWindowsFixture()
        {
            editor.reset (dynamic_cast<MovraEditor*> (processor->createEditor()));
        }

        ~MovraToolWindowsFixture() override
        {
            editor.reset();
            processor->getLocalisedStrings().setLanguage ("en");
        }

        MovraPrefsComp& prefsPage()
        {
            auto* page = dynamic_cast<MovraPrefsComp*> (editor->getWindowsHolder()->getAboutTabs().getTabContentComponent (0));
            EXPECT_NE (page, nullptr);
            return *page;
        }

        vantel::test::FixedDisplay display { { 0, 0, 1920, 1050 } };
        std::unique_ptr<MovraProcessor> processor = movra_test::createProcessor();
        std::unique_ptr<MovraEditor> editor;
    };
}

//==============================================================================
TEST_F (MovraToolWindowsFixture, PreferencesAndTipsTabsAndTheProductsWindowFractions)
{
    ASSERT_NE (editor, nullptr);
    auto* holder = editor->getWindowsHolder();
    ASSERT_NE (holder, nullptr);

    auto& tabs = holder->getAboutTabs();
    EXPECT_EQ (tabs.getTabNames(), juce::StringArray ({ "Preferences", "Tips" }));
    EXPECT_NE (dynamic_cast<vantel::TipsComponent*> (tabs.getTabContentComponent (1)), nullptr);

    // 1000 x 422: the browser is 600 x 300 (its minimum height wins over 0.7 x 422).
    editor->setSize (1000, 422);
    holder->showPresetsBrowser();
    EXPECT_EQ (holder->getPresetsBrowserWindow().getBounds().getWidth(), 600);
    EXPECT_EQ (holder->getPresetsBrowserWindow().getHeight(), 300);
    EXPECT_FALSE (holder->getPresetsBrowserWindow().isResizable());
    EXPECT_EQ (holder->getPresetsBrowserWindow().getTitleBarHeight(), 20);
    EXPECT_EQ (tabs.getTabBarDepth(), 25);

    // The footer's preferences button opens the window on "Preferences", which hides the browser.
    editor->getFooter().preferencesClicked();
    EXPECT_TRUE (holder->getAboutWindow().isShown());
    EXPECT_EQ (tabs.getCurrentTabIndex(), 0);
    EXPECT_FALSE (holder->getPresetsBrowserWindow().isShown());
}

TEST_F (MovraToolWindowsFixture, LogosShowTheAboutOverlayAndAnyPressHidesIt)
{
    ASSERT_NE (editor, nullptr);
    movra_test::RecordingShell shell;
    auto& about = editor->getAboutComponent();

    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (about.getBounds(), editor->getLocalBounds());
    EXPECT_EQ (about.getNameLabel().getText(), "MOVRA");
    EXPECT_EQ (about.getVersionLabel().getText(), processor->getVersionText());
    EXPECT_EQ (about.getLinkLabel().getText(), "www.ondrel.com");
    EXPECT_EQ (about.getNameLabel().findColour (juce::Label::textColourId), juce::Colour (0xffb91b18));
    EXPECT_EQ (about.getVersionLabel().findColour (juce::Label::textColourId), juce::Colour (0xffc3c3c3));

    struct Case { juce::String name; juce::Point<float> where; bool opensSite; };
    const auto link = about.getLinkLabel().getBounds().toFloat();
    const std::vector<Case> cases { { "name", about.getNameLabel().getBounds().getCentre().toFloat(), false },
                                    { "link", link.getCentre(), true },
                                    { "beside the link", { link.getX() - 20.0f, link.getCentreY() }, false } };

    vantel::test::OnDesktop window (*editor);
    vantel::test::DesktopMouse mouse (*editor);

    for (const auto& c : cases)
    {
        shell.urls.clear();
        editor->getHeader().leftLogoClicked();
        ASSERT_TRUE (about.isVisible()) << c.name;

        mouse.click (c.where);
        EXPECT_TRUE (movra_test::waitUntil ([&] { return ! about.isVisible(); })) << c.name;
        EXPECT_EQ (shell.urls, c.opensSite ? juce::StringArray ("https://www.ondrel.com") : juce::StringArray()) << c.name;
    }

    editor->getHeader().rightLogoClicked();
    EXPECT_TRUE (about.isVisible());
}

TEST_F (MovraToolWindowsFixture, AboutOverlayRowsOfAnEditorAndOfATinyOne)
{
    ASSERT_NE (editor, nullptr);
    auto& about = editor->getAboutComponent();
    editor->setSize (750, 316);

    // 750 x 316: margin 9, H 298, notice 14 high, r 29, s 23, name at 9 + 49.
    EXPECT_EQ (about.getNoticeLabel().getBounds(), Rectangle<int> (9, 9 + 298 - 14, 732, 14));
    EXPECT_EQ (about.getNameLabel().getBounds(), Rectangle<int> (9, 9 + 49, 732, 87));
    EXPECT_EQ (about.getVersionLabel().getBounds(), Rectangle<int> (9, 9 + 49 + 87 - 9, 732, 23));
    EXPECT_EQ (about.getLinkLabel().getY(), about.getVersionLabel().getBottom() + 18);
    EXPECT_NEAR (about.getLinkLabel().getBounds().getCentreX(), 375, 1);
    EXPECT_LT (about.getLinkLabel().getWidth(), 300);

    // Overlays too small for their rows: the rows shrink but stay inside the overlay's height,
    // top to bottom in their order (the version tucked under the name), the link centred.
    for (const auto size : { Rectangle<int> (0, 0, 20, 3), Rectangle<int> (0, 0, 0, 0), Rectangle<int> (0, 0, 200, 12),
                             Rectangle<int> (0, 0, 6, 120) })
    {
        about.setBounds (size);
        const auto where = "overlay " + size.toString();

        for (auto* label : { &about.getNameLabel(), &about.getVersionLabel(), &about.getNoticeLabel(), &about.getLinkLabel() })
        {
            EXPECT_GE (label->getY(), 0) << where << ": " << label->getBounds().toString();
            EXPECT_LE (label->getBottom(), size.getHeight()) << where << ": " << label->getBounds().toString();
        }

        EXPECT_LE (about.getNameLabel().getY(), about.getVersionLabel().getY()) << where;
        EXPECT_LE (about.getVersionLabel().getBottom(), about.getLinkLabel().getY()) << where;
        EXPECT_LE (about.getLinkLabel().getBottom(), about.getNoticeLabel().getY()) << where;
        EXPECT_NEAR (about.getLinkLabel().getBounds().getCentreX(), size.getCentreX(), 1) << where;
    }
}

//==============================================================================
TEST_F (MovraToolWindowsFixture, ChoosingALanguageStoresItAndShowsTheNoticeInThatLanguage)
{
    ASSERT_NE (editor, nullptr);
    auto& page = prefsPage();
    auto& box = page.getLanguageBox();

    juce::StringArray names;
    names.add ("English");
    names.add (juce::String::fromUTF8 ("Espa\xc3\xb1ol"));
    names.add (juce::String::fromUTF8 ("Fran\xc3\xa7" "ais"));
    names.add (juce::String::fromUTF8 ("Portugu\xc3\xaas (br)"));
    EXPECT_EQ (page.getLanguageNames(), names);
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_FALSE (page.getRestartNotice().isVisible());

    struct Case { int id; const char* code; const char* notice; };
    for (const auto& c : { Case { 3, "fr", "La langue sera mise \xc3\xa0 jour \xc3\xa0 la prochaine ouverture de Movra" },
                           Case { 4, "pt", "O idioma ser\xc3\xa1 alterado quando Movra for reciniciado" },
                           Case { 2, "es", "El idioma cambiar\xc3\xa1 cuando se reiniciar\xc3\xa1 Movra" },
                           Case { 1, "en", "The language will change when Movra will be restarted" } })
    {
        box.setSelectedId (c.id, juce::sendNotificationSync);
        EXPECT_EQ (processor->getPreferences()->getValue ("language"), c.code);
        EXPECT_EQ (processor->getLocalisedStrings().getLanguage(), c.code);
        EXPECT_TRUE (page.getRestartNotice().isVisible());
        EXPECT_EQ (page.getRestartNotice().getText(), juce::String::fromUTF8 (c.notice));
    }

    // A page opened with the French interface selects "Français".
    box.setSelectedId (3, juce::sendNotificationSync);
    editor.reset (dynamic_cast<MovraEditor*> (processor->createEditor()));
    EXPECT_EQ (prefsPage().getLanguageBox().getSelectedId(), 3);
}

TEST_F (MovraToolWindowsFixture, UpdateCheckToggleWritesThePreferenceAtOnce)
{
    ASSERT_NE (editor, nullptr);
    auto& toggle = prefsPage().getVersionCheckToggle();

    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_EQ (toggle.getButtonText(), " Automatically check for new versions");

    toggle.triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return processor->getPreferences()->getValue ("checkVersionOnStartup") == "0"; }));
    EXPECT_FALSE (editor->getCheckVersionOnStartup());

    toggle.triggerClick();
    EXPECT_TRUE (movra_test::waitUntil ([&] { return processor->getPreferences()->getValue ("checkVersionOnStartup") == "1"; }));
}

TEST_F (MovraToolWindowsFixture, PreferencesRowsLayoutAndZeroHeightRowsOnATinyPage)
{
    ASSERT_NE (editor, nullptr);
    auto& page = prefsPage();

    // 300 x 200: row 20, margin 5, step 30.
    page.setSize (300, 200);
    EXPECT_EQ (page.getLanguageRow().getBounds(), Rectangle<int> (5, 65, 290, 20));
    EXPECT_EQ (page.getRestartNotice().getBounds(), Rectangle<int> (5, 85, 290, 20));
    EXPECT_EQ (page.getVersionCheckToggle().getBounds(), Rectangle<int> (5 + 29, 125, 261, 20));

    // The label takes 40 %, the box 0.6 of the rest, right after the label.
    auto& row = page.getLanguageRow();
    EXPECT_EQ (row.label.getBounds(), Rectangle<int> (0, 0, 116, 20));
    EXPECT_EQ (page.getLanguageBox().getBounds(), Rectangle<int> (116, 0, 104, 20));

    // Pages too small for their rows: the rows shrink to nothing but stay on the page, one
    // under the other in their order.
    for (const auto size : { Rectangle<int> (0, 0, 40, 6), Rectangle<int> (0, 0, 0, 0), Rectangle<int> (0, 0, 300, 3),
                             Rectangle<int> (0, 0, 300, 9) })
    {
        page.setBounds (size);
        const auto where = "page " + size.toString();

        for (juce::Component* c : { (juce::Component*) &row, (juce::Component*) &page.getRestartNotice(),
                                    (juce::Component*) &page.getVersionCheckToggle() })
            EXPECT_TRUE (page.getLocalBounds().contains (c->getBounds())) << where << ": " << c->getBounds().toString();

        EXPECT_LE (row.getBottom(), page.getRestartNotice().getY()) << where;
        EXPECT_LE (page.getRestartNotice().getBottom(), page.getVersionCheckToggle().getY()) << where;
    }
}
