#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/editor/PluginEditor.h"

/** Helpers that more than one source of VantelLookAndFeel uses (VantelLookAndFeel*.cpp); no
    other code includes this header.
*/
namespace vantel::VantelLookAndFeelHelpers
{
    inline const PluginEditor* findEditor (const juce::Component& component)
    {
        return component.findParentComponentOfClass<PluginEditor>();
    }

    inline int textButtonWidthFor (juce::LookAndFeel& lf, juce::Button& button, int height)
    {
        if (auto* textButton = dynamic_cast<juce::TextButton*> (&button))
            return lf.getTextButtonWidthToFitText (*textButton, height);

        return button.getWidth();
    }

    inline void applyPlainFont (juce::Label& label, float height)
    {
        label.setFont (juce::Font (height));
    }

    inline void applyPlainFont (juce::TextEditor& editor, float height)
    {
        editor.applyFontToAllText (juce::Font (height));
    }
}
