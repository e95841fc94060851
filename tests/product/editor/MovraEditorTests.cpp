#include "framework/gui/support/GuiTestSupport.h"
#include "product/editor/MovraEditor.h"
#include "product/engine/MovraProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    struct MovraEditorFixture : public ::testing::Test
    {
        std::unique_ptr<MovraEditor> openEditor()
        {
            auto* editor = dynamic_cast<MovraEditor*> (processor->createEditor());
            EXPECT_NE (editor, nullptr);
            return std::unique_ptr<MovraEditor> (editor);
        }

        vantel::test::FixedDisplay display { { 0, 0, 1920, 1050 } };
        std::unique_ptr<MovraProcessor> processor = movra_test::createProcessor();
    };
}

TEST_F (MovraEditorFixture, OpensAtTheDefaultSizeWithTheProductLimits)
{
    EXPECT_TRUE (processor->hasEditor());
    auto editor = openEditor();

    EXPECT_EQ (editor->getWidth(), 750);
    EXPECT_EQ (editor->getHeight(), 316);

    auto& c = editor->getOwnConstrainer();
    EXPECT_EQ (c.getMinimumWidth(), 300);
    EXPECT_EQ (c.getMinimumHeight(), 150);
    EXPECT_EQ (c.getMaximumWidth(), 1000);
    EXPECT_EQ (c.getMaximumHeight(), 500);
    EXPECT_DOUBLE_EQ (c.getFixedAspectRatio(), 2.37);
    EXPECT_TRUE (editor->getReleaseNotesUrl().endsWith ("/releaseNotes/movra"));
    EXPECT_TRUE (editor->getProductPageUrl().endsWith ("/product/movra"));
}

TEST_F (MovraEditorFixture, StoredSizeWinsOverThePreferredOne)
{
    processor->getPreferences()->setDefaultSize (600, 253);
    {
        auto editor = openEditor();
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (600, 253));
    }

    processor->setEditorSize (853, 360);
    auto editor = openEditor();
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (853, 360));
}

TEST (MovraEditorSize, InitialSizeChoice)
{
    struct Case { int stateW, stateH, prefW, prefH, w, h; };
    for (const auto& c : { Case { -1, -1, -1, -1, 750, 316 }, Case { -1, -1, 600, 253, 600, 253 },
                           Case { 900, 380, 600, 253, 900, 380 }, Case { 0, 380, -1, 0, 750, 380 } })
        EXPECT_EQ (MovraEditor::chooseInitialSize (c.stateW, c.stateH, c.prefW, c.prefH), juce::Point<int> (c.w, c.h))
            << c.stateW << " " << c.prefW;
}

TEST_F (MovraEditorFixture, HeaderAndFooterBandsRoundTiesToEven)
{
    auto editor = openEditor();

    struct Case { int w, h, header, footer; };
    for (const auto& c : { Case { 750, 316, 44, 28 },     // 44.24 and 28.44
                           Case { 356, 150, 21, 14 },     // 13.5 rounds to 14
                           Case { 593, 250, 35, 22 },     // 22.5 rounds to 22
                           Case { 1000, 422, 59, 38 } })
    {
        editor->setBounds (0, 0, c.w, c.h);
        EXPECT_EQ (editor->getHeaderArea(), juce::Rectangle<int> (0, 0, c.w, c.header)) << c.h;
        EXPECT_EQ (editor->getFooterArea(), juce::Rectangle<int> (0, c.h - c.footer, c.w, c.footer)) << c.h;
        EXPECT_EQ (editor->getMainArea(), juce::Rectangle<int> (0, c.header, c.w, c.h - c.header - c.footer)) << c.h;
    }
}
