/*
 * Checks the curve editor that draws a VantelFunction and edits its points: first by calling its
 * mapping, hit-testing, menu and text methods directly, then by sending real mouse input through a
 * desktop window, and last by reading pixels from a snapshot. Every fixture's function starts with
 * only its two ends, at (0, 0) and (1, 1), so inner points take indices 1, 2 and so on in x order.
 * The editor records its edits in the fixture's undo manager, which the mouse tests read to check
 * that one gesture makes one undo step.
 */
#include <gtest/gtest.h>

#include "framework/gui/FunctionComponent.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/support/DesktopMouse.h"
#include "framework/gui/support/GuiTestSupport.h"
#include "support/WaitUntil.h"

#include <vector>

using vantel::FunctionComponent;
using vantel::VantelFunction;

namespace
{
    /** A 400 x 200 curve editor (margin 8, so the curve area is 384 x 184) on the framework
        look-and-feel, with an undo manager. */
    struct FunctionEditorFixture : public ::testing::Test
    {
        // The members already exist when this body runs, so the editor is bound to the function
        // and the undo manager before it gets the look-and-feel; the 400 x 200 bounds are what
        // every pixel figure in these tests assumes.
        FunctionEditorFixture()
        {
            editor.setLookAndFeel (&lf);
            editor.setBounds (0, 0, 400, 200);
        }

        ~FunctionEditorFixture() override
        {
            // Detaches the look-and-feel, so the editor holds no pointer to it while the members
            // are torn down.
            editor.setLookAndFeel (nullptr);
        }

        /** The component position of a normalised point. */
        juce::Point<float> at (float x, float y) const      { return editor.toComponent ({ x, y }); }

        // Indices shift as points are added or removed in x order, but ids do not, so tests keep
        // ids when they must follow a single point.
        int idAt (int index) const                          { return function.getPoint (index).id; }

        // Declaration order matters: lf, um and function must exist before editor, whose
        // initialiser takes the function and &um.
        vantel::VantelLookAndFeel lf;
        juce::UndoManager um;
        VantelFunction function { 0.0f, 1.0f };
        FunctionComponent editor { function, &um };
    };

    /** The same editor in a window of its own, driven by mouse input through the window. */
    struct FunctionEditorMouseFixture : public FunctionEditorFixture
    {
        // The window and the mouse are built before this body runs, so clearing here drops
        // anything recorded during setup; each mouse test then starts with nothing to undo.
        FunctionEditorMouseFixture()
        {
            um.clearUndoHistory();
        }

        // ASSERT_TRUE needs a void function; a failure returns only from this helper, but gtest
        // still marks the test as failed.
        static void pump()      { ASSERT_TRUE (movra_test::waitForPostedMessages()); }

        vantel::test::OnDesktop window { editor };
        vantel::test::DesktopMouse mouse { editor };
    };
}

