#include "MovraPanelsTestSupport.h"

#include "framework/editor/SharedDefaultLookAndFeel.h"
#include "product/editor/LookAndFeelReferences.h"
#include "product/editor/MovraColourIds.h"

using movra_test::MovraPanelsFixture;

TEST_F (MovraPanelsFixture, EditorDrawsWithItsOwnLookAndFeelAndIconButtonsWithTheTransparentOne)
{
    auto& own = editor->getMovraLookAndFeel();
    auto& transparent = editor->getTransparentButtonLookAndFeel();

    EXPECT_EQ (&editor->getLookAndFeel(), &own);
    EXPECT_EQ (&mainPanel().getLookAndFeel(), &own);
    EXPECT_NE (dynamic_cast<MovraLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &own);

    // The editor's size reaches both of its look-and-feels.
    editor->setSize (853, 360);
    EXPECT_EQ (own.referenceWidth, 853);
    EXPECT_EQ (transparent.referenceHeight, 360);

    EXPECT_EQ (&mainPanel().getLinkToggle()->getButton()->getLookAndFeel(), &transparent);
    EXPECT_EQ (&filterPanel().getTypeTabs()->getTab (1)->getLookAndFeel(), &transparent);
    EXPECT_EQ (&lfoPanel().getWaveformTabs()->getTab (3)->getLookAndFeel(), &transparent);

    // The division menu's buttons have the LFO panel's own instance.
    auto& divisions = lfoPanel().getDivisionList();
    auto* divisionLook = &divisions.getPopup().getButton (5)->getLookAndFeel();
    EXPECT_NE (dynamic_cast<MovraTransparentButtonLookAndFeel*> (divisionLook), nullptr);
    EXPECT_NE (divisionLook, &transparent);
    EXPECT_EQ (&divisions.getLookAndFeel(), divisionLook);

    // The panels take their colours from the editor's look-and-feel.
    EXPECT_EQ (mainPanel().findColour (MovraColourIds::panelBackgroundColourId, true), juce::Colour (0xff151515));
    EXPECT_EQ (mainPanel().getModulationsLabel().findColour (juce::Label::textColourId), juce::Colour (0xff888888));

    editor->setHiResUI (true);
    EXPECT_TRUE (own.isHiResUI());
    editor->setHiResUI (false);
    EXPECT_FALSE (own.isHiResUI());
}

// The base editor deletes the widgets after the product editor's members: the look-and-feels
// that the widgets' icon buttons use must hold no reference by then.
TEST_F (MovraPanelsFixture, ClosingLeavesNoComponentOnTheEditorsLookAndFeels)
{
    auto& own = editor->getMovraLookAndFeel();
    auto& transparent = editor->getTransparentButtonLookAndFeel();

    // The link button, two filter types and four waveforms.
    EXPECT_EQ (movra_test::countWeakReferences (transparent), 7);
    EXPECT_TRUE (movra_test::wouldAssertOnDeletion (own));

    editor->detachLookAndFeels();
    EXPECT_FALSE (movra_test::wouldAssertOnDeletion (transparent));
    EXPECT_FALSE (movra_test::wouldAssertOnDeletion (own));
}

TEST (MovraEditorLookAndFeel, TwoEditorsClosedInEitherOrderRestoreTheDefault)
{
    vantel::test::FixedDisplay display { { 0, 0, 1920, 1050 } };
    auto processor = movra_test::createProcessor();
    auto* original = &juce::LookAndFeel::getDefaultLookAndFeel();

    for (const bool firstClosesFirst : { true, false })
    {
        std::unique_ptr<juce::AudioProcessorEditor> first (processor->createEditor());
        auto* shared = &juce::LookAndFeel::getDefaultLookAndFeel();
        ASSERT_NE (dynamic_cast<MovraLookAndFeel*> (shared), nullptr);

        std::unique_ptr<juce::AudioProcessorEditor> second (processor->createEditor());
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), shared);
        EXPECT_EQ (SharedMovraLookAndFeel::getUseCount(), 2);

        (firstClosesFirst ? first : second).reset();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), shared);

        (firstClosesFirst ? second : first).reset();
        EXPECT_EQ (SharedMovraLookAndFeel::getUseCount(), 0);
        EXPECT_EQ (vantel::SharedDefaultLookAndFeel::getUseCount(), 0);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), original);
    }
}
