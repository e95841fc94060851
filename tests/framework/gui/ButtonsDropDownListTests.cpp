/*
 * Tests ButtonsDropDownList, which shows a face button inside the list and keeps the item buttons
 * in a popup that has no parent until shown. It covers a default text face that copies the chosen
 * item's text, a caller-supplied face that is left untouched, a drawable face that takes the
 * chosen item's images, and listener reports that come only when the index actually changes. It
 * also covers popup options scaled from the list's size and colours, set on the list or inherited
 * from a parent, that reach the face and every item.
 */
#include <gtest/gtest.h>

#include "framework/gui/ButtonsDropDownList.h"
#include "framework/gui/VantelColourIds.h"

#include <vector>

namespace
{
    // Creates the TextButtons with new and hands back raw pointers; the tests pass them straight
    // to the list and never delete them afterwards.
    juce::Array<juce::Button*> textItems (std::initializer_list<const char*> texts)
    {
        juce::Array<juce::Button*> items;

        for (auto* t : texts)
            items.add (new juce::TextButton (t));

        return items;
    }

    // Keeps every reported index in order, so a test can check both which choices were reported
    // and how many.
    struct SelectionRecorder : vantel::ButtonsDropDownList::Listener
    {
        void buttonsDropDownListSelectionChanged (vantel::ButtonsDropDownList*, int index) override { chosen.push_back (index); }
        std::vector<int> chosen;
    };

    // A 10x10 rectangle filled with a single colour, so a test can tell from the fill which item's
    // image the face is showing.
    std::unique_ptr<juce::Drawable> square (juce::Colour colour)
    {
        auto d = std::make_unique<juce::DrawableRectangle>();
        d->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f)));
        d->setFill (colour);
        return d;
    }
}

TEST (ButtonsDropDownList, TextFaceFollowsTheChoiceAndNotifiesOnlyChanges)
{
    vantel::ButtonsDropDownList list (textItems ({ "1/4", "1/8", "1/16" }), nullptr, 3);
    SelectionRecorder recorder;
    list.addListener (&recorder);

    // With nullptr passed as the face, the list creates a TextButton face: a child of the list
    // that triggers on mouse-down and does not want keyboard focus.
    auto* face = dynamic_cast<juce::TextButton*> (list.getFace());
    ASSERT_NE (face, nullptr);
    EXPECT_TRUE (face->getTriggeredOnMouseDown());
    EXPECT_FALSE (face->getWantsKeyboardFocus());
    EXPECT_EQ (face->getParentComponent(), &list);
    EXPECT_EQ (list.getPopup().getParentComponent(), nullptr);

    // Selecting without notification still updates the face text and the item's toggle state, but
    // the recorder hears nothing.
    list.setSelectedIndex (1, false);
    EXPECT_EQ (face->getButtonText(), "1/8");
    EXPECT_TRUE (list.getPopup().getButton (1)->getToggleState());
    EXPECT_TRUE (recorder.chosen.empty());

    // Asking again for the index already selected counts as no change, so even with notification
    // on nothing is reported.
    list.setSelectedIndex (1, true);
    EXPECT_TRUE (recorder.chosen.empty());

    // A choice in the popup reaches the list's listeners and the face.
    list.getPopup().buttonClicked (list.getPopup().getButton (2));
    // Exactly one report of index 2, and the previously chosen item 1 is switched off.
    EXPECT_EQ (recorder.chosen, std::vector<int> { 2 });
    EXPECT_EQ (face->getButtonText(), "1/16");
    EXPECT_FALSE (list.getPopup().getButton (1)->getToggleState());

    list.setSize (80, 20);
    // The face fills the list's whole local area.
    EXPECT_EQ (face->getBounds(), list.getLocalBounds());

    // The factors scale the list's size: width 80 x 1.5 gives a minimum width of 120, and height
    // 20 x 0.75 gives an item height of 15.
    list.setPopupWidthFactor (1.5f);
    list.setPopupItemHeightFactor (0.75f);
    const auto options = list.createPopupOptions();
    EXPECT_EQ (options.getMinimumWidth(), 120);
    EXPECT_EQ (options.getStandardItemHeight(), 15);
    EXPECT_EQ (options.getTargetComponent(), &list);

    // The recorder is declared after the list and is destroyed before it, so it is taken off here
    // to keep the list from holding a dangling pointer.
    list.removeListener (&recorder);
}

