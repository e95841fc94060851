/*
 * Builds the main panel between header and footer, places every child in proportion to the panel's
 * size, and paints its background with a rule beside the modulations label. The constructor
 * creates the knobs, faders and toggles, hands each to the editor through registerWidget, and
 * keeps raw pointers that this component never deletes. Parameter listeners only set atomic flags.
 * The 40 ms timer clears those flags on the message thread and then moves the knobs' modulation
 * depths and enables the faders and the link button. MIDI-learn mode keeps both faders disabled
 * and runs the timer step at once.
 */
#include "MovraMainComponent.h"

#include "MovraEditor.h"
#include "MovraColourIds.h"
#include "MovraEditorHelpers.h"

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/VantelColourIds.h"
#include "framework/gui/VectorIcons.h"
#include "product/engine/MovraProcessor.h"

namespace
{
    // applyColours uses these: red for the main controls, gold for the modulation panels and the
    // knobs' rings, frozenBlue for the frozen colour of the whole tree.
    constexpr juce::uint32 red   = 0xffb91b18;
    constexpr juce::uint32 gold  = 0xffc69858;
    constexpr juce::uint32 frozenBlue = 0xff006d91;
    // Hover animation length of the mute toggles.
    constexpr int mainHoverDurationMs = 120;

    // Calls setColourRecursively once for each pair of component and id, so 3 components and 2 ids
    // make 6 calls; a null component pointer is not checked here.
    void setColoursRecursively (std::initializer_list<juce::Component*> components,
                                std::initializer_list<int> colourIds, juce::Colour colour)
    {
        for (auto* c : components)
            for (auto id : colourIds)
                setColourRecursively (*c, id, colour);
    }
}

//==============================================================================
void MovraMainComponent::SimplePanel::paint (juce::Graphics& g)
{
    // Looks the colour up through the ancestors, so it follows whatever the panel's parents set.
    g.fillAll (findColour (MovraColourIds::panelBackgroundColourId, true));
}

//==============================================================================
MovraMainComponent::MovraMainComponent (MovraProcessor& p, MovraEditor& editor)
    : processor (&p),
      driveModDepth (p.getParamById ("driveModDepth")),
      crushModDepth (p.getParamById ("crushModDepth")),
      downsampModDepth (p.getParamById ("downsampModDepth")),
      bypassDrySignal (p.getParamById ("bypassDrySignal")),
      bypassWetSignal (p.getParamById ("bypassWetSignal")),
      filterPanel (p, editor),
      modDepthPanel (p, editor),
      lfoPanel (p, editor)
{
    setupLabel (driveLabel, "drive");
    setupLabel (crushLabel, "crush");
    setupLabel (downsampLabel, "dwsp");
    setupLabel (modulationsLabel, "m o d u l a t i o n s");
    // The colour is read once, here, so a later change of the slider text colour does not reach
    // this label.
    modulationsLabel.setColour (juce::Label::textColourId, findColour (juce::Slider::textBoxTextColourId));

    // Each add helper returns a raw pointer kept in a member; the editor is told about the widget
    // before it is added as a child here.
    driveKnob = addKnob (editor, "drive", "Adjust the drive level");
    crushKnob = addKnob (editor, "crush", "Crush : bit depth reduction");
    downsampKnob = addKnob (editor, "downsamp", "Downsample : sample rate reduction");

    addAndMakeVisible (filterPanel);

    dryFader = addLevelFader (editor, "dry", "Amount of dry signal in the output mix");
    wetFader = addLevelFader (editor, "wet", "Amount of wet signal in the output mix");

    // Added after the faders, so where their bounds overlap (resized puts them over the fader
    // area) these panels are in front.
    addAndMakeVisible (leftPanel);
    addAndMakeVisible (middlePanel);
    addAndMakeVisible (rightPanel);

    dryToggle = addMuteToggle (editor, "bypassDrySignal", "D r y", "Enable or disable the dry signal");
    wetToggle = addMuteToggle (editor, "bypassWetSignal", "W e t", "Enable or disable the wet signal");
    addLinkToggle (editor);

    addAndMakeVisible (modDepthPanel);
    addAndMakeVisible (lfoPanel);
    setOpaque (true);

    // Run after every child exists, since the colours are pushed down only to descendants present
    // at the time.
    applyColours();

    // Parameters not found by id are null and are skipped here and in the destructor alike.
    for (auto* param : { driveModDepth, crushModDepth, downsampModDepth, bypassDrySignal, bypassWetSignal })
        if (param != nullptr)
            param->addListener (this);

    // All three flags start false, so nothing is refreshed until a listened parameter changes or
    // setMidiLearnMode runs.
    startTimer (refreshIntervalMs);
}

