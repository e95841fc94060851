#include "MovraEditor.h"

#include "MovraColourIds.h"
#include "MovraEditorHelpers.h"

#include "product/engine/MovraProcessor.h"

namespace
{
    const juce::String makerSite ("https://www.ondrel.com");
}

MovraEditor::MovraEditor (MovraProcessor& p)
    : vantel::PluginEditor (p),
      movraProcessor (&p)
{
    setOpaque (true);

    mainComponent = std::make_unique<MovraMainComponent> (p, *this);
    addAndMakeVisible (*mainComponent);

    if (&getLookAndFeel() != &lookAndFeel)
        setLookAndFeel (&lookAndFeel);

    auto* preferences = p.getPreferences();
    const auto size = chooseInitialSize (p.getEditorWidth(), p.getEditorHeight(),
                                         preferences != nullptr ? preferences->getDefaultWidth() : -1,
                                         preferences != nullptr ? preferences->getDefaultHeight() : -1);
    setSize (size.x, size.y);
}

MovraEditor::~MovraEditor()
{
    detachLookAndFeels();

    // The panels go first; the widgets they hold belong to the base editor, which deletes them.
    mainComponent.reset();
    processor.editorBeingDeleted (this);
}

void MovraEditor::detachLookAndFeels()
{
    // The base editor deletes the registered widgets after these look-and-feels are gone, so
    // neither the widgets nor the icon buttons inside them may still refer to them then.
    setLookAndFeel (nullptr);

    for (auto* widget : getRegisteredWidgets())
    {
        removeLookAndFeelRecursively (*widget, lookAndFeel);
        removeLookAndFeelRecursively (*widget, transparentButtonLookAndFeel);
    }

    removeLookAndFeelRecursively (*this, transparentButtonLookAndFeel);
}

juce::Point<int> MovraEditor::chooseInitialSize (int stateWidth, int stateHeight, int preferredWidth, int preferredHeight)
{
    const auto pick = [] (int fromState, int fromPreferences, int fallback)
    {
        if (fromState > 0)
            return fromState;

        return fromPreferences > 0 ? fromPreferences : fallback;
    };

    return { pick (stateWidth, preferredWidth, 750), pick (stateHeight, preferredHeight, 316) };
}

juce::String MovraEditor::getReleaseNotesUrl()  { return makerSite + "/releaseNotes/movra"; }
juce::String MovraEditor::getProductPageUrl()   { return makerSite + "/product/movra"; }

void MovraEditor::paint (juce::Graphics& g)
{
    g.fillAll (findColour (MovraColourIds::panelBackgroundColourId));
}

void MovraEditor::resized()
{
    const auto w = getWidth(), h = getHeight();

    for (auto* lf : { (vantel::VantelLookAndFeel*) &lookAndFeel, (vantel::VantelLookAndFeel*) &transparentButtonLookAndFeel })
    {
        lf->referenceWidth = w;
        lf->referenceHeight = h;
    }

    const auto headerHeight = juce::jmin (h, juce::roundToInt (0.14 * h));
    const auto footerHeight = juce::jmin (h - headerHeight, juce::roundToInt (0.09 * h));

    headerArea = { 0, 0, w, headerHeight };
    footerArea = { 0, h - footerHeight, w, footerHeight };
    mainArea = { 0, headerHeight, w, h - headerHeight - footerHeight };

    if (mainComponent != nullptr)
        mainComponent->setBounds (mainArea);
}

void MovraEditor::setMidiLearnMode (bool learning)
{
    vantel::PluginEditor::setMidiLearnMode (learning);

    if (mainComponent != nullptr)
        mainComponent->setMidiLearnMode (learning);
}

void MovraEditor::setHiResUI (bool shouldBeHiRes)
{
    lookAndFeel.setHiResUI (shouldBeHiRes);
    repaint();
}
