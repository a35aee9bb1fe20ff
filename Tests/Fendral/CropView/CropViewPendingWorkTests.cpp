// The order in which unfinished work ends, and the functions that end it later. The crop view's own tests show the
// same through its reports.

#include "Fendral/CropView/CropViewPendingWork.h"

#include <gtest/gtest.h>

namespace fendral::test {
namespace {

using Log = std::vector<std::string>;

/// Pending work of a bare object, whose endings are noted. A drag that ends postpones its re-fit, as the crop view's
/// does.
struct Work {
    // Declared before pending, which is built from a reference to it. The callbacks below capture
    // this, so a Work has to stay where it was made.
    std::shared_ptr<Object> view = std::make_shared<Object>();
    Log log;
    std::function<void()> refitEnd;
    CropViewPendingWork pending{*view,
                                {.motion = [this] { log.emplace_back("motion"); },
                                 .handleDrag =
                                     [this] {
                                         log.emplace_back("drag");
                                         // This postpones new work from inside the ending of the
                                         // old, so the ending must also pick up what is added
                                         // while it runs.
                                         refitEnd = pending.postpone([this] { log.emplace_back("refit"); });
                                     },
                                 .sizeChange = [this] { log.emplace_back("size"); }}};

    std::function<void()> postponeNote(const std::string& note) {
        return pending.postpone([this, note] { log.push_back(note); });
    }
    Log take() { return std::exchange(log, {}); }
};

// Beginning the drag first ends the turn. Entering an operation then ends the drag together with
// the re-fit that the drag's end has just postponed. Nothing is left after that, so the two
// functions handed out on the way have nothing to end.
TEST(CropViewPendingWork, ADragBeginsAfterWhatWasPendingAndEndsBeforeTheRefitThatItsEndBegins) {
    Work work;
    const auto turnEnd = work.postponeNote("turn");
    work.pending.beginHandleDrag(1);
    EXPECT_EQ(work.take(), (Log{"motion", "turn"}));
    EXPECT_TRUE(work.pending.isDraggedBy(1));

    {
        const auto operation = work.pending.enter();
        EXPECT_EQ(work.take(), (Log{"motion", "drag", "refit"}));
    }
    EXPECT_FALSE(work.pending.willBringToRest());
    turnEnd();
    work.refitEnd();
    EXPECT_EQ(work.take(), Log{});
}

// Postponing again does not end the earlier work. Both wait, and the latest function ends them in
// the order in which they were added, once only.
TEST(CropViewPendingWork, OnlyTheLatestFunctionThatAPartHandedOutEndsIt) {
    Work work;
    const auto firstEnd = work.postponeNote("first");
    const auto secondEnd = work.postponeNote("second");
    firstEnd();
    EXPECT_EQ(work.take(), Log{});
    secondEnd();
    secondEnd();
    EXPECT_EQ(work.take(), (Log{"first", "second"}));

    EXPECT_TRUE(work.pending.enterSizeChange());
    const auto firstSizeEnd = work.pending.endOfSizeChange();
    // False, because a size change is already under way. The next function handed out takes over
    // its ending, and the first one no longer counts.
    EXPECT_FALSE(work.pending.enterSizeChange());
    const auto secondSizeEnd = work.pending.endOfSizeChange();
    // Drops what entering has logged, so that only the ending is compared below.
    work.take();
    firstSizeEnd();
    EXPECT_TRUE(work.pending.isChangingSize());
    secondSizeEnd();
    secondSizeEnd();
    EXPECT_EQ(work.take(), Log{"size"});
    EXPECT_FALSE(work.pending.isChangingSize());
}

TEST(CropViewPendingWork, AFunctionHandedOutKeepsTheViewWhileItRunsAndDoesNothingOnceItHasGone) {
    Work work;
    const std::weak_ptr<Object> view = work.view;
    const auto end = work.pending.postpone([&] {
        // Gives up the owning reference in the middle of the run. The running function holds
        // another until it returns, so the view expires only afterwards.
        work.view.reset();
        work.log.emplace_back(view.expired() ? "gone" : "kept");
    });
    end();
    EXPECT_EQ(work.take(), Log{"kept"});
    EXPECT_TRUE(view.expired());

    const auto tooLate = work.postponeNote("too late");
    tooLate();
    EXPECT_EQ(work.take(), Log{});
}

} // namespace
} // namespace fendral::test
