/*
 * Builds a dark panel of text, button rows and a cancel row, with an arrow that can point at a
 * spot outside it. Text and rows share a scrolling list, while the cancel row stays fixed below.
 * Add text first, then buttons, then the cancel button, since each separator is decided when its
 * row is added. The fitting sizes can then be asked for, and `place` sets the frame. Measuring and
 * layout use the same height functions, so a card placed at its fitting size has room for its
 * content.
 */
#include "Platform/Controllers/AlertCard.h"

#include "Platform/Controllers/PopoverPlacement.h"
#include "Platform/Views/UIButton.h"

namespace fendral {

namespace {

constexpr CGFloat cornerRadius = 13;
// Kept free on every side of the body; the extra point holds the outer half of the rim's stroke,
// which is 2 wide.
constexpr CGFloat arrowRoom = PopoverPlacement::arrowLength + 1;
constexpr CGFloat textMargin = 18;
constexpr CGFloat paragraphSpacing = 6;
constexpr CGFloat cancelGap = 6;

constexpr UIColor panelColor{0.16, 0.16, 0.175, 1};
constexpr UIColor rimColor{0.29, 0.29, 0.31, 1};
constexpr UIColor separatorColor = UIColor::fromWhite(1, 0.09);
constexpr UIColor pressedColor = UIColor::fromWhite(1, 0.12);
constexpr UIColor gapColor = UIColor::fromWhite(0, 0.35);

// Steps over UTF-8 continuation bytes, which have the form 10xxxxxx, so that no character is cut
// in two. From the start of a two-byte character at 0 it returns 2.
std::size_t nextCharacter(const std::string& text, std::size_t index) {
    do
        ++index;
    while (index < text.size() && (text[index] & 0xC0) == 0x80);
    return index;
}

/// Breaks at spaces, and inside a word that is longer than a line.
std::vector<std::string> wrapped(std::string text, const UIFont& font, CGFloat width) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        // Each line takes at least one character, even one wider than the line; otherwise the loop
        // would never end.
        std::size_t end = nextCharacter(text, 0);
        while (end < text.size() && font.sizeOf(text.substr(0, nextCharacter(text, end))).width <= width)
            end = nextCharacter(text, end);
        // The search includes the character at `end`, so a word that just fits before a space
        // stays whole. The last line needs no break and is taken as it is.
        const std::size_t space = end < text.size() ? text.rfind(' ', end) : std::string::npos;
        lines.push_back(text.substr(0, std::min(space, end)));
        // The space at the break is dropped: "ab cd" broken at index 2 leaves "cd".
        text.erase(0, space == std::string::npos ? end : space + 1);
    }
    return lines;
}

} // namespace

/// Centred text of several lines.
class AlertCard::Paragraph : public UIView {
public:
    Paragraph(std::string text, const UIFont& font, UIColor color) : font_(font), color_(color) {
        isAccessibilityElement = true;
        accessibilityTraits = UIAccessibilityTraits::staticText;
        // The label is also the only copy of the text, which measuring and layout read.
        accessibilityLabel = std::move(text);
    }

    // Wraps for the given width rather than using `lines_`, so the height is known before the view
    // has a size.
    CGFloat heightFor(CGFloat width) const { return wrapped(accessibilityLabel, font_, width).size() * lineHeight(); }

    void layoutSubviews() override { lines_ = wrapped(accessibilityLabel, font_, bounds().width()); }

    void draw(CGContext& context) override {
        CGRect rect{0, 0, bounds().width(), lineHeight()};
        for (const std::string& line : lines_) {
            context.drawText(line, rect, font_, color_, NSTextAlignment::center);
            rect.origin.y += lineHeight();
        }
    }

private:
    // Rounded up to whole points: a 13-point font gives 17.55, so 18.
    CGFloat lineHeight() const { return std::ceil(font_.pointSize * 1.35); }

