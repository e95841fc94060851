#pragma once

#include "framework/gui/VantelFunction.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>

namespace vantel
{

/** An editor of a VantelFunction: add, select, drag and delete points, bend segments, and a
    bubble with the values of the point under the mouse.

    A click on empty space adds a point there; a click on a point selects it (Shift adds to or
    removes from the selection); dragging moves the selected points; dragging the middle of a
    segment bends it; a double click deletes a point; a right click opens a menu. Points are
    followed by their ids, so selection and hover survive edits and undo that replace the points.
*/
class FunctionComponent : public juce::Component,
                          public juce::SettableTooltipClient,
                          public VantelFunction::Listener,
                          private juce::AsyncUpdater
{
public:
    /** Menu item IDs of the right-click menu. */
    enum MenuIds
    {
        createPointId      = 1,
        deleteSelectedId   = 2,
        selectAllId        = 3,
        unselectAllId      = 4,
        clearId            = 5
    };

    /** The function is not owned and must outlive the editor; the undo manager may be null. */
    FunctionComponent (VantelFunction& function, juce::UndoManager* undoManager = nullptr);
    ~FunctionComponent() override;

    VantelFunction& getFunction() const noexcept        { return function; }

    /** Hidden ends are not drawn nor selectable, and their y follows the nearest inner point. */
    void setHideEnds (bool shouldHideEnds);
    bool getHideEnds() const noexcept                   { return hideEnds; }

    void setMargin (int newMargin);
    int getMargin() const noexcept                      { return margin; }

    void setCurveEditingEnabled (bool shouldBeEnabled);
    bool isCurveEditingEnabled() const noexcept         { return curveEditingEnabled; }

    /** The ranges and unit the value texts show. */
    void setXRange (float minimum, float maximum)       { xMin = minimum; xMax = maximum; }
    void setYRange (float minimum, float maximum)       { yMin = minimum; yMax = maximum; }
    void setYUnit (const juce::String& unit)            { yUnit = unit; }

    virtual juce::String getTextForX (float x);
    virtual juce::String getTextForY (float y);

    //==============================================================================
    /** A position of this component as normalised (x, y), y upwards, clamped to 0..1. */
    juce::Point<float> toNormalised (juce::Point<float> position) const;
    juce::Point<float> toComponent (juce::Point<float> normalised) const;

    /** The index of the point at a position of this component, or -1. */
    int getPointAt (juce::Point<float> position) const;

    /** The index of the left point of the segment whose middle is at a position, or -1. */
    int getSegmentAt (juce::Point<float> position) const;

    bool isSelected (int pointId) const                 { return selected.contains (pointId); }
    const juce::Array<int>& getSelectedIds() const noexcept { return selected; }
    int getHoveredPointId() const noexcept              { return hoveredPointId; }
    int getHoveredSegmentId() const noexcept            { return hoveredSegmentId; }

    /** The value bubble: hidden unless a point is under the mouse or dragged. */
    juce::BubbleComponent& getBubble() noexcept;
    juce::String getBubbleText() const;

    /** The right-click menu, and what its result does (clicked is normalised). */
    juce::PopupMenu createMenu (bool clickOnPoint) const;
    void menuItemChosen (int result, juce::Point<float> clicked);

    //==============================================================================
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    juce::MouseCursor getMouseCursor() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;
    void lookAndFeelChanged() override;
    void enablementChanged() override;

    void functionChanged (VantelFunction*) override;

    //==============================================================================
    /** Layout and drawing that FunctionComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void drawFunctionBackground (juce::Graphics&, FunctionComponent& editor) = 0;
        /** position is the point's normalised (x, y), y pointing upwards. */
        virtual void drawFunctionPoint (juce::Graphics&, FunctionComponent& editor, juce::Point<float> position,
                                        bool isSelected, bool isUnderMouse) = 0;

        /** curve is in the editor's coordinates; handles are the segments' middle points. */
        virtual void drawFunctionCurve (juce::Graphics&, FunctionComponent& editor, const juce::Path& curve,
                                        const juce::Array<juce::Point<float>>& handles) = 0;
        virtual int getFunctionPointSize (FunctionComponent& editor) = 0;
    };

private:
    class ValueBubble;

    void handleAsyncUpdate() override;
    void dropStaleState();
    void updateHover (juce::Point<float> position);
    void updateBubble();
    void followEnds();
    int getPointSize() const;
    bool isSelectable (int index, int numPoints) const noexcept;

    VantelFunction& function;
    juce::UndoManager* undoManager;
    bool hideEnds = false;
    juce::Array<int> selected;
    int hoveredPointId = 0, hoveredSegmentId = 0;
    float xMin = 0.0f, xMax = 1.0f, yMin = 0.0f, yMax = 1.0f;
    juce::String yUnit;
    std::unique_ptr<ValueBubble> bubble;
    juce::WeakReference<juce::LookAndFeel> lookAndFeel;
    bool mouseDownOnPoint = false;
    std::map<int, juce::Point<float>> positionsAtMouseDown;
    int bendingSegmentId = 0;
    float curveAtMouseDown = 0.0f;
    int margin = 8;
    bool curveEditingEnabled = true;
    juce::Point<float> lastMousePosition;
    bool mouseInside = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FunctionComponent)
};

} // namespace vantel
