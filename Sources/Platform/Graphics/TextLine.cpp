#include "Platform/Graphics/TextLine.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <hb.h>
#include <map>
#include <mutex>

namespace fendral {
namespace {

/// Kerning, marks and ligatures stay; contextual alternates would turn "1600 x 2400" into "1600 × 2400". The others
/// that swap characters (case forms, figures, stylistic sets) are off unless asked for.
constexpr hb_feature_t ownFeatures[] = {
    {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

/// Harfbuzz reads the tables through Qt, so it lays out with the very file that Qt draws.
hb_blob_t* tableOf(hb_face_t*, hb_tag_t tag, void* font) {
    const char name[] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
    auto* table = new QByteArray(static_cast<const QRawFont*>(font)->fontTable(name));
    return hb_blob_create(table->constData(), unsigned(table->size()), HB_MEMORY_MODE_READONLY, table,
                          [](void* data) { delete static_cast<QByteArray*>(data); });
}

/// Lays out `text` in `font`, which has every character of it. The glyphs are the font's own numbers.
class Shaper {
public:
    struct Result {
        std::vector<quint32> glyphs;
        std::vector<QPointF> positions;
        qreal width = 0;
    };

    static Result shape(const QString& text, const QRawFont& font) {
        const std::scoped_lock lock(mutex());

        hb_font_t* const scaled = hb_font_create(faceOf(font));
        const int scale = int(std::lround(font.pixelSize() * 64));
        hb_font_set_scale(scaled, scale, scale);
        hb_buffer_t* const buffer = hb_buffer_create();
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), 0,
                            int(text.size()));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(scaled, buffer, ownFeatures, std::size(ownFeatures));

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, &count);
        Result result;
        hb_position_t x = 0;
        for (unsigned index = 0; index < count; ++index) {
            result.glyphs.push_back(infos[index].codepoint);
            result.positions.emplace_back((x + places[index].x_offset) / 64.0, -places[index].y_offset / 64.0);
            x += places[index].x_advance;
        }
        result.width = x / 64.0;
        hb_buffer_destroy(buffer);
        hb_font_destroy(scaled);
        return result;
    }

private:
    using Faces = std::map<std::tuple<QString, QString, int>, hb_face_t*>;

    /// One for each file of the font, kept until the application goes, while its fonts are still there.
    static hb_face_t* faceOf(const QRawFont& font) {
        if (faces().empty())
            qAddPostRoutine(releaseFaces);
        hb_face_t*& face = faces()[{font.familyName(), font.styleName(), font.weight()}];
        if (!face)
            face = hb_face_create_for_tables(tableOf, new QRawFont(font),
                                             [](void* data) { delete static_cast<QRawFont*>(data); });
        return face;
    }

    static void releaseFaces() {
        const std::scoped_lock lock(mutex());
        for (const auto& [name, face] : faces())
            hb_face_destroy(face);
        faces().clear();
    }

    static Faces& faces() {
        static Faces faces;
        return faces;
    }

    /// One at a time: Qt's font files are read on demand, and not from several threads at once.
    static std::mutex& mutex() {
        static std::mutex mutex;
        return mutex;
    }
};

bool isMark(char32_t character) {
    const auto category = QChar::category(character);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing || category == QChar::Other_Format;
}

} // namespace

struct TextLine::Layout {
    /// Characters that the interface font has are laid out here; the others are left to the system's fonts.
    struct Run {
        QString text{};
        bool isOwn = false;
        std::vector<quint32> glyphs{};
        /// From the start of the run.
        std::vector<QPointF> positions{};
        qreal start = 0;
        qreal width = 0;
    };

    Layout(const QString& line, const UIFont& lineFont);

    QString text;
    UIFont uiFont;
    QFont font;
    std::vector<Run> runs;
    qreal width = 0;
};

TextLine::TextLine(const std::string& text, const UIFont& font)
    : layout_(std::make_shared<Layout>(QString::fromStdString(text), font)) {}

CGFloat TextLine::width() const {
    return layout_->width;
}

TextLine::Layout::Layout(const QString& line, const UIFont& lineFont)
    : text(line), uiFont(lineFont), font(lineFont.asQFont()) {
    const QRawFont own = QRawFont::fromFont(font);
    for (qsizetype index = 0; index < text.size();) {
        const bool isPair = text.at(index).isHighSurrogate() && index + 1 < text.size();
        const char32_t character =
            isPair ? QChar::surrogateToUcs4(text.at(index), text.at(index + 1)) : char32_t(text.at(index).unicode());
        // A mark goes with the character that it marks.
        const bool isOwn = (isMark(character) && !runs.empty()) ? runs.back().isOwn
                                                                : own.isValid() && own.supportsCharacter(character);
        if (runs.empty() || runs.back().isOwn != isOwn)
            runs.push_back({.isOwn = isOwn});
        runs.back().text += text.mid(index, isPair ? 2 : 1);
        index += isPair ? 2 : 1;
    }

    const QFontMetricsF metrics(font);
    for (Run& run : runs) {
        run.start = width;
        if (run.isOwn) {
            Shaper::Result shaped = Shaper::shape(run.text, own);
            run.glyphs = std::move(shaped.glyphs);
            run.positions = std::move(shaped.positions);
            run.width = shaped.width;
        } else {
            run.width = metrics.horizontalAdvance(run.text);
        }
        width += run.width;
    }
}

TextLine TextLine::elided(CGFloat width) const {
    const Layout& layout = *layout_;
    if (layout.width <= width)
        return *this;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, layout.text);
    graphemes.toEnd();
    for (qsizetype end = graphemes.toPreviousBoundary(); end > 0; end = graphemes.toPreviousBoundary()) {
        auto shortened = std::make_shared<Layout>(layout.text.left(end) + QChar(0x2026), layout.uiFont);
        if (shortened->width <= width)
            return TextLine(std::move(shortened));
    }
    return TextLine(std::make_shared<Layout>(QString(QChar(0x2026)), layout.uiFont));
}

void TextLine::draw(QPainter& painter, const QPointF& origin) const {
    const Layout& layout = *layout_;
    // The painter's thread has font engines of its own.
    const QRawFont own = QRawFont::fromFont(layout.font);
    painter.setFont(layout.font);
    for (const Layout::Run& run : layout.runs) {
        const QPointF start = origin + QPointF(run.start, 0);
        if (!run.isOwn) {
            painter.drawText(start, run.text);
            continue;
        }
        QGlyphRun glyphs;
        glyphs.setRawFont(own);
        glyphs.setGlyphIndexes({run.glyphs.begin(), run.glyphs.end()});
        glyphs.setPositions({run.positions.begin(), run.positions.end()});
        painter.drawGlyphRun(start, glyphs);
    }
}

QPainterPath TextLine::outline() const {
    const Layout& layout = *layout_;
    const QRawFont own = QRawFont::fromFont(layout.font);
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    for (const Layout::Run& run : layout.runs) {
        if (!run.isOwn) {
            outline.addText(QPointF(run.start, 0), layout.font, run.text);
            continue;
        }
        for (std::size_t index = 0; index < run.glyphs.size(); ++index)
            outline.addPath(
                own.pathForGlyph(run.glyphs[index]).translated(run.positions[index] + QPointF(run.start, 0)));
    }
    return outline;
}

} // namespace fendral
