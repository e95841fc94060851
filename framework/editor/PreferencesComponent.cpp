#include "framework/editor/PreferencesComponent.h"

#include "framework/gui/VantelColourIds.h"

namespace vantel
{

PreferencesComponent::PreferencesComponent()
{
    addAndMakeVisible (pageList);
    pageList.addListener (this);
}

PreferencesComponent::~PreferencesComponent()
{
    pageList.removeListener (this);
}

void PreferencesComponent::addPage (const juce::String& name, juce::Component* pageToOwn)
{
    if (pageToOwn == nullptr)
        return;

    pages.add (pageToOwn);
    addChildComponent (pageToOwn);
    pageList.addItem (name);

    if (shownPage == nullptr)
    {
        showPage (pageToOwn);
        pageList.selectRow (0);
    }

    resized();
}

void PreferencesComponent::showPage (juce::Component* page)
{
    if (page == nullptr || ! pages.contains (page))
        return;

    if (auto* current = shownPage.getComponent())
        current->setVisible (false);

    shownPage = page;
    page->setVisible (true);
    resized();
}

void PreferencesComponent::buttonsListBoxButtonClicked (ButtonsListBox*, const juce::String&, int row)
{
    showPage (pages[row]);
}

void PreferencesComponent::resized()
{
    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        lf->layoutPreferencesComponent (*this, pageList, pageList.getItems().size(), shownPage.getComponent());
}

void PreferencesComponent::paint (juce::Graphics& g)
{
    const int split = juce::roundToInt (0.3f * (float) getWidth());

    g.setColour (findColour (VantelColourIds::preferencesListBackgroundColourId));
    g.fillRect (0, 0, split, getHeight());

    g.setColour (findColour (VantelColourIds::preferencesPageBackgroundColourId));
    g.fillRect (split, 0, juce::roundToInt (0.7f * (float) getWidth()), getHeight());
}

void PreferencesComponent::colourChanged()
{
    repaint();
}

} // namespace vantel
