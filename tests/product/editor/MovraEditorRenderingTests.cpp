#include "MovraPanelsTestSupport.h"


using movra_test::MovraPanelsFixture;

namespace
{
    juce::Image renderPart (juce::Component& editor, juce::Component& part)
    {
        const auto image = editor.createComponentSnapshot (editor.getLocalArea (&part, part.getLocalBounds()), true, 1.0f);
        return image.convertedToFormat (juce::Image::ARGB);
    }
}

// The whole editor drawn in memory: every label's text and every control leave pixels off the
// panel background (the framework's "Verdana" falls back to a face that exists here).
TEST_F (MovraPanelsFixture, EditorDrawsItsControlsAndTexts)
{
    const auto background = juce::Colour (0xff151515);
    auto& m = mainPanel();

    for (auto* label : { &m.getModulationsLabel(), &filterPanel().getFreqLabel(), &lfoPanel().getRateLabel() })
    {
        ASSERT_TRUE (label->isVisible());
        EXPECT_GT (juce::Font (label->getFont()).getStringWidthFloat (label->getText()), 0.0f) << label->getText();
    }

    // The modulations label sits on plain background between its two lines, which are drawn in
    // a grey just lighter than the panel.
    const auto text = renderPart (*editor, m.getModulationsLabel());
    EXPECT_GT (vantel::test::countPixelsDifferentFrom (text, background), 40);

    const auto label = editor->getLocalArea (&m, m.getModulationsLabel().getBounds());
    const auto lines = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

    for (const auto x : { label.getX() - 10, label.getRight() + 10 })
        EXPECT_EQ (lines.getPixelAt (x, label.getCentreY()), juce::Colour (0xff202020)) << x;

    for (juce::Component* control : { (juce::Component*) m.getDriveKnob(), (juce::Component*) m.getDryFader(),
                                      (juce::Component*) m.getDryToggle(), (juce::Component*) m.getLinkToggle(),
                                      (juce::Component*) lfoPanel().getWaveformTabs(),
                                      (juce::Component*) filterPanel().getTypeTabs(),
                                      (juce::Component*) modDepthPanel().getFader (4) })
    {
        const auto image = renderPart (*editor, *control);
        EXPECT_GT (vantel::test::countPixelsDifferentFrom (image, background), image.getWidth() + image.getHeight())
            << control->getName() << " " << control->getBounds().toString();
    }

    // The panels themselves are opaque in the panel colour.
    const auto whole = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    EXPECT_EQ (whole.getPixelAt (m.getX() + 2, m.getY() + 2), background);
    EXPECT_EQ (whole.getPixelAt (m.getX() + m.getLfoPanel().getX() + 1, m.getY() + m.getLfoPanel().getBottom() - 1), background);
}
