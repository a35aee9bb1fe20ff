#include "Platform/Controllers/UIApplication.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/UIAccessibility.h"
#include "Support/TouchDriver.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace fendral::test {
namespace {

/// Every test starts on the same device, and leaves no work behind for the next.
class FreshPlatform : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        Clock::setManual(true);
        UIDevice::current() = {};
        UIApplication::shared().setInterfaceOrientation(UIInterfaceOrientation::portrait);
        UIAccessibility::setState({});
        Bundle::setPreferredLanguages({"en"});
    }

    void OnTestEnd(const testing::TestInfo&) override {
        Clock::setManual(true);
        settle();
    }
};

} // namespace
} // namespace fendral::test

int main(int argc, char** argv) {
    // A test that wants a real display names its platform on the command line, which takes precedence.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::UnitTest::GetInstance()->listeners().Append(new fendral::test::FreshPlatform);
    return RUN_ALL_TESTS();
}