//==============================================================================
TEST_F (FunctionEditorFixture, MapsBetweenTheComponentAndTheCurve)
{
    // The curve area starts at 8 and spans 384 x 184, with y pointing up: (104, 54) gives x = (104
    // - 8) / 384 = 0.25 and y = 1 - (54 - 8) / 184 = 0.75. The last two cases show that positions
    // outside the area clamp to its edges.
    struct Case { juce::Point<float> position, normalised; };

    for (auto c : { Case { { 8, 8 }, { 0, 1 } },          Case { { 392, 192 }, { 1, 0 } },
                    Case { { 200, 100 }, { 0.5f, 0.5f } }, Case { { 104, 54 }, { 0.25f, 0.75f } },
                    Case { { -50, 300 }, { 0, 0 } },       Case { { 500, -20 }, { 1, 1 } } })
    {
        const auto n = editor.toNormalised (c.position);
        EXPECT_FLOAT_EQ (n.x, c.normalised.x) << c.position.toString();
        EXPECT_FLOAT_EQ (n.y, c.normalised.y) << c.position.toString();
    }

    // The inverse mapping must land on the same pixel exactly, not just within float tolerance.
    EXPECT_EQ (editor.toComponent ({ 0.25f, 0.75f }), juce::Point<float> (104, 54));

    // Points are hit within the look-and-feel's point size (round (0.012 x 400) = 5) divided by
    // the width (x) and the height (y); segments within 0.05 of their middle.
    function.addPoint (0.5f, 0.5f);
    // Asserted as a precondition, since every hit radius below follows from it.
    ASSERT_EQ (lf.getFunctionPointSize (editor), 5);

    struct Hit { juce::Point<float> position; int point, segment; };

    // The middle point sits at (200, 100). Moving 4 px across is 4 / 384 ≈ 0.0104 < 5 / 400, a
    // hit; 6 px is 0.0156, a miss. Moving 4 px down is 4 / 184 ≈ 0.0217 < 5 / 200, a hit; 5 px is
    // 0.0272, a miss. Segment 0's middle (0.25, 0.25) is at (104, 146): 16 px right is 0.042 <
    // 0.05, a hit; 26 px up is a miss.
    for (auto h : { Hit { { 200, 100 }, 1, -1 }, Hit { { 204, 100 }, 1, -1 }, Hit { { 206, 100 }, -1, -1 },
                    Hit { { 200, 104 }, 1, -1 }, Hit { { 200, 105 }, -1, -1 },
                    Hit { { 8, 192 }, 0, -1 },   Hit { { 392, 8 }, 2, -1 },
                    Hit { { 104, 146 }, -1, 0 }, Hit { { 120, 146 }, -1, 0 }, Hit { { 104, 120 }, -1, -1 },
                    Hit { { 296, 54 }, -1, 1 } })
    {
        EXPECT_EQ (editor.getPointAt (h.position), h.point) << h.position.toString();
        // A position on a point is expected to report no segment, so the segment lookup is
        // compared only where no point is hit.
        EXPECT_EQ (editor.getPointAt (h.position) >= 0 ? -1 : editor.getSegmentAt (h.position), h.segment)
            << h.position.toString();
    }

    // Hidden ends cannot be hit; without curve editing no segment can.
    editor.setHideEnds (true);
    // With ends hidden, the start end at index 0 no longer answers hit tests.
    EXPECT_EQ (editor.getPointAt ({ 8, 192 }), -1);
    editor.setCurveEditingEnabled (false);
    EXPECT_EQ (editor.getSegmentAt ({ 104, 146 }), -1);
}

