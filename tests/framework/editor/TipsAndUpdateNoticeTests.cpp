#include "framework/editor/TipsComponent.h"
#include "framework/editor/UpdateChangeLogComponent.h"
#include "framework/gui/PluginWindowsLookAndFeel.h"
#include "framework/gui/VantelColourIds.h"
#include "framework/gui/support/DesktopMouse.h"
#include "platform/shell/support/RecordingShell.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using juce::Rectangle;

namespace
{
    struct NoticeListener : vantel::UpdateChangeLogComponent::Listener
    {
        void updateChangeLogClosed (vantel::UpdateChangeLogComponent*, bool download, bool close) override
        {
            calls.add (juce::String (download ? "download" : "-") + "/" + (close ? "close" : "-"));
        }

        juce::StringArray calls;
    };
}

//==============================================================================
TEST (TipsComponent, SixBulletedTipsEachFollowedByABlankLine)
{
    vantel::TipsComponent tips;
    const auto text = tips.getText();
    const auto bullet = juce::String::fromUTF8 ("\xe2\x80\xa2");

    EXPECT_TRUE (text.startsWith (bullet + "  The interface is fully resizable (drag the bottom-right corner)\n\n"));
    EXPECT_TRUE (text.endsWith ("click anywhere to cancel.\n\n"));
    EXPECT_TRUE (text.contains ("\n\n" + bullet + "  Double-click a knob to reset it to its default factory value\n\n"));
    EXPECT_EQ (text.length() - text.replace (bullet, {}).length(), 6);
    EXPECT_EQ (tips.getView().editor.getText(), text);

    // The page's font follows its height when a factor is set.
    tips.fontHeightFactor = 0.06f;
    tips.setSize (300, 250);
    EXPECT_FLOAT_EQ (tips.getView().editor.getFont().getHeight(), 15.0f);
    EXPECT_EQ (tips.getView().getBounds(), Rectangle<int> (300, 250));
}

//==============================================================================
struct UpdateNoticeFixture : public ::testing::Test
{
    UpdateNoticeFixture()
    {
        notice.setLookAndFeel (&lookAndFeel);
        notice.addListener (&listener);
        notice.setSize (750, 316);
    }

    ~UpdateNoticeFixture() override
    {
        notice.removeListener (&listener);
        notice.setLookAndFeel (nullptr);
    }

    movra_test::RecordingShell shell;
    vantel::PluginWindowsLookAndFeel lookAndFeel;
    vantel::UpdateChangeLogComponent notice;
    NoticeListener listener;
};

TEST_F (UpdateNoticeFixture, PanelTitleChangeLogAndButtonsInTheMiddleOfTheEditor)
{
    // Panel 165, 79, 420 x 158; margin 7; inner 406 x 144 at 172, 86; row 17, gap 5.
    EXPECT_EQ (notice.getTitleLabel().getText(), "A new version is available:");
    EXPECT_EQ (notice.getTitleLabel().getBounds(), Rectangle<int> (172, 86, 406, 17));

    auto& close = notice.getCloseButton();
    auto& download = notice.getDownloadButton();
    EXPECT_EQ (close.getButtonText(), "close");
    EXPECT_EQ (download.getButtonText(), "proceed to download page");

    const int buttonsY = 86 + 144 - 17;
    EXPECT_EQ (close.getBottom(), 86 + 144);
    EXPECT_EQ (close.getY(), buttonsY);
    EXPECT_EQ (close.getRight(), 172 + 406);
    EXPECT_EQ (download.getY(), buttonsY);
    EXPECT_EQ (download.getRight(), close.getX() - 17);
    EXPECT_GT (download.getWidth(), close.getWidth());

    EXPECT_EQ (notice.getChangeLogView().getBounds(), Rectangle<int> (172, 86 + 17 + 5, 406, 144 - 17 - 5 - 17 - 5));

    // The editor behind is dimmed; the panel takes the notice colour.
    const auto image = notice.createComponentSnapshot (notice.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0x66);
    const auto panelColour = notice.findColour (vantel::VantelColourIds::updateNoticeBackgroundColourId);
    EXPECT_EQ (image.getPixelAt (168, 160).getARGB(), panelColour.getARGB());
}

TEST_F (UpdateNoticeFixture, ButtonsTellTheListenerAndDownloadOpensTheStoredAddressOnly)
{
    notice.setChangeLog ("1.2.6: fixes");
    EXPECT_EQ (notice.getChangeLogView().editor.getText(), "1.2.6: fixes");

    vantel::test::OnDesktop window (notice);
    vantel::test::DesktopMouse mouse (notice);

    // Without an address the download button opens nothing but still closes the notice.
    mouse.click (notice.getDownloadButton().getBounds().getCentre().toFloat());
    ASSERT_TRUE (movra_test::waitUntil ([&] { return listener.calls.size() == 1; }));
    EXPECT_TRUE (shell.urls.isEmpty());

    notice.setDownloadUrl ("https://example.org/product/movra");
    mouse.click (notice.getDownloadButton().getBounds().getCentre().toFloat());
    mouse.click (notice.getCloseButton().getBounds().getCentre().toFloat());
    ASSERT_TRUE (movra_test::waitUntil ([&] { return listener.calls.size() == 3; }));

    EXPECT_EQ (listener.calls, juce::StringArray ({ "download/-", "download/-", "-/close" }));
    EXPECT_EQ (shell.urls, juce::StringArray ({ "https://example.org/product/movra" }));
}
