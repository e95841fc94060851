#include "MovraLfoControlsComponent.h"

#include "MovraEditor.h"
#include "MovraColourIds.h"
#include "MovraEditorHelpers.h"

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/VectorIcons.h"
#include "product/engine/MovraProcessor.h"

namespace
{
    constexpr int lfoHoverDurationMs = 120;

    juce::Button* makeSyncTab (const juce::String& text)
    {
        auto* tab = new vantel::AnimatedComponent<juce::TextButton> (juce::translate (text));
        tab->animator.setComponent (tab, lfoHoverDurationMs);
        tab->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x0002b4c3));
        return tab;
    }
}

MovraLfoControlsComponent::MovraLfoControlsComponent (MovraProcessor& p, MovraEditor& e)
    : processor (&p),
      editor (&e),
      lfoSyncOrFree (p.getParamById ("lfoSyncOrFree")),
      lfoSyncedPeriod (p.getParamById ("lfoSyncedPeriod"))
{
    rateLabel.setJustificationType (juce::Justification::centred);
    rateLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (rateLabel);

    freeRateFader = new vantel::Fader (p, "lfoFreeRate", juce::Slider::RotaryVerticalDrag);
    e.registerWidget (freeRateFader);
    addAndMakeVisible (freeRateFader);
    freeRateFader->setTooltip (juce::translate ("Adjust the modulation speed"));
    configureFader (*freeRateFader, 2, juce::Slider::TextBoxRight);

    syncedPeriodFader = new vantel::Fader (p, "lfoSyncedPeriod", juce::Slider::RotaryVerticalDrag);
    e.registerWidget (syncedPeriodFader);
    addAndMakeVisible (syncedPeriodFader);
    syncedPeriodFader->setTooltip (juce::translate ("Adjust the modulation speed (drag the knob, or click to open a menu)"));
    configureFader (*syncedPeriodFader, 0, juce::Slider::NoTextBox);

    syncTabs = new vantel::TabWidget (p, "lfoSyncOrFree");
    e.registerWidget (syncTabs);
    addAndMakeVisible (syncTabs);
    syncTabs->setNumRows (2);
    syncTabs->addTabButton (0, makeSyncTab ("Free"));
    syncTabs->addTabButton (1, makeSyncTab ("Sync"));
    syncTabs->setTabTooltip (0, juce::translate ("Set the modulation speed to be independent of the host application tempo"));
    syncTabs->setTabTooltip (1, juce::translate ("Synchronize the modulation speed to the host application tempo"));

    waveformTabs = new vantel::TabWidget (p, "lfoWaveform");
    e.registerWidget (waveformTabs);
    addAndMakeVisible (waveformTabs);
    waveformTabs->setNumRows (2);

    const juce::Path shapes[] = { vantel::VectorIcons::lfoSine(), vantel::VectorIcons::lfoSquare(),
                                  vantel::VectorIcons::lfoTriangle(), vantel::VectorIcons::lfoRandom() };

    for (int i = 0; i < 4; ++i)
        waveformTabs->addTabButton (i, makeIconButton (e.getTransparentButtonLookAndFeel(), shapes[i], 2).release());

    divisionList = std::make_unique<vantel::ButtonsDropDownList> (makeDivisionButtons(), nullptr, 3);
    addAndMakeVisible (*divisionList);
    divisionList->setLookAndFeel (&transparentButtonLookAndFeel);
    // The list opens only through a click on the knob beneath it.
    divisionList->setInterceptsMouseClicks (false, false);
    divisionList->setPopupWidthFactor (3.5f);
    divisionList->setPopupItemHeightFactor (1.0f);

    syncedPeriodFader->addMouseListener (this, true);
    divisionList->addListener (this);

    setOpaque (true);
    startTimer (40);
}

MovraLfoControlsComponent::~MovraLfoControlsComponent()
{
    stopTimer();
    divisionList->removeListener (this);
    syncedPeriodFader->removeMouseListener (this);
}

