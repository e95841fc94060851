/*
 * Shows the about overlay: four centred labels for the upper-cased product name, the version text,
 * a notice line built from the release year, and the host of the maker's site, over a flat dark
 * fill. Only the link label takes presses itself, and this component listens to it. A press on the
 * link opens the full site address through the system shell, and any press on the overlay or the
 * link hides it. resized stacks the labels from fractions of the height and then narrows the link
 * to its text, so a look-and-feel change reruns the layout.
 */
#include "product/editor/AboutComponent.h"

#include "MovraWebAddresses.h"
#include "platform/shell/SystemShell.h"
#include "product/engine/MovraProcessor.h"

namespace ol::Movra
{

namespace
{
    // The product's accent red.
    const juce::Colour accentRed (0xffb91b18);
}

AboutComponent::AboutComponent (MovraProcessor& p)
    : processor (p)
{
    nameLabel.setText (processor.getName().toUpperCase(), juce::dontSendNotification);
    versionLabel.setText (processor.getVersionText(), juce::dontSendNotification);
    noticeLabel.setText (getNoticeText (processor.getReleaseYear()), juce::dontSendNotification);
    linkLabel.setText (getHostOf (MovraWebAddresses::makerSite()), juce::dontSendNotification);

    // Labels start click-through so presses reach this component's own mouseDown and hide the
    // overlay; the link alone is switched back on below.
    for (auto* label : { &nameLabel, &versionLabel, &noticeLabel, &linkLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    linkLabel.setInterceptsMouseClicks (true, true);
    linkLabel.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // This component hears the link's presses, mouseDown tells them apart by eventComponent, and
    // the destructor removes this listener again.
    linkLabel.addMouseListener (this, false);
    // Set after the loop so it overrides the centred justification that all four labels got there.
    noticeLabel.setJustificationType (juce::Justification::centredBottom);

    // Called by hand so the labels have their colours before the first paint.
    colourChanged();
}

AboutComponent::~AboutComponent()
{
    linkLabel.removeMouseListener (this);
}

juce::String AboutComponent::getHostOf (const juce::String& address)
{
    auto rest = address.fromFirstOccurrenceOf ("://", false, false);

    if (rest.isEmpty())
        rest = address;

    rest = rest.trimCharactersAtStart ("/");
    return rest.upToFirstOccurrenceOf ("/", false, false).upToFirstOccurrenceOf (":", false, false);
}

juce::String AboutComponent::getNoticeText (int releaseYear)
{
    return juce::String::fromUTF8 ("\xc2\xa9 ") + juce::String (releaseYear) + " Ondrel. All rights reserved.";
}

void AboutComponent::colourChanged()
{
    nameLabel.setColour (juce::Label::textColourId, accentRed);
    linkLabel.setColour (juce::Label::textColourId, accentRed);

    // Version and notice share one colour that stands out against the fixed background.
    const auto text = backgroundColour.contrasting (0.75f);
    versionLabel.setColour (juce::Label::textColourId, text);
    noticeLabel.setColour (juce::Label::textColourId, text);

    repaint();
}

void AboutComponent::lookAndFeelChanged()
{
    // The link's width in resized depends on the look-and-feel's label font, so a new
    // look-and-feel needs a fresh layout.
    resized();
}

void AboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void AboutComponent::resized()
{
    // Worked for 750 by 316: margin is 9, H is 298 and W is 732. The notice takes 14 pixels at y
    // 293, leaving H1 at 284, with r at 29 and s at 23. The name starts 49 below the margin and is
    // 87 high.
    const auto margin = (int) (0.03 * getHeight());
    const auto H = juce::jmax (0, getHeight() - 2 * margin);
    const auto W = juce::jmax (0, getWidth() - 2 * margin);

    // Each height is clamped to the room left, so on a very small component the labels shrink to
    // zero height instead of running past the bottom.
    const auto noticeHeight = juce::jmin (H, (int) (0.05 * H));
    noticeLabel.setBounds (margin, margin + H - noticeHeight, W, noticeHeight);
    const auto H1 = H - noticeHeight;

    const auto r = (int) (0.1 * H), s = (int) (0.08 * H);
    const auto top = juce::jmin (H1, (int) (1.7 * r));
    const auto nameHeight = juce::jmin (H1 - top, 3 * r);
    nameLabel.setBounds (margin, margin + top, W, nameHeight);

    const auto A = H1 - top - nameHeight;
    const auto versionHeight = juce::jmin (A, s);
    // The version box starts r/3 above the name's bottom edge, overlapping it; in the example it
    // sits at y 136, 23 high.
    versionLabel.setBounds (margin, margin + top + nameHeight - r / 3, W, versionHeight);

    // Two gaps of r/3 each separate version and link, each cut to the room left; in the example
    // the link lands at y 177, 23 high.
    const auto g1 = juce::jmin (A - versionHeight, r / 3);
    const auto g2 = juce::jmin (A - versionHeight - g1, r / 3);
    const auto linkHeight = juce::jmin (A - versionHeight - g1 - g2, s);
    linkLabel.setBounds (margin, versionLabel.getBottom() + g1 + g2, W, linkHeight);

    // Only the text itself reacts to the mouse.
    const auto font = getLookAndFeel().getLabelFont (linkLabel);
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (linkLabel.getText()));
    // The link keeps its vertical place, but its width becomes 1.2 times the text width, centred,
    // so presses beside the text fall through to the overlay and only hide it.
    linkLabel.setBounds (linkLabel.getBounds().withSizeKeepingCentre (juce::roundToInt (1.2 * textWidth), linkHeight));
}

void AboutComponent::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent == &linkLabel)
        vantel::SystemShell::getCurrent().openUrl (juce::URL (MovraWebAddresses::makerSite()));

    // Runs after the link check, so a press on the link both opens the site and hides the overlay.
    setVisible (false);
}

} // namespace ol::Movra