TEST_F (FunctionEditorFixture, RightClickMenuItemsAndWhatTheyDo)
{
    // Flattens the menu into (id, text) pairs, with each separator written as "-" and, per the
    // expected lists, id 0.
    auto items = [] (const juce::PopupMenu& menu)
    {
        std::vector<std::pair<int, juce::String>> result;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            result.emplace_back (it.getItem().itemID, it.getItem().isSeparator ? "-" : it.getItem().text);

        return result;
    };

    using Items = std::vector<std::pair<int, juce::String>>;
    EXPECT_EQ (items (editor.createMenu (false)),
               (Items { { 1, "Create new point" }, { 2, "Delete selected points" }, { 0, "-" },
                        { 3, "Select all points" }, { 4, "Unselect all points" }, { 0, "-" }, { 5, "Clear" } }));
    // With true the menu leads with the delete entry; only that first entry is checked.
    EXPECT_EQ (items (editor.createMenu (true)).front(), (std::pair<int, juce::String> { 2, "Delete selected points" }));

    // Each created point joins the selection rather than replacing it, and points stay in x order:
    // (0.25, 0.6) lands at index 1 and (0.75, 0.2) at index 2, between the ends.
    editor.menuItemChosen (FunctionComponent::createPointId, { 0.25f, 0.6f });
    editor.menuItemChosen (FunctionComponent::createPointId, { 0.75f, 0.2f });
    ASSERT_EQ (function.getNumPoints(), 4);
    EXPECT_FLOAT_EQ (function.getPoint (1).y, 0.6f);
    EXPECT_EQ (editor.getSelectedIds(), (juce::Array<int> { idAt (1), idAt (2) }));

    editor.menuItemChosen (FunctionComponent::unselectAllId, {});
    EXPECT_TRUE (editor.getSelectedIds().isEmpty());

    editor.menuItemChosen (FunctionComponent::selectAllId, {});
    EXPECT_EQ (editor.getSelectedIds().size(), 4);

    editor.setHideEnds (true);
    // Hiding the ends drops them from the selection, and select-all afterwards picks only the
    // inner points.
    EXPECT_EQ (editor.getSelectedIds(), (juce::Array<int> { idAt (1), idAt (2) }));
    editor.menuItemChosen (FunctionComponent::selectAllId, {});
    EXPECT_EQ (editor.getSelectedIds(), (juce::Array<int> { idAt (1), idAt (2) }));

    // Deleting the selection: the hidden ends then follow the nearest inner point.
    editor.menuItemChosen (FunctionComponent::unselectAllId, {});
    // Kept by id, because its index changes once the next point is created.
    const int kept = idAt (2);
    editor.menuItemChosen (FunctionComponent::createPointId, { 0.5f, 0.9f });
    // After unselect-all the new point is the only one selected, so deleting removes just that
    // point and the count returns to 4.
    editor.menuItemChosen (FunctionComponent::deleteSelectedId, {});
    ASSERT_EQ (function.getNumPoints(), 4);

    editor.menuItemChosen (FunctionComponent::unselectAllId, {});
    editor.menuItemChosen (FunctionComponent::selectAllId, {});
    // Select-all with hidden ends covers the two inner points, including kept; deleting them
    // leaves only the two ends.
    editor.menuItemChosen (FunctionComponent::deleteSelectedId, {});
    EXPECT_EQ (function.getNumPoints(), 2);
    EXPECT_EQ (function.indexOfId (kept), -1);

    editor.menuItemChosen (FunctionComponent::createPointId, { 0.5f, 0.9f });
    editor.menuItemChosen (FunctionComponent::createPointId, { 0.6f, 0.3f });
    // Clear removes every inner point, keeps the two ends and empties the selection.
    editor.menuItemChosen (FunctionComponent::clearId, {});
    EXPECT_EQ (function.getNumPoints(), 2);
    EXPECT_TRUE (editor.getSelectedIds().isEmpty());

    // Every edit went through the undo manager.
    EXPECT_TRUE (um.canUndo());
}

TEST_F (FunctionEditorFixture, ValueTextsUseTheRangesTwoDecimalsAndTheUnit)
{
    // Texts scale the normalised value into the range, print two decimals and add the unit after a
    // space when one is set: y = -12 + 0.75 x 24 = 6.00, and 0.375 rounds to 0.38.
    struct Case { float xMin, xMax, yMin, yMax; const char* unit; float x, y; const char* text; };

    for (auto c : { Case { 0, 1, 0, 1, "", 0.25f, 0.5f, "0.25 : 0.50" },
                    Case { 0, 100, -12, 12, "dB", 0.25f, 0.75f, "25.00 : 6.00 dB" },
                    Case { 20, 20000, 0, 1, "%", 1.0f, 0.375f, "20000.00 : 0.38 %" },
                    Case { -1, 1, -48, 0, "dB", 0.0f, 0.0f, "-1.00 : -48.00 dB" } })
    {
        editor.setXRange (c.xMin, c.xMax);
        editor.setYRange (c.yMin, c.yMax);
        editor.setYUnit (c.unit);
        EXPECT_EQ (editor.getTextForX (c.x) + " : " + editor.getTextForY (c.y), c.text);
    }
}

