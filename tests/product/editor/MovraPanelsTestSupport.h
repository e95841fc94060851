#pragma once

#include "framework/core/ParamSource.h"
#include "framework/gui/support/GuiTestSupport.h"
#include "support/X11ErrorHandler.h"
#include "support/DisplayLock.h"
#include "product/editor/MovraEditor.h"
#include "product/engine/MovraProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace movra_test
{

/** A processor with its editor open at the default size and refreshed once; tick() runs one
    round of every 40 ms refresh (the editor's widget refresh and the panels' own timers). */
struct MovraPanelsFixture : public ::testing::Test
{
    MovraPanelsFixture()
    {
        editor.reset (dynamic_cast<MovraEditor*> (processor->createEditor()));
        tick();
    }

    ~MovraPanelsFixture() override
    {
        editor.reset();
    }

    MovraMainComponent& mainPanel()                 { return editor->getMainComponent(); }
    FilterComp& filterPanel()                       { return mainPanel().getFilterPanel(); }
    ModDepthComp& modDepthPanel()                   { return mainPanel().getModDepthPanel(); }
    MovraLfoControlsComponent& lfoPanel()           { return mainPanel().getLfoPanel(); }
    vantel::Param& param (const char* id)           { return *processor->getParamById (id); }

    /** A change as host automation makes it (any thread). */
    void set (const char* id, double value)         { param (id).setValue (value, vantel::paramSourceHost, nullptr); }

    void tick()
    {
        editor->refreshWidgets();
        mainPanel().timerCallback();
        filterPanel().timerCallback();
        lfoPanel().timerCallback();
    }

    vantel::test::FixedDisplay display { { 0, 0, 1920, 1050 } };
    std::unique_ptr<MovraProcessor> processor = createProcessor();
    std::unique_ptr<MovraEditor> editor;
};

/** The same editor on the desktop, driven through its window's own mouse input: every event
    goes through JUCE's mouse dispatch (hit testing, click counting, double-clicks) as a user's
    would. Event times are made up, so that a double-click is one whatever the machine's load. */
struct MovraDesktopFixture : public MovraPanelsFixture
{
    MovraDesktopFixture()
    {
        movra_test::installQuietX11ErrorHandler();
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    ~MovraDesktopFixture() override
    {
        editor->removeFromDesktop();   // before the display is let go
    }

    movra_test::ScopedDisplayLock displayLock;

    /** One mouse event at a point of the editor, with the left button down or up. */
    void mouse (juce::Point<float> editorPosition, bool buttonDown)
    {
        auto* peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);
        time += 30;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, editorPosition,
                                buttonDown ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, 0.0f, time);
    }

    /** Clicks once (or twice in quick succession) at a point of the component. */
    void click (juce::Component& c, juce::Point<int> local, int clicks = 1)
    {
        const auto position = editor->getLocalPoint (&c, local).toFloat();
        time += 1000;   // never part of an earlier click
        mouse (position, false);

        for (int i = 0; i < clicks; ++i)
        {
            mouse (position, true);
            mouse (position, false);
        }
    }

    void click (juce::Component& c, int clicks = 1)     { click (c, c.getLocalBounds().getCentre(), clicks); }

    juce::int64 time = juce::Time::currentTimeMillis();
};

} // namespace movra_test
