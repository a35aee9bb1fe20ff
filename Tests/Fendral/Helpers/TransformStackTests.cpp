/*
 * Records changes on the shared transform stack and steps through them with the undo manager of a
 * host that notes each scale it is told to show. A record carries the values before and after a
 * change; the stack keeps the records in a list, with top marking how many of them are in effect.
 */
#include "Fendral/CropViewController/CropScreen.h"

namespace fendral::test {
namespace {

/// A state is told by its scale.
struct ScaleHost : RecordingHost {
    void transformState(const std::any& state) override {
        scales.push_back(std::any_cast<Transformation>(state).scale);
    }

    std::vector<CGFloat> scales;
};

struct UndoStack : testing::Test {
    UndoStack() { stack.sharedTransformDelegate = host; }
    // The stack is shared by the process, so it is dropped here to keep records from reaching the
    // next test.
    ~UndoStack() override { TransformStack::setShared(nullptr); }

    static TransformRecord::Values values(CGFloat scale) {
        return {{kCurrentTransformState, Transformation{.scale = scale}}};
    }

    static std::shared_ptr<TransformRecord> add(const std::string& name, CGFloat previous, CGFloat current) {
        auto record = std::make_shared<TransformRecord>(name, values(previous), values(current));
        record->addAdjustmentToStack();
        return record;
    }

    std::string names() const {
        std::string names;
        for (const auto& record : stack.transformAdjustmentsStack)
            names += record->actionName;
        return names;
    }

    TransformStack& stack = TransformStack::shared();
    std::shared_ptr<ScaleHost> host = std::make_shared<ScaleHost>();
};

TEST_F(UndoStack, RecordsReplayThroughTheHostsUndoManager) {
    add("A", 1, 2);
    add("B", 2, 3);
    add("C", 3, 4);
    EXPECT_EQ(host->undoManager().undoActionName(), "C");

    host->undo();
    host->redo();
    EXPECT_EQ(names(), "ABC");
    EXPECT_EQ(stack.top, 3);

    host->undo();
    host->undo();
    EXPECT_EQ(host->undoManager().redoActionName(), "B");
    add("D", 2, 5);
    // After two undos top is 1, so D takes the place of B, while C stays in the list above top.
    // The scales below come from undoing C, redoing it, undoing it again and undoing B.
    EXPECT_EQ(names(), "ADC");
    EXPECT_EQ(stack.top, 2);
    EXPECT_EQ(host->scales, (std::vector<CGFloat>{3, 4, 3, 2}));
}

TEST_F(UndoStack, AnUndoAfterAResetKeepsTheTopInsideTheList) {
    add("A", 1, 2);
    stack.reset();
    // The undo manager still holds A although the list is empty, so this undo must not take top
    // below 0.
    host->undo();
    EXPECT_EQ(stack.top, 0);
    add("B", 1, 3);
    EXPECT_EQ(names(), "B");
    EXPECT_EQ(stack.top, 1);
}

TEST_F(UndoStack, WithoutATransformationOrADelegateAStepDoesNothing) {
    // The old values lack the state, and the new ones hold an int in its place.
    const auto broken = std::make_shared<TransformRecord>("X", TransformRecord::Values{},
                                                          TransformRecord::Values{{kCurrentTransformState, 7}});
    const auto sound = add("A", 1, 2);
    const auto expectNoEffect = [&](TransformRecord& record) {
        record.updateTransformState();
        record.addAdjustmentToStack(/*redo=*/true);
        record.removeAdjustmentFromStack();
        EXPECT_EQ(names(), "A");
        EXPECT_EQ(stack.top, 1);
        EXPECT_EQ(host->undoManager().undoActionName(), "A");
        EXPECT_TRUE(host->scales.empty());
    };
    expectNoEffect(*broken);
    stack.sharedTransformDelegate = nullptr;
    expectNoEffect(*sound);
}

} // namespace
} // namespace fendral::test