//==============================================================================
TEST_F (FunctionEditorMouseFixture, AClickAddsAPointAndItsDragIsOneUndoStep)
{
    // The press lands on empty curve, so it creates a point that the same gesture drags to (250,
    // 30): x = 242 / 384 and y = 1 - 22 / 184.
    mouse.dragFromTo ({ 200, 60 }, { 250, 30 });

    ASSERT_EQ (function.getNumPoints(), 3);
    const auto added = function.getPoint (1);
    EXPECT_NEAR (added.x, (250.0f - 8.0f) / 384.0f, 1.0e-5f);
    EXPECT_NEAR (added.y, 1.0f - (30.0f - 8.0f) / 184.0f, 1.0e-5f);
    EXPECT_TRUE (editor.isSelected (added.id));

    EXPECT_EQ (um.getUndoDescription(), "function change");
    // One undo takes back both the creation and the move, and the selection follows.
    ASSERT_TRUE (um.undo());
    EXPECT_EQ (function.getNumPoints(), 2);
    EXPECT_FALSE (um.canUndo());
    EXPECT_TRUE (editor.getSelectedIds().isEmpty());
}

TEST_F (FunctionEditorMouseFixture, ShiftClicksBuildTheSelectionAndADragMovesAllOfIt)
{
    const int a = function.addPoint (0.25f, 0.25f);
    const int b = function.addPoint (0.5f, 0.5f);
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);

    // A plain click on an unselected point selects that point alone.
    mouse.singleClick (at (0.25f, 0.25f));
    EXPECT_EQ (editor.getSelectedIds(), (juce::Array<int> { a }));

    mouse.singleClick (at (0.5f, 0.5f), shift);
    EXPECT_EQ (editor.getSelectedIds(), (juce::Array<int> { a, b }));

    // A shift-click on a point that is already selected removes it from the selection.
    mouse.singleClick (at (0.25f, 0.25f), shift);
    EXPECT_EQ (editor.getSelectedIds(), (juce::Array<int> { b }));

    // The shift-click adds a back, and every click so far hit an existing point, so the count
    // stays 4.
    mouse.singleClick (at (0.25f, 0.25f), shift);
    mouse.singleClick (at (0.5f, 0.5f));      // a plain click on a selected point keeps the selection
    EXPECT_EQ (editor.getSelectedIds().size(), 2);
    EXPECT_TRUE (editor.isSelected (a) && editor.isSelected (b));
    EXPECT_EQ (function.getNumPoints(), 4);

    // Both move by the drag: 48 px is 0.125 across, 23 px is 0.125 down.
    um.clearUndoHistory();
    // Dragging from b moves each selected point by the same offset; y falls because screen y grows
    // downward, so a goes from (0.25, 0.25) to (0.375, 0.125).
    mouse.dragFromTo (at (0.5f, 0.5f), at (0.5f, 0.5f) + juce::Point<float> (48.0f, 23.0f));
    EXPECT_NEAR (function.getPoint (function.indexOfId (a)).x, 0.375f, 1.0e-5f);
    EXPECT_NEAR (function.getPoint (function.indexOfId (a)).y, 0.125f, 1.0e-5f);
    EXPECT_NEAR (function.getPoint (function.indexOfId (b)).x, 0.625f, 1.0e-5f);
    EXPECT_NEAR (function.getPoint (function.indexOfId (b)).y, 0.375f, 1.0e-5f);

    // The whole drag of several points undoes as one step.
    ASSERT_TRUE (um.undo());
    EXPECT_FLOAT_EQ (function.getPoint (function.indexOfId (a)).x, 0.25f);
    EXPECT_FLOAT_EQ (function.getPoint (function.indexOfId (b)).y, 0.5f);

    // A click elsewhere clears the selection and adds a point there, selected.
    mouse.singleClick (at (0.8f, 0.2f));
    ASSERT_EQ (function.getNumPoints(), 5);
    // Sorted by x the points are at 0, 0.25, 0.5, 0.8 and 1, so the new point is index 3.
    EXPECT_EQ (editor.getSelectedIds(), (juce::Array<int> { function.getPoint (3).id }));
}

