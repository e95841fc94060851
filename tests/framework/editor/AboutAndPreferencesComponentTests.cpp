#include <gtest/gtest.h>

#include "framework/editor/AboutComponent.h"
#include "framework/editor/AboutWindow.h"
#include "framework/editor/PreferencesComponent.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/support/DesktopMouse.h"
#include "platform/shell/support/RecordingShell.h"
#include "support/WaitUntil.h"

namespace
{
    juce::Point<int> centreOnScreen (juce::Component& c)    { return c.getScreenBounds().getCentre(); }
}

//==============================================================================
TEST (AboutComponent, LinkButtonsOpenTheirAddressesThroughTheShell)
{
    movra_test::RecordingShell shell;
    vantel::VantelLookAndFeel lf;

    vantel::AboutComponent page ("Movra 1.2.5", "(c) 2016 Ondrel");
    page.setLookAndFeel (&lf);
    page.setLink (0, juce::URL ("https://example.org/manual"), "Manual");
    page.setLink (1, juce::URL ("https://example.org/support"), "Support");
    page.setSize (700, 500);

    vantel::test::OnDesktop window (page);
    vantel::test::DesktopMouse mouse (page);

    for (int i : { 1, 0, 2 })
    {
        auto* button = page.getLinkButton (i);
        mouse.singleClick (page.getLocalPoint (button, button->getLocalBounds().getCentre()).toFloat());
    }

    // The third link has no address: its click opens nothing.
    EXPECT_EQ (shell.urls, juce::StringArray ({ "https://example.org/support", "https://example.org/manual" }));
    EXPECT_EQ (page.getLinkButton (0)->getButtonText(), "Manual");

    // Out-of-range links are ignored.
    page.setLink (3, juce::URL ("https://example.org/x"), "X");
    page.setLinkButton (-1, new juce::TextButton());
    EXPECT_EQ (page.getLink (3).toString (true), juce::String());

    page.setLookAndFeel (nullptr);
}

TEST (AboutComponent, LaidOutByTheLookAndFeelAndColouredByTheAboutColours)
{
    vantel::VantelLookAndFeel lf;
    vantel::AboutComponent page ("Movra", "bottom");
    page.setLookAndFeel (&lf);
    page.setSize (700, 500);

    // c = 20, d = 40, f = 120: title (20, 40, 660, 300); squares of 50 at y 350, third first.
    EXPECT_EQ (page.getTextLabel().getBounds(), juce::Rectangle<int> (20, 40, 660, 300));
    EXPECT_EQ (page.getBottomLabel().getBounds(), juce::Rectangle<int> (20, 435, 660, 25));
    EXPECT_EQ (page.getLinkButton (2)->getBounds(), juce::Rectangle<int> (250, 350, 50, 50));
    EXPECT_EQ (page.getLinkButton (0)->getBounds(), juce::Rectangle<int> (325, 350, 50, 50));
    EXPECT_EQ (page.getLinkButton (1)->getBounds(), juce::Rectangle<int> (400, 350, 50, 50));

    // A replaced button takes its place at the next layout.
    page.setLinkButton (1, new juce::TextButton ("new"));
    EXPECT_EQ (page.getLinkButton (1)->getBounds(), juce::Rectangle<int> (400, 350, 50, 50));

    EXPECT_TRUE (page.isOpaque());
    EXPECT_EQ (page.getTextLabel().findColour (juce::Label::textColourId).getARGB(), 0xff000000u);

    page.setColour (vantel::VantelColourIds::aboutWindowBackgroundColourId, juce::Colour (0x80102030));
    page.setColour (vantel::VantelColourIds::aboutWindowTextColourId, juce::Colour (0xffa0b0c0));
    EXPECT_FALSE (page.isOpaque());
    EXPECT_EQ (page.getBottomLabel().findColour (juce::Label::textColourId).getARGB(), 0xffa0b0c0u);

    page.setColour (vantel::VantelColourIds::aboutWindowBackgroundColourId, juce::Colour (0xff102030));
    EXPECT_TRUE (page.isOpaque());
    EXPECT_EQ (page.createComponentSnapshot ({ 0, 0, 700, 30 }).getPixelAt (350, 10).getARGB(), 0xff102030u);

    page.setLookAndFeel (nullptr);
}

//==============================================================================
namespace
{
    /** An editor-sized component on the desktop and an about page of 300 x 200 for it. */
    struct AboutWindowFixture : public ::testing::Test
    {
        AboutWindowFixture()
        {
            editor.setSize (600, 400);
            page.setSize (300, 200);
        }

        juce::Component editor;
        vantel::test::OnDesktop editorOnDesktop { editor, { 100, 80 } };
        vantel::AboutComponent page { "About" };
    };
}

