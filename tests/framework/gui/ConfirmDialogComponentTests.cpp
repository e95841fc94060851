/*
 * Tests ConfirmDialogComponent, a message label with cancel and confirm buttons whose Listener
 * hears which button was pressed. The first test clicks each button, waits for the posted clicks,
 * and checks the reports and that the dialog stays visible. The second test compares the dialog's
 * layout with what VantelLookAndFeel::layoutConfirmDialogComponent produces, then checks opacity,
 * the label colour and a pixel snapshot.
 */
#include <gtest/gtest.h>

#include "support/WaitUntil.h"

#include "framework/gui/ConfirmDialogComponent.h"
#include "framework/gui/VantelLookAndFeel.h"

#include <vector>

namespace
{
    // Logs the dialog pointer and the cancelled flag for each call in two parallel vectors.
    struct DialogRecorder : vantel::ConfirmDialogComponent::Listener
    {
        void confirmDialogClosed (vantel::ConfirmDialogComponent* d, bool cancelled) override
        {
            dialogs.push_back (d);
            results.push_back (cancelled);
        }

        std::vector<vantel::ConfirmDialogComponent*> dialogs;
        std::vector<bool> results;
    };
}

TEST (ConfirmDialogComponent, ReportsWhichButtonWasPressedAndStaysVisible)
{
    vantel::ConfirmDialogComponent dialog ("Update preset with current settings?", "cancel", "ok");
    dialog.setVisible (true);
    DialogRecorder recorder;
    dialog.addListener (&recorder);

    EXPECT_EQ (dialog.getMessageLabel().getText(), "Update preset with current settings?");
    EXPECT_EQ (dialog.getCancelButton().getButtonText(), "cancel");
    EXPECT_EQ (dialog.getConfirmButton().getButtonText(), "ok");
    // Cancel is the child directly before confirm.
    EXPECT_EQ (dialog.getIndexOfChildComponent (&dialog.getCancelButton()) + 1,
               dialog.getIndexOfChildComponent (&dialog.getConfirmButton()));

    dialog.getCancelButton().triggerClick();
    dialog.getConfirmButton().triggerClick();
    // Both clicks arrive through posted messages, so the test waits until both have been reported.
    ASSERT_TRUE (movra_test::waitUntil ([&] { return recorder.results.size() >= 2; }));

    // Cancel reports true and confirm reports false, and the dialog does not hide itself on
    // either.
    EXPECT_EQ (recorder.results, (std::vector<bool> { true, false }));
    EXPECT_EQ (recorder.dialogs, (std::vector<vantel::ConfirmDialogComponent*> { &dialog, &dialog }));
    EXPECT_TRUE (dialog.isVisible());

    // A click after the listener has gone reaches it no more; the button itself still hears it.
    dialog.removeListener (&recorder);
    int clicks = 0;
    dialog.getConfirmButton().onClick = [&clicks] { ++clicks; };
    dialog.getConfirmButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return clicks == 1; }));
    // The log still holds only the two earlier reports.
    EXPECT_EQ (recorder.results.size(), 2u);
}

TEST (ConfirmDialogComponent, LaysOutThroughTheLookAndFeelAndPaintsItsColours)
{
    vantel::VantelLookAndFeel lf;
    vantel::ConfirmDialogComponent dialog ("Replace?", "cancel", "ok");
    dialog.setLookAndFeel (&lf);
    dialog.setColour (vantel::VantelColourIds::confirmDialogBackgroundColourId, juce::Colours::darkblue);
    dialog.setColour (vantel::VantelColourIds::confirmDialogTextColourId, juce::Colours::yellow);
    dialog.setSize (300, 100);

    juce::Label label;
    juce::TextButton cancel ("cancel"), confirm ("ok");
    // Laying out separate label and buttons gives reference bounds, which the dialog's own
    // children must match.
    lf.layoutConfirmDialogComponent (dialog, label, cancel, confirm);

    EXPECT_EQ (dialog.getMessageLabel().getBounds(), label.getBounds());
    EXPECT_EQ (dialog.getCancelButton().getBounds(), cancel.getBounds());
    EXPECT_EQ (dialog.getConfirmButton().getBounds(), confirm.getBounds());
    // Cancel ends before confirm begins, with a gap between them.
    EXPECT_LT (dialog.getCancelButton().getRight(), dialog.getConfirmButton().getX());

    // Opaque because the background colour has full alpha.
    EXPECT_TRUE (dialog.isOpaque());
    EXPECT_EQ (dialog.getMessageLabel().findColour (juce::Label::textColourId), juce::Colours::yellow);

    auto image = dialog.createComponentSnapshot (dialog.getLocalBounds());
    // A pixel near the bottom-left corner shows the background colour.
    EXPECT_EQ (image.getPixelAt (1, 99).getARGB(), juce::Colours::darkblue.getARGB());

    // The message draws pixels of the text colour.
    int yellowish = 0;
    const auto labelArea = dialog.getMessageLabel().getBounds();

    // Counts pixels in the label area that are high in red and low in blue; against a dark blue
    // background only yellow text drawing produces them.
    for (int y = labelArea.getY(); y < labelArea.getBottom(); ++y)
        for (int x = labelArea.getX(); x < labelArea.getRight(); ++x)
            if (image.getPixelAt (x, y).getBlue() < 0x60 && image.getPixelAt (x, y).getRed() > 0xa0)
                ++yellowish;

    EXPECT_GT (yellowish, 10);

    dialog.setColour (vantel::VantelColourIds::confirmDialogBackgroundColourId, juce::Colours::darkblue.withAlpha (0.5f));
    // A half-transparent background makes the dialog non-opaque.
    EXPECT_FALSE (dialog.isOpaque());
    dialog.setLookAndFeel (nullptr);
}
