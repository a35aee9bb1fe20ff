#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/TextLine.h"
#include "Platform/Graphics/UIGraphicsImageRenderer.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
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

            // Turned text, such as the dial's numbers, is filled as an outline.
            QPainterPath qtsOutline;
            qtsOutline.addText(QPointF(), qtFont, text);
            const QRectF ourBounds = line.outline().boundingRect();
            const QRectF qtsBounds = qtsOutline.boundingRect();
            ASSERT_FALSE(ourBounds.isEmpty());
            EXPECT_NEAR(ourBounds.left(), qtsBounds.left(), 0.1);
            EXPECT_NEAR(ourBounds.right(), qtsBounds.right(), 0.1 + std::strlen(text) / 64.0);
            EXPECT_NEAR(ourBounds.top(), qtsBounds.top(), 0.1);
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

/// The ends of each grapheme of `text`, in UTF-16 units.
std::vector<qsizetype> graphemeEnds(const QString& text) {
    std::vector<qsizetype> ends;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary())
        ends.push_back(end);
    return ends;
}

TEST(TextLine, ElidesToTheLongestStartThatFitsWithTheEllipsis) {
    const UIFont font = UIFont::systemFont(17, UIFont::Weight::medium);
    const CGFloat ellipsis = TextLine("\u2026", font).width();
    // Kerning, a ligature, marks, a character from another font and one outside the basic plane.
    for (const char* utf8 : {"Tap AVA to crop, then WAVE", "office affine fjord", "Cafe\u0301 nai\u0308ve ete\u0301",
                             "Crop \u88C1\u526A\u88C1 crop", "Zoom \U0001D49C\U0001D49E zoom"}) {
        SCOPED_TRACE(utf8);
        const QString text = QString::fromUtf8(utf8);
        const TextLine line(utf8, font);
        EXPECT_EQ(line.elided(line.width()).width(), line.width());

        // Halfway between the room that one start needs and the room that the next needs, the slow and obvious way.
        CGFloat room = ellipsis;
        CGFloat kept = 0;
        for (const qsizetype end : graphemeEnds(text)) {
            const CGFloat next = TextLine(text.left(end).toStdString(), font).width();
            if (next + ellipsis >= line.width())
                break;
            const TextLine elided = line.elided((room + next + ellipsis) / 2);
            EXPECT_NEAR(elided.width(), kept + ellipsis, 0.05) << "before " << end;
            room = next + ellipsis;
            kept = next;
        }
        EXPECT_EQ(line.elided(1).width(), ellipsis);
    }
}

/// The characters that lines lay out while `work` runs.
std::uint64_t layoutWorkOf(const std::function<void()>& work) {
    const std::uint64_t before = TextLine::laidOutCharacters();
    work();
    return TextLine::laidOutCharacters() - before;
}

TEST(TextLine, ALongLineIsLaidOutOnceToBeElided) {
    std::map<int, std::uint64_t> beyondTheLine;
    for (const int length : {250, 2000}) {
        std::string text;
        while (text.size() < std::size_t(length))
            text += "Straighten the horizon, then crop the photo to a square. ";
        text.resize(std::size_t(length));
        const UIFont font = UIFont::systemFont(17);

        const std::uint64_t work = layoutWorkOf([&] {
            UIGraphicsImageRenderer({220, 40}, {.scale = 1}).image([&](CGContext& context) {
                context.drawText(text, {10, 0, 200, 40}, font, UIColor::white(), NSTextAlignment::left);
            });
        });
        EXPECT_GE(work, std::uint64_t(length));
        beyondTheLine[length] = work - length;
    }
    EXPECT_LT(beyondTheLine[250], 250u);
    EXPECT_EQ(beyondTheLine[2000], beyondTheLine[250]);
}

} // namespace
} // namespace fendral::test
