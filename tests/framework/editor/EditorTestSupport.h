#pragma once

#include "framework/editor/PluginEditor.h"
#include "framework/gui/PluginWidget.h"
#include "framework/gui/support/GuiTestSupport.h"
#include "platform/foreground/ForegroundWindowOwner.h"
#include "support/TestProcessor.h"

namespace vantel::test
{

/** An editor with settable limits and ratio whose resize corner can be declared in use. */
class LimitedEditor : public PluginEditor
{
public:
    LimitedEditor (PluginProcessor& p, SizeLimits l, double ratio)
        : PluginEditor (p), limits (l), aspectRatio (ratio) {}

    ~LimitedEditor() override       { processor.editorBeingDeleted (this); }

    juce::String getReleaseNotesUrl() override  { return "http://127.0.0.1:9/releaseNotes/test"; }
    juce::String getProductPageUrl() override   { return "http://127.0.0.1:9/product/test"; }
    SizeLimits getSizeLimits() override         { return limits; }
    double getAspectRatio() override            { return aspectRatio; }

    bool cornerInUse = false;

protected:
    bool isResizeCornerInUse() const override   { return cornerInUse; }

private:
    SizeLimits limits;
    double aspectRatio;
};

/** A widget that shows its parameter's value as text and counts its refreshes. */
class ValueWidget : public PluginWidget
{
public:
    ValueWidget (PluginProcessor& p, const juce::String& paramID) : PluginWidget (p, paramID)
    {
        getParam()->addListener (this);
        needsRefresh = false;
    }

    ~ValueWidget() override     { getParam()->removeListener (this); }

    void updateFromParam() override
    {
        ++refreshCount;
        shownValue = getParam()->getValue();
    }

    /** An edit as the user makes it in this widget. */
    void edit (double value)    { setParamValueFromGesture (value, nullptr); }

    int refreshCount = 0;
    double shownValue = -1.0;
};

/** A foreground window owner that answers what the test says. */
class FakeForegroundOwner : public ForegroundWindowOwner
{
public:
    bool isForegroundWindowOwnedByThisProcess() override    { return ownedByThisProcess; }

    bool ownedByThisProcess = true;

private:
    ForegroundWindowOwner::ScopedOverride installed { *this };
};

} // namespace vantel::test
