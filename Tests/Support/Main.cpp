#include "Platform/Controllers/UIApplication.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/UIAccessibility.h"
#include "Support/TouchDriver.h"

#include <QApplication>
#include <QTemporaryDir>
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
    // The tests keep their settings, data and caches to themselves and leave the user's as they were. A death test's
    // second run of this program, and any program that a test starts, share the folder of the first.
    std::optional<QTemporaryDir> home;
    if (qEnvironmentVariableIsEmpty("FENDRAL_TEST_HOME")) {
        home.emplace();
        qputenv("FENDRAL_TEST_HOME", home->path().toLocal8Bit());
    }
    const QByteArray homePath = qgetenv("FENDRAL_TEST_HOME");
    qputenv("XDG_CONFIG_HOME", homePath + "/config");
    qputenv("XDG_DATA_HOME", homePath + "/data");
    qputenv("XDG_CACHE_HOME", homePath + "/cache");

    // A test that wants a real display names its platform on the command line, which takes precedence.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::UnitTest::GetInstance()->listeners().Append(new fendral::test::FreshPlatform);
    return RUN_ALL_TESTS();
}