    UIFont font_;
    UIColor color_;
    std::vector<std::string> lines_;
};

class AlertCard::Row : public UIButton {
public:
    Row(std::string title, UIFont::Weight weight, std::function<void()> onPress) {
        setTitle(std::move(title));
        titleLabel().setFont(UIFont::systemFont(17, weight));
        titleLabel().minimumScaleFactor = 0.7;
        setContentEdgeInsets({0, textMargin, 0, textMargin});
        action = std::move(onPress);
    }

    void draw(CGContext& context) override {
        // The highlight and the separator go first, so that the title is drawn over them.
        if (isHighlighted())
            context.fill(bounds(), pressedColor);
        if (hasSeparator)
            context.fill(CGRect{0, 0, bounds().width(), 1}, separatorColor);
        UIButton::draw(context);
    }

    bool hasSeparator = false;

private:
    bool wantsBezel() const override { return false; }
};

AlertCard::AlertCard(CGFloat rowHeight) : rowHeight_(rowHeight) {
    body_->layer().setCornerRadius(cornerRadius);
    // Clips rows and highlights to the round corners. The arrow is not affected, because the card
    // itself draws it.
    body_->setClipsToBounds(true);
    body_->addSubview(list_);
    addSubview(body_);
}

void AlertCard::addText(std::string text, const UIFont& font, UIColor color) {
    // An empty text adds no paragraph, and so takes up no margin either.
    if (!text.empty())
        list_->addSubview(paragraphs_.emplace_back(std::make_shared<Paragraph>(std::move(text), font, color)));
}

void AlertCard::addButton(std::string title, std::function<void()> action) {
    const auto row = std::make_shared<Row>(std::move(title), UIFont::Weight::regular, std::move(action));
    row->setTitleColor(UIColor::white());
    // The first item in the list has nothing above it to be separated from.
    row->hasSeparator = !list_->subviews().empty();
    list_->addSubview(rows_.emplace_back(row));
}

void AlertCard::setCancelButton(std::string title, std::function<void()> action) {
    cancelRow_ = std::make_shared<Row>(std::move(title), UIFont::Weight::semibold, std::move(action));
    // When there are rows, the gap above the cancel row does the separating; a line is needed only
    // directly below text.
    cancelRow_->hasSeparator = rows_.empty() && !paragraphs_.empty();
    body_->addSubview(cancelRow_);
}

// The width of the widest button. Paragraphs do not count, as they wrap to any width.
CGFloat AlertCard::fittingWidth() const {
    CGFloat width = cancelRow_ ? cancelRow_->intrinsicContentSize().width : 0;
    for (const auto& row : rows_)
        width = std::max(width, row->intrinsicContentSize().width);
    return width;
}

CGFloat AlertCard::fittingHeight(CGFloat width, CGFloat limit) const {
    const CGFloat rest = textHeight(width) + footerHeight();
    const CGFloat rowsThatFit = (limit - rest) / rowHeight_;
    if (rowsThatFit >= rows_.size())
        return rest + rows_.size() * rowHeight_;
    // Cuts the last visible row in half to show that the list scrolls. With a limit of 300, a rest
    // of 100 and rows of 44, 4.54 rows fit; 4.5 are shown, and the height is 298. When fewer than
    // 1.5 fit, the card takes the whole limit.
    return rowsThatFit < 1.5 ? limit : rest + (std::floor(rowsThatFit - 0.5) + 0.5) * rowHeight_;
}

CGFloat AlertCard::textHeight(CGFloat width) const {
    if (paragraphs_.empty())
        return 0;
    // Every paragraph adds a spacing after itself, so one is taken off here. A single paragraph of
    // 18 points gives 36 - 6 + 18 + 6 = 54.
    CGFloat height = 2 * textMargin - paragraphSpacing;
    for (const auto& paragraph : paragraphs_)
        height += paragraph->heightFor(width - 2 * textMargin) + paragraphSpacing;
    return height;
}