juce::Array<juce::Button*> MovraLfoControlsComponent::makeDivisionButtons()
{
    static constexpr int values[][2] = { { 16, 1 }, { 8, 1 }, { 4, 1 }, { 2, 1 }, { 1, 1 }, { 1, 2 },
                                         { 1, 4 }, { 1, 8 }, { 1, 16 }, { 1, 32 }, { 1, 64 } };
    juce::Array<juce::Button*> buttons;

    for (const auto& v : values)
    {
        buttons.add (makeDivisionButton (v[0], v[1], true, false));
        buttons.add (makeDivisionButton (v[0], v[1], false, false));
        buttons.add (makeDivisionButton (v[0], v[1], false, true));
    }

    return buttons;
}

juce::TextButton* MovraLfoControlsComponent::makeDivisionButton (int numerator, int denominator, bool dotted, bool triplet)
{
    auto text = juce::String (numerator) + "/" + juce::String (denominator);

    if (dotted)
        text << "d";
    else if (triplet)
        text << "t";

    auto* button = new juce::TextButton (text);
    button->setLookAndFeel (&transparentButtonLookAndFeel);
    button->setClickingTogglesState (true);
    return button;
}

//==============================================================================
void MovraLfoControlsComponent::mouseUp (const juce::MouseEvent& e)
{
    auto* source = e.eventComponent;

    if (e.mouseWasDraggedSinceMouseDown() || source == nullptr)
        return;

    // A disabled knob (as while learning MIDI controllers) opens no menu, even before the
    // next tick has disabled the list.
    if (! syncedPeriodFader->isEnabled())
        return;

    if (source == syncedPeriodFader || syncedPeriodFader->isParentOf (source))
        if (auto* face = divisionList->getFace())
            face->triggerClick();
}

void MovraLfoControlsComponent::buttonsDropDownListSelectionChanged (vantel::ButtonsDropDownList* list, int index)
{
    if (list != divisionList.get() || lfoSyncedPeriod == nullptr)
        return;

    // Its own undo step, not merged into whatever was edited before.
    auto& undoManager = processor->getUndoManager();
    undoManager.beginNewTransaction();
    lfoSyncedPeriod->setValue ((double) index, vantel::paramSourceCode, &undoManager);
}

void MovraLfoControlsComponent::timerCallback()
{
    if (lfoSyncOrFree == nullptr || lfoSyncedPeriod == nullptr)
        return;

    const bool sync = lfoSyncOrFree->getValue() > 0.5;
    freeRateFader->setVisible (! sync);
    syncedPeriodFader->setVisible (sync);
    divisionList->setVisible (sync);
    divisionList->setEnabled (syncedPeriodFader->isEnabled());
    divisionList->setSelectedIndex (juce::roundToInt (lfoSyncedPeriod->getValue()), false);
}

//==============================================================================
void MovraLfoControlsComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (MovraColourIds::panelBackgroundColourId, true));
}

void MovraLfoControlsComponent::resized()
{
    using namespace MovraLayout;

    const int W = editor->getWidth(), H = editor->getHeight();
    const int w = getWidth(), h = getHeight();
    const int c = truncate (0.15 * H);
    const int d = truncate (0.06 * W);
    const int f = truncate (h / 3.5);

    syncTabs->setBounds (0, h / 2 - c / 2, d, c);

    const juce::Rectangle<int> knobArea (syncTabs->getRight() + truncate (0.015 * W), 0, h, h);
    freeRateFader->setBounds (knobArea);
    syncedPeriodFader->setBounds (knobArea);

    const int insetX = truncate (0.9 * f), insetY = truncate (1.2 * f);
    divisionList->setBounds (knobArea.getX() + insetX, knobArea.getY() + insetY,
                             juce::jmax (0, knobArea.getWidth() - 2 * insetX),
                             juce::jmax (0, knobArea.getHeight() - 2 * insetY));

    rateLabel.setBounds (knobArea.getX(), knobArea.getBottom() - f, knobArea.getWidth(), f);

    const int tabsX = freeRateFader->getRight() + truncate (0.02 * W);
    const int tabsHeight = truncate (0.8 * h);
    waveformTabs->setBounds (tabsX, roundEven ((h - tabsHeight) / 2.0), juce::jmax (0, w - tabsX), tabsHeight);
}
