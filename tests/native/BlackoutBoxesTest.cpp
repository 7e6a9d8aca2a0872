#include <gtest/gtest.h>

#include <vector>

#include "core/BlackoutBoxes.h"

namespace vps {
namespace {

constexpr Size kScreen{640, 480};

void drag(BlackoutBoxes& b, SelectionPoint from, SelectionPoint to) {
    b.mouseDown(true, from, kScreen);
    b.mouseMove(to, kScreen);
    b.mouseUp(true);
}

void press(BlackoutBoxes& b, SelectionKey key, KeyModifiers modifiers, int times,
           SelectionPoint pointer = {}) {
    for (int i = 0; i < times; ++i) b.keyDown(key, modifiers, pointer, kScreen);
}

using Boxes = std::vector<AreaRect>;

TEST(BlackoutBoxes, DragsMakeBoxesInOrderAndClicksMakeNone) {
    BlackoutBoxes b;
    drag(b, {300, 200}, {100, 50});  // up and left: kept in order
    EXPECT_EQ(b.boxes(), (Boxes{{100, 50, 300, 200}}));
    drag(b, {400, 400}, {402, 403});  // a click: no box, the earlier one stays
    EXPECT_EQ(b.boxes(), (Boxes{{100, 50, 300, 200}}));
    drag(b, {10, 10}, {700, 900});  // carried off the picture: ends on its border
    EXPECT_EQ(b.boxes(), (Boxes{{100, 50, 300, 200}, {10, 10, 639, 479}}));
}

TEST(BlackoutBoxes, TheBoxBeingDraggedShowsButTheRightButtonDrawsNothing) {
    BlackoutBoxes b;
    EXPECT_FALSE(b.mouseDown(false, {5, 5}, kScreen).redraw);
    EXPECT_FALSE(b.mouseMove({50, 50}, kScreen).redraw);
    EXPECT_TRUE(b.boxes().empty());
    b.mouseDown(true, {20, 30}, kScreen);
    EXPECT_TRUE(b.mouseMove({60, 70}, kScreen).redraw);
    EXPECT_TRUE(b.dragging());
    EXPECT_EQ(b.boxes(), (Boxes{{20, 30, 60, 70}}));
    EXPECT_FALSE(b.undo()) << "nothing is taken back in the middle of a drag";
}

// The right or middle button pressed and let go in the middle of a drag used to end it where
// the pointer happened to be.
TEST(BlackoutBoxes, OnlyTheLeftButtonsReleaseEndsTheDrag) {
    BlackoutBoxes b;
    b.mouseDown(true, {20, 30}, kScreen);
    b.mouseMove({60, 70}, kScreen);
    b.mouseDown(false, {60, 70}, kScreen);
    EXPECT_FALSE(b.mouseUp(false).redraw);
    EXPECT_TRUE(b.dragging());
    b.mouseMove({90, 100}, kScreen);
    b.mouseUp(true);
    EXPECT_FALSE(b.dragging());
    EXPECT_EQ(b.boxes(), (Boxes{{20, 30, 90, 100}}));
    EXPECT_EQ(b.live(), (AreaRect{20, 30, 90, 100}));
}

// A drag whose mouse was taken away (the user switched to another window) would otherwise stay
// half alive and end wherever the next click happened.
TEST(BlackoutBoxes, ALostMouseDropsTheBoxBeingDraggedAndKeepsTheOthers) {
    BlackoutBoxes b;
    drag(b, {0, 0}, {50, 50});
    b.mouseDown(true, {100, 100}, kScreen);
    b.mouseMove({200, 150}, kScreen);
    EXPECT_TRUE(b.dragLost().redraw);
    EXPECT_FALSE(b.dragging());
    EXPECT_EQ(b.boxes(), (Boxes{{0, 0, 50, 50}}));
    // A release or a move arriving afterwards belongs to no drag.
    b.mouseMove({300, 300}, kScreen);
    b.mouseUp(true);
    EXPECT_EQ(b.boxes(), (Boxes{{0, 0, 50, 50}}));
    EXPECT_FALSE(b.dragLost().redraw) << "nothing to drop without a drag";
    EXPECT_TRUE(b.undo()) << "the box finished before the drag is still there to take back";
}

TEST(BlackoutBoxes, KeysStartABoxAtThePointerAndAdjustTheLiveOne) {
    BlackoutBoxes b;
    EXPECT_TRUE(b.keyDown(SelectionKey::Right, {.ctrl = true}, {100, 100}, kScreen).redraw);
    press(b, SelectionKey::Right, {.ctrl = true}, 39);
    press(b, SelectionKey::Down, {.ctrl = true}, 20);
    EXPECT_EQ(b.live(), (AreaRect{100, 100, 140, 120}));
    press(b, SelectionKey::Left, {}, 10);            // alone: the whole box moves
    press(b, SelectionKey::Up, {.shift = true}, 5);  // Shift: its top-left corner
    EXPECT_EQ(b.boxes(), (Boxes{{90, 95, 130, 120}}));

    // A dragged box becomes the live one; the keyboard's box is finished and stays.
    drag(b, {300, 300}, {350, 320});
    press(b, SelectionKey::Right, {.ctrl = true}, 3);
    EXPECT_EQ(b.boxes(), (Boxes{{90, 95, 130, 120}, {300, 300, 353, 320}}));

    // Space finishes it; the next key starts a new one where the pointer is, on the picture.
    EXPECT_TRUE(b.finishBox());
    EXPECT_FALSE(b.finishBox());
    EXPECT_FALSE(b.live());
    b.keyDown(SelectionKey::Right, {.ctrl = true}, {900, -4}, kScreen);
    EXPECT_EQ(b.live(), (AreaRect{639, 0, 639, 0}));
    EXPECT_FALSE(b.keyDown(SelectionKey::Other, {}, {}, kScreen).redraw);
}

TEST(BlackoutBoxes, UndoTakesBackTheLastBoxOneAtATime) {
    BlackoutBoxes b;
    drag(b, {0, 0}, {50, 50});
    b.finishBox();
    drag(b, {100, 100}, {150, 150});
    press(b, SelectionKey::Right, {.ctrl = true}, 1);
    EXPECT_TRUE(b.undo());  // the live box first
    EXPECT_EQ(b.boxes(), (Boxes{{0, 0, 50, 50}}));
    EXPECT_TRUE(b.undo());
    EXPECT_TRUE(b.boxes().empty());
    EXPECT_FALSE(b.undo());
    // After an undo the arrow keys start afresh rather than bring the old box back.
    b.keyDown(SelectionKey::Down, {.ctrl = true}, {7, 8}, kScreen);
    EXPECT_EQ(b.boxes(), (Boxes{{7, 8, 7, 9}}));
    b.reset();
    EXPECT_TRUE(b.boxes().empty());
}

TEST(BlackoutBoxes, AnyBoxTouchesCountsEveryOverlappingPixel) {
    const Boxes boxes{{100, 100, 199, 149}};
    struct Case {
        const char* what;
        AreaRect area;
        bool touches;
    } cases[] = {
        {"the whole screen", {0, 0, 639, 479}, true},
        {"shares only the box's last column", {199, 0, 300, 479}, true},
        {"shares only its first row", {0, 0, 639, 100}, true},
        {"ends just left of it", {0, 0, 99, 479}, false},
        {"starts just below it", {0, 150, 639, 479}, false},
        {"lies inside it", {120, 120, 130, 130}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(anyBoxTouches(boxes, c.area), c.touches);
    }
    EXPECT_FALSE(anyBoxTouches({}, {0, 0, 639, 479}));
}

}  // namespace
}  // namespace vps
