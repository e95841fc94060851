#pragma once

#include "framework/core/ParamSource.h"
#include "framework/gui/support/GuiTestSupport.h"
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

} // namespace movra_test
