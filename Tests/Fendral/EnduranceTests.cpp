/*
 * Puts the crop screen under load in two ways: photos from a single pixel up to 100 megapixels,
 * and hundreds of rounds of opening and closing. The first test follows a photo from the untouched
 * screen through ratio, quarter turn and free rotation to the cropped image. The second compares
 * the resident memory of the process before and after the rounds, so it relies on /proc and on
 * each screen being released once it is dismissed.
 */
#include "Fendral/Fendral.h"
#include "Fendral/Support/CropChecks.h"
#include "Support/Geometry.h"
#include "Support/Images.h"
#include "Support/TouchDriver.h"

#include <fstream>
#include <unistd.h>

namespace fendral::test {
namespace {

/// A small gradient, stretched: red and green still tell where a pixel lies.
UIImage largeGradient(int width, int height) {
    return toUIImage(toQImage(gradientImage(256, 256)).scaled(width, height));
}

TEST(Endurance, ImagesOfExtremeSizesOpenAndCrop) {
    // The first pair is spelled out because the element type is deduced from it; the bare braces
    // after it could not supply one.
    for (const auto& [width, height] : {std::pair{1, 1}, {40000, 400}, {12500, 8000}}) {
        SCOPED_TRACE(width);
        const UIImage photo = largeGradient(width, height);
        Config config;
        config.cropToolbarConfig.toolbarButtonOptions.insert(ToolbarButtonOptions::autoAdjust);
        const auto controller = cropViewController(photo, config);
        const auto window = std::make_shared<UIWindow>(CGSize{800, 600});
        window->setRootViewController(controller);
        settle();
        auto& cropView = *findView<CropView>(*window);
        EXPECT_TRUE(hasSamePixels(cropView.crop().croppedImage.value(), photo));
        EXPECT_TRUE(isNear(pixelAt(window->snapshot(), 400, 248), pixelAt(photo, width / 2, height / 2), 0.08));

        controller->didSelectRatio(nullptr, 1);
        controller->didSelectClockwiseRotate(nullptr);
        cropView.rotate(Angle::fromDegrees(7));
        settle();
        EXPECT_TRUE(isAtRestOnImage(cropView));
        EXPECT_TRUE(showsWhatItCrops(cropView));
        EXPECT_EQ(cropView.crop().croppedImage.value().size(), controller->getExpectedCropImageSize());
    }
}

long residentBytes() {
    long total = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    // The second number in statm counts resident pages, not bytes.
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(Endurance, OpeningAndClosingTheScreenDoesNotGrowMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer holds on to freed memory";
#endif
    const auto host = std::make_shared<UIViewController>();
    const auto window = std::make_shared<UIWindow>(CGSize{500, 400});
    window->setRootViewController(host);
    const auto openAndClose = [&](int times) {
        for (int time = 0; time < times; ++time) {
            const auto controller = cropViewController(largeGradient(1200, 800));
            host->present(controller, /*animated=*/true);
            settle();
            TouchDriver(*window).flick({250, 150}, {300, 180});
            window->snapshot();
            controller->crop();
            host->dismiss(/*animated=*/true);
            settle();
        }
    };

    // Twenty rounds come first so that one-time allocations and caches are already part of the
    // first reading. The 200 measured rounds may then add 10,000 bytes each on average.
    openAndClose(20);
    const long before = residentBytes();
    openAndClose(200);
    // One photo alone is 3.8 MB.
    EXPECT_LT(residentBytes() - before, 2'000'000);
}

} // namespace
} // namespace fendral::test
