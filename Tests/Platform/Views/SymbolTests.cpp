/*
 * Renders the named system symbols and examines their alpha pixel by pixel: each must hold enough
 * ink, stay faint along its border and differ from those before it.
 */
#include "Support/Images.h"

namespace fendral {
namespace {

TEST(Symbols, EachIsADrawingOfItsOwnThatClearsItsEdges) {
    std::vector<UIImage> earlier;
    for (const char* name : {"rotate.left", "rotate.right", "aspectratio", "arrow.2.circlepath", "flip.horizontal",
                             "camera.metering.none", "checkmark", "crop.rotate", "xmark"}) {
        SCOPED_TRACE(name);
        const auto symbol = UIImage::systemNamed(name);
        // Stops here for a missing symbol, which the lines below would dereference.
        ASSERT_TRUE(symbol);
        ASSERT_EQ(symbol->size(), (CGSize{24, 24}));

        // Counted in pixels, which can be more than the 24 points of size().
        const int side = symbol->cgImage()->width();
        CGFloat ink = 0;
        CGFloat strongestOnEdges = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const CGFloat alpha = test::pixelAt(*symbol, x, y).alpha;
                ink += alpha;
                if (std::min(x, y) == 0 || std::max(x, y) == side - 1)
                    strongestOnEdges = std::max(strongestOnEdges, alpha);
            }
        }
        // The bound grows with the side, not the area: 48 pixels would ask for more than 38.4 in
        // summed alpha.
        EXPECT_GT(ink, side * 0.8);
        EXPECT_LT(strongestOnEdges, 0.5);
        // Comparing only with earlier symbols still covers every pair once.
        for (const UIImage& other : earlier)
            EXPECT_FALSE(test::hasSamePixels(*symbol, other));
        earlier.push_back(*symbol);
    }
    EXPECT_FALSE(UIImage::systemNamed("no.such.symbol"));
}

} // namespace
} // namespace fendral