TEST_F (AboutWindowFixture, ShownCentredOnTheEditorAndFollowingIt)
{
    vantel::AboutWindow window ("About", page, editor);
    EXPECT_EQ (page.getWindows(), juce::Array<vantel::AboutWindow*> { &window });

    window.setVisible (true);
    EXPECT_EQ (window.getContentComponent(), &page);
    EXPECT_EQ (page.getBounds().getWidth(), 300);
    EXPECT_EQ (page.getBounds().getHeight(), 200);
    EXPECT_LE (centreOnScreen (window).getDistanceFrom (centreOnScreen (editor)), 1);

    editor.setTopLeftPosition (160, 120);
    EXPECT_LE (centreOnScreen (window).getDistanceFrom (centreOnScreen (editor)), 1);

    editor.setSize (700, 450);
    EXPECT_LE (centreOnScreen (window).getDistanceFrom (centreOnScreen (editor)), 1);

    // Hidden, it stays where it is.
    window.closeButtonPressed();
    EXPECT_FALSE (window.isVisible());
    const auto hiddenAt = window.getBounds();
    editor.setTopLeftPosition (60, 60);
    EXPECT_EQ (window.getBounds(), hiddenAt);

    window.setVisible (true);
    EXPECT_LE (centreOnScreen (window).getDistanceFrom (centreOnScreen (editor)), 1);
}

TEST_F (AboutWindowFixture, AClickOnTheWindowClosesIt)
{
    vantel::AboutWindow window ("About", page, editor);
    window.setVisible (true);

    vantel::test::DesktopMouse mouse (window);
    mouse.singleClick ({ 20.0f, 5.0f });    // the title bar
    EXPECT_FALSE (window.isVisible());
}

TEST_F (AboutWindowFixture, PageAndWindowsMayGoInEitherOrder)
{
    {
        vantel::AboutWindow window ("About", page, editor);
        window.setVisible (true);
    }

    EXPECT_TRUE (page.getWindows().isEmpty());

    auto otherPage = std::make_unique<vantel::AboutComponent> ("Other");
    otherPage->setSize (200, 100);
    vantel::AboutWindow window ("About", *otherPage, editor);
    window.setVisible (true);
    otherPage.reset();

    EXPECT_EQ (window.getPage(), nullptr);
    EXPECT_EQ (window.getContentComponent(), nullptr);
    editor.setTopLeftPosition (150, 100);
    window.setVisible (false);
}

//==============================================================================
namespace
{
    struct PreferencesFixture : public ::testing::Test
    {
        PreferencesFixture()
        {
            preferences.setLookAndFeel (&lf);
            preferences.setSize (500, 400);

            for (auto* name : { "General", "MIDI", "Display" })
            {
                auto* page = new juce::Component (name);
                pages.add (page);
                preferences.addPage (name, page);
            }
        }

        ~PreferencesFixture() override
        {
            preferences.setLookAndFeel (nullptr);
        }

        vantel::VantelLookAndFeel lf;
        vantel::PreferencesComponent preferences;
        juce::Array<juce::Component*> pages;
    };
}

TEST_F (PreferencesFixture, TheFirstPageShowsAndAClickOnANameShowsItsPage)
{
    EXPECT_EQ (preferences.getShownPage(), pages[0]);
    EXPECT_EQ (preferences.getPageList().getItems(), juce::StringArray ({ "General", "MIDI", "Display" }));

    // The list at (0, 48) 150 wide with three 38 px rows; the page at the right.
    EXPECT_EQ (preferences.getPageList().getBounds(), juce::Rectangle<int> (0, 48, 150, 114));
    EXPECT_EQ (pages[0]->getBounds(), juce::Rectangle<int> (150, 0, 350, 400));

    vantel::test::OnDesktop window (preferences);
    vantel::test::DesktopMouse mouse (preferences);

    mouse.singleClick ({ 75.0f, 48.0f + 38.0f * 2.0f + 19.0f });
    EXPECT_TRUE (movra_test::waitUntil ([&] { return preferences.getShownPage() == pages[2]; }));
    EXPECT_TRUE (pages[2]->isVisible());
    EXPECT_FALSE (pages[0]->isVisible());
    EXPECT_EQ (pages[2]->getBounds(), juce::Rectangle<int> (150, 0, 350, 400));

    mouse.singleClick ({ 75.0f, 48.0f + 38.0f + 19.0f });
    EXPECT_TRUE (movra_test::waitUntil ([&] { return preferences.getShownPage() == pages[1]; }));
    EXPECT_FALSE (pages[2]->isVisible());

    // A component that is not one of the pages is not shown.
    juce::Component stranger;
    preferences.showPage (&stranger);
    preferences.showPage (nullptr);
    EXPECT_EQ (preferences.getShownPage(), pages[1]);
}

TEST_F (PreferencesFixture, TheListStripAndThePageAreaHaveTheirColours)
{
    const auto image = preferences.createComponentSnapshot (preferences.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getPixelAt (10, 10).getARGB(), 0xff808080u);
    EXPECT_EQ (image.getPixelAt (149, 300).getARGB(), 0xff808080u);
    EXPECT_EQ (image.getPixelAt (150, 300).getARGB(), 0xffd3d3d3u);
    EXPECT_EQ (image.getPixelAt (499, 10).getARGB(), 0xffd3d3d3u);

    preferences.setColour (vantel::VantelColourIds::preferencesListBackgroundColourId, juce::Colour (0xff223344));
    EXPECT_EQ (preferences.createComponentSnapshot ({ 0, 0, 20, 20 }).getPixelAt (10, 10).getARGB(), 0xff223344u);
}