MovraMainComponent::~MovraMainComponent()
{
    // The timer stops first; a paramChanged arriving while listeners are removed only sets a flag
    // no later tick reads.
    stopTimer();

    for (auto* param : { driveModDepth, crushModDepth, downsampModDepth, bypassDrySignal, bypassWetSignal })
        if (param != nullptr)
            param->removeListener (this);
}

void MovraMainComponent::setupLabel (juce::Label& label, const juce::String& text)
{
    label.setText (juce::translate (text), juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    // resized lays each label over the bottom quarter of its knob, so clicks pass through to the
    // knob.
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
}

ControlledKnob* MovraMainComponent::addKnob (MovraEditor& editor, const juce::String& paramID, const juce::String& tooltip)
{
    // The knob is bound to paramID on the processor; configureFader puts its text box on the
    // right.
    auto* knob = new ControlledKnob (*processor, paramID);
    editor.registerWidget (knob);
    addAndMakeVisible (knob);
    knob->setTooltip (juce::translate (tooltip));
    configureFader (*knob, 1, juce::Slider::TextBoxRight);
    return knob;
}

vantel::Fader* MovraMainComponent::addLevelFader (MovraEditor& editor, const juce::String& paramID, const juce::String& tooltip)
{
    auto* fader = new vantel::Fader (*processor, paramID, juce::Slider::LinearVertical);
    editor.registerWidget (fader);
    addAndMakeVisible (fader);
    fader->setTooltip (juce::translate (tooltip));
    configureFader (*fader, 1, juce::Slider::TextBoxBelow);
    return fader;
}

vantel::Toggle* MovraMainComponent::addMuteToggle (MovraEditor& editor, const juce::String& paramID,
                                                   const juce::String& text, const juce::String& tooltip)
{
    auto* button = new vantel::AnimatedComponent<juce::ToggleButton> (juce::translate (text));
    button->animator.setComponent (button, mainHoverDurationMs);
    // Fires on mouse press rather than release.
    button->setTriggeredOnMouseDown (true);

    // Inverted: the toggle is on while its signal is heard.
    auto* toggle = new vantel::Toggle (*processor, paramID, button, true);
    editor.registerWidget (toggle);
    addAndMakeVisible (toggle);
    toggle->setTooltip (juce::translate (tooltip));
    return toggle;
}

void MovraMainComponent::addLinkToggle (MovraEditor& editor)
{
    // The unique_ptr gives up the button, which from here on lives only as the pointer passed to
    // the Toggle; its look-and-feel belongs to the editor.
    auto* button = makeIconButton (editor.getTransparentButtonLookAndFeel(), vantel::VectorIcons::link (10.0f), 0).release();
    button->setTriggeredOnMouseDown (true);

    // Unlike the mute toggles, the last argument is false: not inverted.
    linkToggle = new vantel::Toggle (*processor, "dryWetLink", button, false);
    editor.registerWidget (linkToggle);
    addAndMakeVisible (linkToggle);
    linkToggle->setTooltip (juce::translate ("Link dry and wet gains"));
}

void MovraMainComponent::applyColours()
{
    using vantel::VantelColourIds;
    using vantel::FilledPathButton;

    // The rings of the knobs and the filter panel take gold even though their accent is red; the
    // frozen colour is then set on this component and every descendant.
    setColoursRecursively ({ &filterPanel, driveKnob, crushKnob, downsampKnob, dryFader, wetFader,
                             dryToggle, wetToggle, linkToggle },
                           { VantelColourIds::accentColourId, FilledPathButton::fillOnColourId }, juce::Colour (red));
    setColoursRecursively ({ &modDepthPanel },
                           { VantelColourIds::accentColourId, FilledPathButton::fillOnColourId }, juce::Colour (gold));
    setColoursRecursively ({ &lfoPanel },
                           { juce::TextButton::textColourOnId, VantelColourIds::accentColourId, FilledPathButton::fillOnColourId },
                           juce::Colour (gold));
    setColoursRecursively ({ &filterPanel, driveKnob, crushKnob, downsampKnob },
                           { MovraColourIds::modulationRingColourId }, juce::Colour (gold));
    setColourRecursively (*this, VantelColourIds::frozenColourId, juce::Colour (frozenBlue));
}

//==============================================================================
void MovraMainComponent::paramChanged (vantel::Param* param, double, double, int)
{
    // Any other listened parameter is one of the three depth parameters, so it marks the rings.
    if (param == bypassDrySignal)
        dryDirty = true;
    else if (param == bypassWetSignal)
        wetDirty = true;
    else
        ringsDirty = true;
}

void MovraMainComponent::timerCallback()
{
    // exchange reads and clears in one step, so a change landing after the read sets the flag
    // again for the next tick.
    if (ringsDirty.exchange (false))
        updateRings();

    // A fader is enabled only while its bypass value is below 0.5 and learning is off: a bypass
    // value of 1.0 disables it.
    if (dryDirty.exchange (false) && dryFader != nullptr && bypassDrySignal != nullptr)
        dryFader->setEnabled (bypassDrySignal->getValue() < 0.5 && ! learning);

    if (wetDirty.exchange (false) && wetFader != nullptr && bypassWetSignal != nullptr)
        wetFader->setEnabled (bypassWetSignal->getValue() < 0.5 && ! learning);

    // The link button stays usable while at least one fader is enabled.
    linkToggle->setEnabled (dryFader->isEnabled() || wetFader->isEnabled());
}

void MovraMainComponent::updateRings()
{
    const std::pair<ControlledKnob*, vantel::Param*> rings[] = {
        { driveKnob, driveModDepth }, { crushKnob, crushModDepth }, { downsampKnob, downsampModDepth }
    };

    // Pairs with a missing knob or depth parameter are skipped.
    for (auto [knob, depth] : rings)
    {
        if (knob == nullptr || depth == nullptr)
            continue;

        const auto d = (float) depth->getNormalisedValue();

        // Only a changed depth is stored and repainted, so a steady value costs no repaint each
        // tick.
        if (d != knob->modulationDepth)
        {
            knob->modulationDepth = d;
            knob->repaint();
        }
    }
}

void MovraMainComponent::setMidiLearnMode (bool shouldLearn)
{
    learning = shouldLearn;
    // Both faders are marked and the timer step is run directly, so enablement changes at once
    // rather than on the next tick.
    dryDirty = wetDirty = true;
    filterPanel.setMidiLearnMode (shouldLearn);
    timerCallback();
}

//==============================================================================
void MovraMainComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (MovraColourIds::panelBackgroundColourId, true));

    const int w = getWidth();
    // Rule thickness grows with height: 300 px gives 2, anything under 300 gives 1.
    const int t = juce::jmax (1, getHeight() / 150);
    const auto label = modulationsLabel.getBounds();
    const int y = label.getCentreY();

    g.setColour (findColour (MovraColourIds::panelLineColourId, true));
    // Two segments at the label's centre line: from 2.8% of the width to the label's left, and
    // from its right to 74% of the width.
    g.fillRect (juce::Rectangle<int>::leftTopRightBottom (MovraLayout::truncate (0.028 * w), y, label.getX(), y + t));
    g.fillRect (juce::Rectangle<int>::leftTopRightBottom (label.getRight(), y, MovraLayout::truncate (0.74 * w), y + t));
}

