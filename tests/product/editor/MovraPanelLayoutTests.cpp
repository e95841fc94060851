#include "MovraPanelsTestSupport.h"

using juce::Rectangle;
using movra_test::MovraPanelsFixture;

namespace
{
    struct Placement
    {
        const char* name;
        juce::Component* component;
        Rectangle<int> expected;
    };

    void expectPlacements (std::initializer_list<Placement> placements)
    {
        for (const auto& p : placements)
        {
            ASSERT_NE (p.component, nullptr) << p.name;
            EXPECT_EQ (p.component->getBounds(), p.expected) << p.name;
        }
    }
}

// Every rectangle at the default editor size of 750 x 316, the main panel being 750 x 244.
TEST_F (MovraPanelsFixture, MainPanelLayoutAtTheDefaultSize)
{
    ASSERT_EQ (editor->getBounds(), Rectangle<int> (750, 316));
    auto& m = mainPanel();

    expectPlacements ({
        { "main panel",        &m,                          { 0, 44, 750, 244 } },
        { "drive knob",        m.getDriveKnob(),            { 16, 15, 100, 100 } },
        { "crush knob",        m.getCrushKnob(),            { 132, 15, 100, 100 } },
        { "downsample knob",   m.getDownsampKnob(),         { 248, 15, 100, 100 } },
        { "drive label",       &m.getDriveLabel(),          { 16, 90, 100, 25 } },
        { "crush label",       &m.getCrushLabel(),          { 132, 90, 100, 25 } },
        { "downsample label",  &m.getDownsampLabel(),       { 248, 90, 100, 25 } },
        { "filter panel",      &m.getFilterPanel(),         { 364, 15, 196, 100 } },
        { "dry fader",         m.getDryFader(),             { 577, 39, 75, 190 } },
        { "wet fader",         m.getWetFader(),             { 657, 39, 75, 190 } },   // 577 + round (80.25)
        { "dry toggle",        m.getDryToggle(),            { 589, 15, 61, 28 } },    // shortened by 28 / 2
        { "wet toggle",        m.getWetToggle(),            { 669, 15, 66, 28 } },    // shortened by 28 / 3
        { "left panel",        &m.getLeftPanel(),           { 577, 39, 19, 169 } },
        { "middle panel",      &m.getMiddlePanel(),         { 633, 39, 45, 169 } },
        { "right panel",       &m.getRightPanel(),          { 713, 39, 19, 169 } },
        { "link toggle",       m.getLinkToggle(),           { 646, 185, 16, 16 } },   // trunc (646.5)
        { "LFO panel",         &m.getLfoPanel(),            { 16, 156, 202, 73 } },
        { "mod depth panel",   &m.getModDepthPanel(),       { 237, 156, 323, 73 } },  // 0.316 x 750 is exactly 237
        { "modulations label", &m.getModulationsLabel(),    { 228, 131, 124, 20 } }
    });

    EXPECT_EQ (m.getModulationsLabel().getText(), "m o d u l a t i o n s");
}

TEST_F (MovraPanelsFixture, SubPanelLayoutsAtTheDefaultSize)
{
    auto& f = filterPanel();
    expectPlacements ({
        { "filter title",        f.getTitleToggle(),         { 9, 0, 70, 28 } },
        { "filter type tabs",    f.getTypeTabs(),            { 7, 42, 39, 44 } },
        { "low-pass cutoff",     f.getLowpassFreqKnob(),     { 52, 28, 68, 72 } },
        { "high-pass cutoff",    f.getHipassFreqKnob(),      { 52, 28, 68, 72 } },
        { "low-pass resonance",  f.getLowpassResKnob(),      { 126, 28, 68, 72 } },
        { "high-pass resonance", f.getHipassResKnob(),       { 126, 28, 68, 72 } },
        { "freq label",          &f.getFreqLabel(),          { 52, 80, 68, 20 } },
        { "res label",           &f.getResLabel(),           { 126, 80, 68, 20 } }
    });

    // Knob size 323 / 6 = 53.83, step 67.29: each knob the smallest whole rectangle around it.
    auto& d = modDepthPanel();
    expectPlacements ({
        { "drive depth",      d.getFader (0),   { 0, 9, 54, 55 } },
        { "crush depth",      d.getFader (1),   { 67, 9, 55, 55 } },
        { "downsample depth", d.getFader (2),   { 134, 9, 55, 55 } },
        { "freq depth",       d.getFader (3),   { 201, 9, 55, 55 } },
        { "res depth",        d.getFader (4),   { 269, 9, 54, 55 } },
        { "drive depth label", d.getLabel (0),  { 0, 51, 54, 13 } },
        { "res depth label",   d.getLabel (4),  { 269, 51, 54, 13 } }
    });

    // Sized partly from the editor (750 x 316): the sync tabs are 45 x 47.
    auto& l = lfoPanel();
    expectPlacements ({
        { "sync tabs",       l.getSyncTabs(),           { 0, 13, 45, 47 } },
        { "free rate knob",  l.getFreeRateFader(),      { 56, 0, 73, 73 } },
        { "division knob",   l.getSyncedPeriodFader(),  { 56, 0, 73, 73 } },
        { "division list",   &l.getDivisionList(),      { 74, 24, 37, 25 } },
        { "rate label",      &l.getRateLabel(),         { 56, 53, 73, 20 } },
        { "waveform tabs",   l.getWaveformTabs(),       { 144, 8, 58, 58 } }   // (73 - 58) / 2 = 7.5 rounds to 8
    });
}

TEST_F (MovraPanelsFixture, FilterTitleAndTabsAtHeight100)
{
    auto& f = filterPanel();
    f.setSize (200, 100);

    EXPECT_EQ (f.getTitleToggle()->getHeight(), 28);
    EXPECT_EQ (f.getTypeTabs()->getHeight(), 44);
}

TEST_F (MovraPanelsFixture, PanelsFollowTheEditorSize)
{
    editor->setSize (1000, 422);
    auto& m = mainPanel();

    // 422 less a 59 px header and a 38 px footer.
    EXPECT_EQ (m.getBounds(), Rectangle<int> (0, 59, 1000, 325));
    // K = trunc (133.25), T = trunc (87.75) - 66, m = 22.
    EXPECT_EQ (m.getDriveKnob()->getBounds(), Rectangle<int> (22, 21, 133, 133));
    EXPECT_EQ (m.getLfoPanel().getSyncTabs()->getBounds().getWidth(), 60);
}