TEST (ButtonsDropDownList, CustomFaceStaysUnchangedWhileListenersHearTheChoice)
{
    auto* customFace = new juce::TextButton ("LFO rate");
    // The custom face is passed in as a raw pointer, and getFace must return that same object.
    vantel::ButtonsDropDownList list (textItems ({ "a", "b" }), customFace, 2);
    SelectionRecorder recorder;
    list.addListener (&recorder);

    EXPECT_EQ (list.getFace(), customFace);
    // With a custom face, a choice still reaches the listeners but leaves the face's text as it
    // was.
    list.setSelectedIndex (1, true);
    EXPECT_EQ (customFace->getButtonText(), "LFO rate");
    EXPECT_EQ (recorder.chosen, std::vector<int> { 1 });

    list.removeListener (&recorder);
}

TEST (ButtonsDropDownList, DrawableFaceTakesTheStoredImagesOfTheChoice)
{
    juce::Array<juce::Button*> items;
    const juce::Colour colours[] = { juce::Colours::red, juce::Colours::green };

    for (auto colour : colours)
    {
        auto* b = new juce::DrawableButton ("shape", juce::DrawableButton::ImageFitted);
        auto image = square (colour);
        b->setImages (image.get());
        items.add (b);
    }

    vantel::ButtonsDropDownList list (items, nullptr, 2);
    auto* face = dynamic_cast<juce::DrawableButton*> (list.getFace());
    ASSERT_NE (face, nullptr);
    // The generated face uses the ImageFitted style.
    EXPECT_EQ (face->getStyle(), juce::DrawableButton::ImageFitted);

    // Index 1 comes first and then 0, so the second pass must replace an image already taken
    // instead of leaving one set at construction.
    for (int i : { 1, 0 })
    {
        list.setSelectedIndex (i, false);
        auto* shown = dynamic_cast<juce::DrawableRectangle*> (face->getNormalImage());
        ASSERT_NE (shown, nullptr);
        // The fill colour identifies the item whose image the face now shows.
        EXPECT_EQ (shown->getFill().colour, colours[i]);
    }
}

TEST (ButtonsDropDownList, ColoursReachTheFaceAndEveryItem)
{
    // The parent sets only the drop-down ids and the list sets only TextButton ids, so each lookup
    // below shows which of the two sources the colour came from.
    juce::Component parent;
    parent.setColour (vantel::VantelColourIds::dropDownPopupButtonColourId, juce::Colours::orange);
    parent.setColour (vantel::VantelColourIds::dropDownPopupTextColourId, juce::Colours::white);

    vantel::ButtonsDropDownList list (textItems ({ "a", "b", "c" }), nullptr, 3);
    parent.addAndMakeVisible (list);
    list.setColour (juce::TextButton::textColourOnId, juce::Colours::cyan);
    list.setColour (juce::TextButton::buttonOnColourId, juce::Colours::purple);

    for (auto* item : list.getPopup().getButtons())
    {
        // Every item takes the on colours set on the list.
        EXPECT_EQ (item->findColour (juce::TextButton::textColourOnId), juce::Colours::cyan);
        EXPECT_EQ (item->findColour (juce::TextButton::buttonOnColourId), juce::Colours::purple);
    }

    EXPECT_EQ (list.getFace()->findColour (juce::TextButton::textColourOnId), juce::Colours::cyan);
    // The face mixes both sources: the list's text-on colour and the parent's drop-down colours
    // for its button and off-text colours.
    EXPECT_EQ (list.getFace()->findColour (juce::TextButton::buttonColourId), juce::Colours::orange);
    EXPECT_EQ (list.getFace()->findColour (juce::TextButton::textColourOffId), juce::Colours::white);

    parent.removeChildComponent (&list);
}
