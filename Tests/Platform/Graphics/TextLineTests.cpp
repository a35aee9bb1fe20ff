#include "Platform/Graphics/TextLine.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// These hold in any fonts. The test set-up also runs them where fontconfig finds nothing but Type1 fonts, and where it
// finds nothing but a variable Inter.

namespace fendral::test {
namespace {

constexpr std::array allWeights{UIFont::Weight::regular, UIFont::Weight::medium, UIFont::Weight::semibold};

/// The first and last columns with ink, in pixels.
struct Ink {
    int left = 0;
    int right = 0;
};

/// What `paint` inks on a transparent line of pixels, drawn `scale` times the size with the baseline's start at 20, 30.
std::optional<Ink> inkOf(CGFloat scale, const std::function<void(QPainter&)>& paint) {
    QImage image(int(std::ceil(800 * scale)), int(std::ceil(50 * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.translate(20, 30);
        painter.setPen(Qt::white);
        paint(painter);
    }
    std::optional<Ink> ink;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) > 64) {
                ink = ink ? Ink{ink->left, x} : Ink{x, x};
                break;
            }
        }
    }
    return ink;
}

/// Text in which no font of ours swaps a character for another, so that Qt's own layout of it is the reference.
constexpr std::array plainTexts{"Done", "Adjust image angle", "Reset to original", "Avoid WAVY Type"};

TEST(TextLine, MeasuresAndDrawsEachWeightAsQtLaysItOut) {
    for (const UIFont::Weight weight : allWeights) {
        for (const char* text : plainTexts) {
            const UIFont font = UIFont::systemFont(17, weight);
            const QFont qtFont = font.asQFont();
            SCOPED_TRACE(testing::Message() << text << " in " << QFontInfo(qtFont).family().toStdString() << ' '
                                            << QFontInfo(qtFont).styleName().toStdString());
            const TextLine line(text, font);
            // Qt rounds each advance to a 64th of a pixel in its own way.
            EXPECT_NEAR(line.width(), QFontMetricsF(qtFont).horizontalAdvance(text), std::strlen(text) / 64.0);

            for (const CGFloat scale : {1.0, 2.0}) {
                SCOPED_TRACE(scale);
                const auto ours = inkOf(scale, [&](QPainter& painter) { line.draw(painter, {}); });
                const auto qts = inkOf(scale, [&](QPainter& painter) {
                    painter.setFont(qtFont);
                    painter.drawText(QPointF(), text);
                });
                ASSERT_TRUE(ours);
                ASSERT_TRUE(qts);
                EXPECT_NEAR(ours->left, qts->left, 1);
                EXPECT_NEAR(ours->right, qts->right, 1);
            }
        }
    }
}

TEST(TextLine, ACharacterThatTheFontLacksComesFromAnotherFontInItsPlace) {
    const UIFont font = UIFont::systemFont(17);
    const TextLine line("Crop \u88C1\u526A crop", font);
    const TextLine first("Crop", font);
    EXPECT_NEAR(line.width(),
                TextLine("Crop ", font).width() + TextLine("\u88C1\u526A", font).width() +
                    TextLine(" crop", font).width(),
                0.05);

    // The last word's ink ends where the line does, as the first word's ink ends where that word does.
    const auto ink = inkOf(1, [&](QPainter& painter) { line.draw(painter, {}); });
    const auto firstInk = inkOf(1, [&](QPainter& painter) { first.draw(painter, {}); });
    ASSERT_TRUE(ink && firstInk);
    EXPECT_NEAR(ink->right - firstInk->right, line.width() - first.width(), 1);
}

} // namespace
} // namespace fendral::test