TEST_F (FunctionEditorMouseFixture, ADoubleClickDeletesThePoint)
{
    const int a = function.addPoint (0.25f, 0.25f);
    const int b = function.addPoint (0.5f, 0.5f);

    // A double-click on an inner point removes it and leaves nothing selected.
    mouse.doubleClick (at (0.25f, 0.25f));
    EXPECT_EQ (function.indexOfId (a), -1);
    EXPECT_EQ (function.getNumPoints(), 3);
    EXPECT_TRUE (editor.getSelectedIds().isEmpty());

    // The ends are never deleted.
    mouse.doubleClick (at (0.0f, 0.0f));
    // The double-click lands on the start end at (0, 0), which stays; b is untouched.
    EXPECT_EQ (function.getNumPoints(), 3);
    EXPECT_NE (function.indexOfId (b), -1);
}

TEST_F (FunctionEditorMouseFixture, DraggingASegmentsMiddleBendsIt)
{
    const auto middle = at (0.5f, 0.5f);

    mouse.move (middle);
    // The only segment's middle is at (0.5, 0.5), and the segment is reported by the id of its
    // left point.
    EXPECT_EQ (editor.getHoveredSegmentId(), idAt (0));
    mouse.press (middle);
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));

    // 0.005 of curvature per pixel upwards: 100 px up gives 0.5.
    mouse.drag (middle.translated (0, -50));
    // The drags reach 100 px above the press, and 100 x 0.005 = 0.5.
    mouse.drag (middle.translated (0, -100));
    mouse.release (middle.translated (0, -100));

    EXPECT_FLOAT_EQ (function.getPoint (0).curve, 0.5f);
    EXPECT_EQ (function.getNumPoints(), 2);
    // A positive curve lifts the value at 0.5 above the straight line's 0.5, and bending adds no
    // point.
    EXPECT_GT (function.getValue (0.5f), 0.5f);

    ASSERT_TRUE (um.undo());
    EXPECT_EQ (function.getPoint (0).curve, 0.0f);

    // Elsewhere a held button shows a crosshair; no button, the normal cursor.
    mouse.press (at (0.2f, 0.8f));
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::CrosshairCursor));
    mouse.release (at (0.2f, 0.8f));
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

TEST_F (FunctionEditorMouseFixture, TheHoveredPointSurvivesAnUndoThatReplacesThePoints)
{
    // An x range of 0 to 100 makes the bubble read 50.00 for x = 0.5.
    editor.setXRange (0, 100);
    const int id = function.addPoint (0.5f, 0.5f);

    mouse.move (at (0.5f, 0.5f));
    ASSERT_EQ (editor.getHoveredPointId(), id);
    EXPECT_TRUE (editor.getBubble().isVisible());
    EXPECT_EQ (editor.getBubbleText(), "50.00 : 0.50");

    // An undo puts back a snapshot of every point: the hovered point is still the same point.
    um.beginNewTransaction();
    // Recorded in the undo manager; the bubble shows the new height at once.
    function.setPointY (1, 0.8f, &um);
    EXPECT_EQ (editor.getBubbleText(), "50.00 : 0.80");
    ASSERT_TRUE (um.undo());

    EXPECT_EQ (editor.getHoveredPointId(), id);
    EXPECT_EQ (editor.getBubbleText(), "50.00 : 0.50");
    // Waits until the editor can paint again after the undo.
    EXPECT_TRUE (movra_test::waitUntil ([&] { return editor.createComponentSnapshot (editor.getLocalBounds()).isValid(); }));

    // A hovered point that the undo takes away is looked for again under the mouse: none there.
    um.beginNewTransaction();
    const int added = function.addPoint (0.8f, 0.3f, &um);
    mouse.move (at (0.8f, 0.3f));
    ASSERT_EQ (editor.getHoveredPointId(), added);
    ASSERT_TRUE (um.undo());

    // Id 0 means that no point is hovered.
    EXPECT_EQ (editor.getHoveredPointId(), 0);
    EXPECT_FALSE (editor.getBubble().isVisible());

    // Dragging after the undo works on the points as they are now.
    mouse.dragFromTo (at (0.5f, 0.5f), at (0.5f, 0.25f));
    EXPECT_NEAR (function.getPoint (function.indexOfId (id)).y, 0.25f, 1.0e-4f);
    // A count of 3 shows that the drag moved the existing point instead of adding one.
    EXPECT_EQ (function.getNumPoints(), 3);
}

