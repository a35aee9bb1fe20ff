/*
 * Checks undo and redo with an edit that registers its own inverse. Undoing runs that inverse,
 * which is an edit again and so registers the step for redo, and a plain number shows which state
 * each step leaves.
 */
#include "Platform/Foundation/UndoManager.h"

#include <gtest/gtest.h>

namespace fendral {
namespace {

struct UndoManagerTest : testing::Test {
    void edit(int newValue, const std::string& name) {
        // Captures the old value, so this has to come before the assignment below.
        manager.registerUndo([this, name, oldValue = value] { edit(oldValue, name); });
        manager.setActionName(name);
        value = newValue;
    }

    UndoManager manager;
    int value = 0;
};

TEST_F(UndoManagerTest, StepsGoBackAndForthUnderTheirNames) {
    edit(1, "first");
    edit(2, "second");
    manager.undo();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(manager.undoActionName(), "first");
    EXPECT_EQ(manager.redoActionName(), "second");

    manager.undo();
    // One undo more than there were edits changes nothing.
    manager.undo();
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(manager.canUndo());

    for (const int expected : {1, 2, 2}) {
        manager.redo();
        EXPECT_EQ(value, expected);
    }
    EXPECT_EQ(manager.undoActionName(), "second");
    EXPECT_EQ(manager.redoActionName(), "");
}

TEST_F(UndoManagerTest, ANewEditDiscardsTheRedoSteps) {
    edit(1, "first");
    edit(2, "second");
    manager.undo();
    edit(3, "third");
    EXPECT_FALSE(manager.canRedo());
    manager.undo();
    // The third edit began at 1, so that is where undoing it leads, not to the discarded 2.
    EXPECT_EQ(value, 1);
}

TEST_F(UndoManagerTest, AStepCannotStartAnother) {
    edit(1, "first");
    // If the inner undo took effect, the first edit would be reverted too and the value would be
    // 0.
    manager.registerUndo([this] { manager.undo(); });
    manager.undo();
    EXPECT_EQ(value, 1);
}

} // namespace
} // namespace fendral