void MovraMainComponent::resized()
{
    using namespace MovraLayout;

    const int w = getWidth(), h = getHeight();

    // Every size comes from the panel's width and height. With w = 1000, h = 400: K = 164, T = 108
    // - 82 = 26, m = 22, L = 41, r = 40, so the knobs start at x = 22, 208 and 394, and the filter
    // panel at 580 with width 262.
    const int K = truncate (0.41 * h);
    const int T = truncate (0.27 * h) - K / 2;
    const int m = truncate (0.022 * w);
    const int L = truncate (0.25 * K);
    const int r = truncate (0.1 * h);

    driveKnob->setBounds (m, T, K, K);
    crushKnob->setBounds (driveKnob->getX() + K + m, T, K, K);
    downsampKnob->setBounds (crushKnob->getX() + K + m, T, K, K);

    driveLabel.setBounds (driveKnob->getX(), driveKnob->getBottom() - L, K, L);
    crushLabel.setBounds (crushKnob->getX(), crushKnob->getBottom() - L, K, L);
    downsampLabel.setBounds (downsampKnob->getX(), downsampKnob->getBottom() - L, K, L);

    filterPanel.setBounds (downsampKnob->getRight() + m, T, truncate (0.262 * w), K);

    // Same example: F = 100, X = 770, Y = 66, H = 400 - 52 - 40 = 308.
    const int F = truncate (0.1 * w);
    const int X = truncate (0.77 * w);
    const int Y = T + r;
    const int H = h - truncate (2.0 * T) - r;
    dryFader->setBounds (X, Y, F, H);
    wetFader->setBounds (X + roundEven (1.07 * F), Y, F, H);

    const int g = truncate (0.28 * K);
    // Each toggle sits r above its fader, level with the knob tops (Y - r = T), shifted right by
    // half of r.
    dryToggle->setBounds (dryFader->getX() + truncate (0.5 * r), dryFader->getY() - r,
                          juce::jmax (0, dryFader->getWidth() - g / 2), juce::jmax (0, g));
    wetToggle->setBounds (wetFader->getX() + truncate (0.5 * r), wetFader->getY() - r,
                          juce::jmax (0, wetFader->getWidth() - g / 3), juce::jmax (0, g));

    const int V = truncate (0.7 * r);
    const int Hp = H - roundEven (1.3 * V);
    leftPanel.setBounds (X, Y, roundEven (0.25 * F), Hp);
    middlePanel.setBounds (X + roundEven (0.75 * F), Y, roundEven (0.6 * F), Hp);
    rightPanel.setBounds (X + truncate (1.07 * F) + roundEven (0.75 * F), Y, roundEven (0.25 * F), Hp);

    // Places the link button about halfway between the dry fader's right edge and the wet fader's
    // left edge less the button's width.
    const int linkX = truncate ((X + F) + 0.5 * (X + truncate (1.07 * F) - V - (X + F)));
    linkToggle->setBounds (linkX, Y + H - truncate (2.8 * V), V, V);

    // Same example: S = 120 and B = 316 - 60 = 256, so the LFO panel is at (22, 256, 270, 120) and
    // the depth panel starts at x = 316.
    const int S = truncate (0.3 * h);
    const int B = truncate (0.79 * h) - S / 2;
    lfoPanel.setBounds (m, B, truncate (0.27 * w), S);
    modDepthPanel.setBounds (truncate (0.316 * w), B, truncate (4.43 * S), S);

    const int l = roundUp (0.8 * r);
    modulationsLabel.setBounds (modDepthPanel.getX() - truncate (0.45 * l), truncate (0.58 * h) - l / 2,
                                roundUp (0.165 * w), l);
}
