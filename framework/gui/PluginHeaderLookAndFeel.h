#pragma once

#include "framework/gui/VantelFlatLookAndFeel.h"

namespace vantel
{

//==============================================================================
/** The look-and-feel of the header bar: dark popup menus whose text grows with the editor. */
class PluginHeaderLookAndFeel : public VantelFlatLookAndFeel
{
public:
    PluginHeaderLookAndFeel();
    ~PluginHeaderLookAndFeel() override = default;

    /** The popup-menu text is this fraction of referenceWidth (which the editor sets to its
        height), never below 11 px.
    */
    juce::Font getPopupMenuFont() override;

    const float popupMenuFontScale;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginHeaderLookAndFeel)
};

} // namespace vantel