CGFloat AlertCard::footerHeight() const {
    if (!cancelRow_)
        return 0;
    return rows_.empty() ? rowHeight_ : rowHeight_ + cancelGap;
}

void AlertCard::place(const CGRect& body, std::optional<CGPoint> arrowTip) {
    const CGRect frame = body.insetBy(-arrowRoom, -arrowRoom);
    UIView::place(*this, frame);
    // The tip comes in the same coordinates as `body` and is kept relative to the card, where
    // `draw` needs it.
    arrowTip_ = arrowTip ? std::optional(*arrowTip - frame.origin) : std::nullopt;
    setNeedsDisplay();
}

void AlertCard::layoutSubviews() {
    body_->setFrame(bounds().insetBy(arrowRoom, arrowRoom));
    const auto [width, height] = body_->bounds().size;

    CGFloat y = textMargin;
    for (const auto& paragraph : paragraphs_) {
        const CGFloat textWidth = width - 2 * textMargin;
        paragraph->setFrame({textMargin, y, textWidth, paragraph->heightFor(textWidth)});
        y = paragraph->frame().maxY() + paragraphSpacing;
    }
    // Starts again from the measured height, which includes the bottom margin, and is 0 when there
    // is no text.
    y = textHeight(width);
    for (const auto& row : rows_) {
        row->setFrame({0, y, width, rowHeight_});
        y += rowHeight_;
    }

    list_->setFrame(body_->bounds().insetBy({.bottom = footerHeight()}));
    list_->setContentSize({width, y});
    const CGFloat lastOffset = std::max(0.0, y - list_->bounds().height());
    // After a change of size the old offset may lie past the new end; this keeps the scroll
    // position as far as possible.
    list_->setContentOffset({0, std::clamp(list_->contentOffset().y, 0.0, lastOffset)});
    if (cancelRow_)
        cancelRow_->setFrame({0, height - rowHeight_, width, rowHeight_});
}

UIBezierPath AlertCard::arrow(CGPoint tip) const {
    const CGRect body = body_->frame();
    // The point of the body nearest to the tip, from which the arrow grows.
    const CGPoint foot{std::clamp(tip.x, body.minX(), body.maxX()), std::clamp(tip.y, body.minY(), body.maxY())};
    const CGPoint along = tip - foot;
    // At right angles to the arrow and 1.1 times its length. For a tip 10 points above the foot,
    // `along` is (0, -10) and `across` is (11, 0), so the base reaches 13.2 points to either side.
    const CGPoint across = CGPoint{-along.y, along.x} * 1.1;

    UIBezierPath path;
    // The base reaches into the body, so that no seam shows between the two.
    path.moveTo(foot - across * 1.2 - along * 0.2);
    path.addLineTo(tip - across * 0.25 - along * 0.2);
    // Rounds off the last fifth of the arrow, with both control points close to the tip.
    path.addCurveTo(tip + across * 0.25 - along * 0.2, tip - across * 0.05, tip + across * 0.05);
    path.addLineTo(foot + across * 1.2 - along * 0.2);
    path.close();
    return path;
}

void AlertCard::draw(CGContext& context) {
    const CGRect body = body_->frame();
    std::vector shapes{UIBezierPath::roundedRect(body, cornerRadius)};
    if (arrowTip_)
        shapes.push_back(arrow(*arrowTip_));

    // The fills cover the inner halves of the strokes, which leaves one rim around both shapes.
    for (UIBezierPath& shape : shapes) {
        shape.lineWidth = 2;
        context.stroke(shape, rimColor);
    }
    for (const UIBezierPath& shape : shapes)
        context.fill(shape, panelColor);
    // Fills the strip between the list and the cancel row, which neither of them covers.
    if (cancelRow_ && !rows_.empty())
        context.fill(CGRect{body.minX(), body.maxY() - footerHeight(), body.width(), cancelGap}, gapColor);
}

} // namespace fendral
