/*
 * Builds the update notice: a translucent black wash over the whole component, a rounded panel in
 * its middle, and inside the panel a title label, a change-log view and two text buttons. Clicks
 * reach buttonClicked, which tells the listeners which button closed the notice; the download
 * button first opens the download address. colourChanged derives the change-log view's colours
 * from the notice background colour, and lookAndFeelChanged reruns it together with resized. The
 * fractions in resized repeat those of panelArea, so the children sit inside the panel that paint
 * draws.
 */
#include "framework/editor/UpdateChangeLogComponent.h"

#include "framework/gui/VantelColourIds.h"
#include "platform/shell/SystemShell.h"

namespace vantel
{

UpdateChangeLogComponent::UpdateChangeLogComponent()
    : titleLabel ({}, juce::translate ("A new version is available") + ":"),
      downloadButton (juce::translate ("proceed to download page")),
      closeButton (juce::translate ("close"))
{
    // The casts give the initializer list a single element type, so all four children go through
    // one loop.
    for (auto* c : { (juce::Component*) &titleLabel, (juce::Component*) &downloadButton,
                     (juce::Component*) &closeButton, (juce::Component*) &changeLogView })
        addAndMakeVisible (c);

    downloadButton.addListener (this);
    closeButton.addListener (this);

    // paint fills with a translucent black, so the component must not be marked opaque; what lies
    // behind it stays visible and dimmed.
    setBufferedToImage (true);
    setOpaque (false);
    // Called once here so the change-log view gets its derived colours before any colour has been
    // set on this component.
    colourChanged();
}

UpdateChangeLogComponent::~UpdateChangeLogComponent()
{
    downloadButton.removeListener (this);
    closeButton.removeListener (this);
}

void UpdateChangeLogComponent::setChangeLog (const juce::String& changeLog)
{
    changeLogView.setText (changeLog);
}

void UpdateChangeLogComponent::setDownloadUrl (const juce::String& address)
{
    downloadUrl = juce::URL (address);
}

//==============================================================================
void UpdateChangeLogComponent::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
    {
        // The arguments are (notice, downloadPressed = false, closePressed = true).
        listeners.call ([this] (Listener& l) { l.updateChangeLogClosed (this, false, true); });
    }
    else if (button == &downloadButton)
    {
        // An empty address opens nothing, but the listeners still hear that download was pressed.
        if (! downloadUrl.isEmpty())
            SystemShell::getCurrent().openUrl (downloadUrl);

        listeners.call ([this] (Listener& l) { l.updateChangeLogClosed (this, true, false); });
    }
}

juce::Rectangle<float> UpdateChangeLogComponent::getPanelBounds() const
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    // x, y and height are cut to whole pixels and the width stays fractional; for example, a
    // height of 601 gives y = (int) 150.25 = 150 and a panel height of (int) 300.5 = 300.
    return { (float) (int) (panelArea.getX() * w), (float) (int) (panelArea.getY() * h),
             panelArea.getWidth() * w, (float) (int) (panelArea.getHeight() * h) };
}

void UpdateChangeLogComponent::paint (juce::Graphics& g)
{
    // Alpha 0x66 of black dims everything behind the notice.
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x66));

    const auto panel = getPanelBounds();
    g.setColour (findColour (VantelColourIds::updateNoticeBackgroundColourId));
    // The corner radius is 2% of the panel height, so a 300-pixel panel has 6-pixel corners.
    g.fillRoundedRectangle (panel, 0.02f * panel.getHeight());
}

void UpdateChangeLogComponent::colourChanged()
{
    const auto c = findColour (VantelColourIds::updateNoticeBackgroundColourId);
    // Each channel is divided by 1.1 and truncated, which darkens it by about 9%: 255 becomes 231.
    // Alpha is kept as it is.
    const auto scale = [] (juce::uint8 v) { return (juce::uint8) ((float) v / 1.1f); };

    changeLogView.setColour (VantelColourIds::displayTextBackgroundColourId,
                             juce::Colour (scale (c.getRed()), scale (c.getGreen()), scale (c.getBlue()), c.getAlpha()));
    // The text contrasts with the notice background itself, not with the darker view background.
    changeLogView.setColour (VantelColourIds::displayTextColourId, c.contrasting (0.8f));
    repaint();
}

void UpdateChangeLogComponent::lookAndFeelChanged()
{
    colourChanged();
    // Layout depends on the look-and-feel, because the button widths come from its text-fit
    // measurement.
    resized();
}

void UpdateChangeLogComponent::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto x0 = (int) (0.22 * w), y0 = (int) (0.25 * h);
    const auto pw = (int) (0.56 * w), ph = (int) (0.5 * h);

    // The margin is 5% of the panel's shorter side. For an 1000×600 component: pw = 560, ph = 300,
    // margin = min(15, 28) = 15, so iw = 530 and ih = 270.
    const auto margin = juce::jmin ((int) (0.05 * ph), (int) (0.05 * pw));
    const auto iw = juce::jmax (0, pw - 2 * margin), ih = juce::jmax (0, ph - 2 * margin);
    const auto x = x0 + margin, y = y0 + margin;

    // row is 12% of the inner height; it sets the title and button heights and, through gap, the
    // spacing: ih = 270 gives row = 32 and gap = 10.
    const auto row = (int) (0.12 * ih);
    const auto gap = row / 3;

    // Each slice is clamped to what is left, so a tiny component never gets a negative size.
    const auto titleHeight = juce::jmin (ih, row);
    titleLabel.setBounds (x, y, iw, titleHeight);

    auto remaining = ih - titleHeight;
    const auto titleGap = juce::jmin (remaining, gap);
    remaining -= titleGap;

    const auto buttonHeight = juce::jmin (remaining, row);
    // The buttons sit on the bottom edge of the inner area.
    const auto buttonY = y + ih - buttonHeight;
    remaining -= buttonHeight;

    auto& lf = getLookAndFeel();
    // The close button is right-aligned, and its width fits its text at row height without
    // exceeding the inner width.
    const auto closeWidth = juce::jmin (iw, lf.getTextButtonWidthToFitText (closeButton, row));
    closeButton.setBounds (x + iw - closeWidth, buttonY, closeWidth, buttonHeight);

    const auto space = iw - closeWidth;
    // One row's width is kept free to the left of the close button, and the download button is
    // right-aligned against that gap; downloadSpace never goes below zero.
    const auto downloadSpace = space - juce::jmin (space, row);
    const auto downloadWidth = juce::jmin (downloadSpace, lf.getTextButtonWidthToFitText (downloadButton, row));
    downloadButton.setBounds (x + downloadSpace - downloadWidth, buttonY, downloadWidth, buttonHeight);

    const auto viewGap = juce::jmin (remaining, gap);
    // The view takes what the title, the title gap, the buttons and one more gap leave: 270 − 32 −
    // 10 − 32 = 196, minus 10, gives 186.
    changeLogView.setBounds (x, y + titleHeight + titleGap, iw, remaining - viewGap);
    // The font is half a row high, 16 pixels for a 32-pixel row.
    changeLogView.editor.applyFontToAllText (juce::Font ((float) row * 0.5f));
}

} // namespace vantel