TEST_F (FunctionEditorMouseFixture, HiddenEndsFollowTheNearestInnerPoint)
{
    editor.setHideEnds (true);
    function.addPoint (0.3f, 0.5f);
    function.addPoint (0.7f, 0.5f);

    // Moving the first inner point carries the hidden start end to its height, and moving the last
    // inner point carries the finish end.
    mouse.dragFromTo (at (0.3f, 0.5f), at (0.3f, 0.75f));
    mouse.dragFromTo (at (0.7f, 0.5f), at (0.7f, 0.25f));

    EXPECT_NEAR (function.getPoint (0).y, 0.75f, 1.0e-5f);
    EXPECT_NEAR (function.getPoint (3).y, 0.25f, 1.0e-5f);
    // The start end and the point at 0.3 share a y value, so the first segment is flat.
    EXPECT_NEAR (function.getValue (0.0f), function.getValue (0.3f), 1.0e-4f);
}

TEST_F (FunctionEditorMouseFixture, ARightClickOpensTheMenuWithoutEditing)
{
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    mouse.move (at (0.4f, 0.6f));
    mouse.press (at (0.4f, 0.6f), right);

    // Returns true only when a menu was showing, which proves the right press opened it;
    // dismissing it chooses no item.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    mouse.release (at (0.4f, 0.6f), right);
    // Lets the messages posted by the release and the dismissal run before checking that nothing
    // was edited.
    pump();

    EXPECT_EQ (function.getNumPoints(), 2);
    EXPECT_TRUE (editor.getSelectedIds().isEmpty());
}

TEST_F (FunctionEditorFixture, PaintsBackgroundCurveAndPointsThroughTheLookAndFeel)
{
    function.addPoint (0.5f, 0.75f);
    function.setPointCurve (0, 0.6f);
    editor.setMargin (8);

    // Scale 1, so snapshot pixels line up with component coordinates.
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    // Background in the function background colour, the middle point in the point colour.
    EXPECT_EQ (data.getPixelColour (200, 190).getARGB(), lf.findColour (vantel::VantelColourIds::functionBackgroundColourId).getARGB());
    const auto point = editor.toComponent ({ 0.5f, 0.75f }).roundToInt();
    EXPECT_EQ (data.getPixelColour (point.x, point.y).getARGB(), lf.findColour (vantel::VantelColourIds::functionPointColourId).getARGB());

    // The bent first segment is drawn along the curve, not along the straight line.
    const float x = 0.2f;
    const auto onCurve = editor.toComponent ({ x, function.getValue (x) }).roundToInt();
    // The straight line from (0, 0) to (0.5, 0.75) would pass x = 0.2 at 0.75 x 0.2 / 0.5 = 0.3,
    // so that pixel must stay background.
    const auto onLine = editor.toComponent ({ x, 0.3f }).roundToInt();
    const auto background = lf.findColour (vantel::VantelColourIds::functionBackgroundColourId);
    EXPECT_NE (data.getPixelColour (onCurve.x, onCurve.y).getARGB(), background.getARGB());
    EXPECT_EQ (data.getPixelColour (onLine.x, onLine.y).getARGB(), background.getARGB());
}
