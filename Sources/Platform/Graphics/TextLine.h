#pragma once

#include "Platform/Graphics/UIFont.h"

#include <cstdint>
#include <memory>

class QPainter;
class QPainterPath;
class QPointF;

namespace fendral {

/// One line of UTF-8 text, laid out in the interface font with the characters that it was given: kerning and
/// ligatures apply, but no feature of the font swaps a character for another (such as an x between digits for a ×).
/// Characters that the font lacks come from the system's fonts. A font that HarfBuzz cannot read as Qt draws it (a
/// Type1 font has no tables) is laid out and drawn by Qt, features and all. In pixels of a font whose size is the point
/// size.
class TextLine {
public:
    TextLine(const std::string& text, const UIFont& font);

    CGFloat width() const;

    /// The characters that lines have handed to a layout so far, theirs or Qt's, on all threads: the measure of their
    /// work. Its one caller is the test that holds eliding to a cost that grows with the line, which no clock can show.
    static std::uint64_t laidOutCharacters();

    /// The line itself if it is no wider than `width`, or else as much of its start as fits, with an ellipsis.
    TextLine elided(CGFloat width) const;

    /// With the start of the baseline at `origin`. Any thread may draw a line, one painter at a time.
    void draw(QPainter& painter, const QPointF& origin) const;
    /// The outline of the glyphs, with the start of the baseline at the origin.
    QPainterPath outline() const;

private:
    struct Layout;

    explicit TextLine(std::shared_ptr<const Layout> layout) : layout_(std::move(layout)) {}

    std::shared_ptr<const Layout> layout_;
};

} // namespace fendral
