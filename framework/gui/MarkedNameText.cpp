#include "framework/gui/MarkedNameText.h"

namespace vantel
{

namespace
{
    const juce::Identifier showsMarkedName ("showsMarkedName");
}

juce::String MarkedNameText::getMark()
{
    return " *";
}

juce::String MarkedNameText::withMark (const juce::String& name, bool marked)
{
    return marked ? name + getMark() : name;
}

void MarkedNameText::setShownBy (juce::Button& button)
{
    button.getProperties().set (showsMarkedName, true);
}

bool MarkedNameText::isShownBy (const juce::Button& button)
{
    return (bool) button.getProperties()[showsMarkedName];
}

juce::GlyphArrangement MarkedNameText::arrange (const juce::String& text, const juce::Font& font,
                                                juce::Rectangle<float> area, juce::Justification justification)
{
    const auto mark = getMark();
    const bool marked = text.endsWith (mark);
    const auto name = marked ? text.dropLastCharacters (mark.length()) : text;
    const auto markWidth = marked ? font.getStringWidthFloat (mark) : 0.0f;
    const auto baseline = area.getY() + font.getAscent();

    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText (font, name, area.getX(), baseline, juce::jmax (0.0f, area.getWidth() - markWidth), true);

    if (marked)
    {
        const auto nameRight = glyphs.getNumGlyphs() > 0 ? glyphs.getBoundingBox (0, -1, true).getRight() : area.getX();
        glyphs.addLineOfText (font, mark, nameRight, baseline);
    }

    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          justification);
    return glyphs;
}

void MarkedNameText::draw (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                           juce::Rectangle<float> area, juce::Justification justification)
{
    g.setFont (font);
    arrange (text, font, area, justification).draw (g);
}

} // namespace vantel
