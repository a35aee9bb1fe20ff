#include "Platform/Graphics/TextLine.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <atomic>
#include <hb-ot.h>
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

std::atomic<std::uint64_t> charactersLaidOut{0};

/// Harfbuzz reads the tables through Qt, so it lays out with the very file that Qt draws.
hb_blob_t* tableOf(hb_face_t*, hb_tag_t tag, void* font) {
    const char name[] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
    auto* table = new QByteArray(static_cast<const QRawFont*>(font)->fontTable(name));
    return hb_blob_create(table->constData(), unsigned(table->size()), HB_MEMORY_MODE_READONLY, table,
                          [](void* data) { delete static_cast<QByteArray*>(data); });
}

/// The glyphs of a run of text in the order in which they are drawn, as the font's own numbers.
struct Glyphs {
    std::vector<quint32> indexes;
    /// From the start of the run.
    std::vector<QPointF> positions;
    std::vector<qreal> advances;
    /// Where in the text the characters of each glyph start.
    std::vector<qsizetype> clusters;
    qreal width = 0;
};

/// Lays out text in a font that has every character of it.
class Shaper {
public:
    /// None where HarfBuzz cannot lay out the font as Qt draws it: a font without tables (such as a Type1 font), a
    /// variable font drawn in an instance that HarfBuzz cannot match, or one in which HarfBuzz finds no glyph for a
    /// character that Qt finds.
    static std::optional<Glyphs> shape(QStringView text, const QRawFont& font) {
        const std::scoped_lock lock(mutex());
        const Face& face = faceOf(font);
        if (!face.isUsable)
            return std::nullopt;
        charactersLaidOut += text.size();

        const std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> scaled(hb_font_create(face.face), hb_font_destroy);
        const int scale = int(std::lround(font.pixelSize() * 64));
        hb_font_set_scale(scaled.get(), scale, scale);
        if (face.instance)
            hb_font_set_var_named_instance(scaled.get(), *face.instance);
        const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
        hb_buffer_add_utf16(buffer.get(), reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), 0,
                            int(text.size()));
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(scaled.get(), buffer.get(), ownFeatures, std::size(ownFeatures));

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
        const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), &count);
        Glyphs glyphs;
        hb_position_t x = 0;
        for (unsigned index = 0; index < count; ++index) {
            if (infos[index].codepoint == 0)
                return std::nullopt;
            glyphs.indexes.push_back(infos[index].codepoint);
            glyphs.positions.emplace_back((x + places[index].x_offset) / 64.0, -places[index].y_offset / 64.0);
            glyphs.advances.push_back(places[index].x_advance / 64.0);
            glyphs.clusters.push_back(qsizetype(infos[index].cluster));
            x += places[index].x_advance;
        }
        glyphs.width = x / 64.0;
        return glyphs;
    }

private:
    /// A font file as HarfBuzz reads it, and the instance of it that Qt draws.
    struct Face {
        hb_face_t* face = nullptr;
        /// Whether HarfBuzz lays the font out as Qt draws it. A Type1 font has no tables, and Qt may draw an instance
        /// of a variable font that none of its own instances matches.
        bool isUsable = false;
        /// Of a variable font; none for its default instance.
        std::optional<unsigned> instance{};
    };
    using Faces = std::map<std::tuple<QString, QString, int>, Face>;

    /// One for each file of the font, kept until the application goes, while its fonts are still there.
    static const Face& faceOf(const QRawFont& font) {
        if (faces().empty())
            qAddPostRoutine(releaseFaces);
        Face& face = faces()[{font.familyName(), font.styleName(), font.weight()}];
        if (!face.face) {
            face.face = hb_face_create_for_tables(tableOf, new QRawFont(font),
                                                  [](void* data) { delete static_cast<QRawFont*>(data); });
            hb_blob_t* const characterMap = hb_face_reference_table(face.face, HB_TAG('c', 'm', 'a', 'p'));
            face.isUsable = hb_blob_get_length(characterMap) > 0;
            hb_blob_destroy(characterMap);
            if (face.isUsable && hb_ot_var_has_data(face.face))
                face.isUsable = findInstanceDrawn(face, font);
        }
        return face;
    }

    /// Qt draws each weight of a variable font as one of its named instances, as a rule the one that its style is
    /// named after, and gives every instance the tables of the whole file. The instance that Qt draws is the one with
    /// the advances that Qt draws.
    static bool findInstanceDrawn(Face& face, const QRawFont& font) {
        std::vector<std::optional<unsigned>> instances{namedInstance(face.face, font.styleName()), std::nullopt};
        for (unsigned index = 0; index < hb_ot_var_get_named_instance_count(face.face); ++index)
            instances.emplace_back(index);

        // In the font's own units, which tell instances apart at any size.
        QRawFont inUnits(font);
        inUnits.setPixelSize(font.unitsPerEm());
        const QList<quint32> glyphs = inUnits.glyphIndexesForString(
            QStringLiteral("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"));
        const QList<QPointF> advances = inUnits.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        const std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> scaled(hb_font_create(face.face), hb_font_destroy);
        for (const std::optional<unsigned> instance : instances) {
            if (instance)
                hb_font_set_var_named_instance(scaled.get(), *instance);
            else
                hb_font_set_variations(scaled.get(), nullptr, 0);
            const auto advancesAreQts = [&] {
                for (qsizetype index = 0; index < glyphs.size(); ++index) {
                    if (std::abs(hb_font_get_glyph_h_advance(scaled.get(), glyphs[index]) - advances[index].x()) > 1)
                        return false;
                }
                return true;
            };
            if (advancesAreQts()) {
                face.instance = instance;
                return true;
            }
        }
        return false;
    }

    /// The named instance of a variable font that `style` names, if any.
    static std::optional<unsigned> namedInstance(hb_face_t* face, const QString& style) {
        const unsigned count = hb_ot_var_get_named_instance_count(face);
        for (unsigned index = 0; index < count; ++index) {
            std::array<char16_t, 128> name{};
            unsigned size = name.size();
            hb_ot_name_get_utf16(face, hb_ot_var_named_instance_get_subfamily_name_id(face, index), HB_LANGUAGE_INVALID,
                                 &size, reinterpret_cast<uint16_t*>(name.data()));
            if (QStringView(name.data(), size) == style)
                return index;
        }
        return std::nullopt;
    }

    static void releaseFaces() {
        const std::scoped_lock lock(mutex());
        for (const auto& [name, face] : faces())
            hb_face_destroy(face.face);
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

/// Whether each position of `text` starts a grapheme, and so is a place where the text may be cut.
std::vector<bool> graphemeStarts(const QString& text) {
    std::vector<bool> starts(std::size_t(text.size()) + 1);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0; start >= 0; start = graphemes.toNextBoundary())
        starts[std::size_t(start)] = true;
    return starts;
}

} // namespace

struct TextLine::Layout {
    /// Characters that we can lay out in the interface font are laid out here; Qt lays out and draws the others, in
    /// the system's fonts where the interface font lacks them.
    struct Run {
        QString text{};
        std::optional<Glyphs> glyphs{};
        qreal start = 0;
        qreal width = 0;
    };

    Layout(const QString& line, const UIFont& lineFont);
    Layout(const UIFont& lineFont, std::vector<Run> lineRuns);

    /// `text` laid out by us in `own` where we can, and otherwise by Qt.
    Run runOf(const QString& text, const QRawFont* own) const;
    /// The width of `text` as Qt lays it out.
    qreal widthByQt(const QString& text) const;
    /// Puts the runs one after another.
    void placeRuns();
    /// The longest start of `run` that is no wider than `room`, laid out by itself; none if not a character fits.
    std::optional<Run> startOf(const Run& run, qreal room, const QRawFont& own) const;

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

std::uint64_t TextLine::laidOutCharacters() {
    return charactersLaidOut;
}

TextLine::Layout::Layout(const QString& line, const UIFont& lineFont) : uiFont(lineFont), font(lineFont.asQFont()) {
    const QRawFont own = QRawFont::fromFont(font);
    std::vector<std::pair<QString, bool>> pieces;
    for (qsizetype index = 0; index < line.size();) {
        const bool isPair = line.at(index).isHighSurrogate() && index + 1 < line.size();
        const char32_t character =
            isPair ? QChar::surrogateToUcs4(line.at(index), line.at(index + 1)) : char32_t(line.at(index).unicode());
        // A mark goes with the character that it marks.
        const bool isOwn = (isMark(character) && !pieces.empty()) ? pieces.back().second
                                                                  : own.isValid() && own.supportsCharacter(character);
        if (pieces.empty() || pieces.back().second != isOwn)
            pieces.emplace_back(QString(), isOwn);
        pieces.back().first += line.mid(index, isPair ? 2 : 1);
        index += isPair ? 2 : 1;
    }

    // Where a piece of our own falls to Qt, it joins its neighbours, so that Qt kerns across them.
    for (auto& [piece, isOwn] : pieces) {
        std::optional<Glyphs> glyphs = isOwn ? Shaper::shape(piece, own) : std::nullopt;
        if (glyphs) {
            runs.push_back({.text = std::move(piece), .glyphs = std::move(glyphs)});
        } else if (!runs.empty() && !runs.back().glyphs) {
            runs.back().text += piece;
        } else {
            runs.push_back({.text = std::move(piece)});
        }
    }
    for (Run& run : runs)
        run.width = run.glyphs ? run.glyphs->width : widthByQt(run.text);
    placeRuns();
}

TextLine::Layout::Layout(const UIFont& lineFont, std::vector<Run> lineRuns)
    : uiFont(lineFont), font(lineFont.asQFont()), runs(std::move(lineRuns)) {
    placeRuns();
}

void TextLine::Layout::placeRuns() {
    for (Run& run : runs) {
        run.start = width;
        width += run.width;
    }
}

qreal TextLine::Layout::widthByQt(const QString& text) const {
    charactersLaidOut += text.size();
    return QFontMetricsF(font).horizontalAdvance(text);
}

TextLine::Layout::Run TextLine::Layout::runOf(const QString& text, const QRawFont* own) const {
    if (std::optional<Glyphs> glyphs = own ? Shaper::shape(text, *own) : std::nullopt) {
        const qreal runWidth = glyphs->width;
        return {.text = text, .glyphs = std::move(glyphs), .width = runWidth};
    }
    return {.text = text, .width = widthByQt(text)};
}

std::optional<TextLine::Layout::Run> TextLine::Layout::startOf(const Run& run, qreal room, const QRawFont& own) const {
    const std::vector<bool> cuts = graphemeStarts(run.text);
    if (run.glyphs) {
        // The width before each place where the run may be cut, from the advances in the whole run. Before a cluster
        // it is exact but for the kerning at the cut; within one, such as a ligature that the cut would break, it is
        // the width before the cluster, which is no more than the true width. Laying out a start by itself then gives
        // its true width.
        const Glyphs& glyphs = *run.glyphs;
        std::vector<qreal> clusterAdvances(std::size_t(run.text.size()), 0);
        std::vector<bool> clusterStarts(std::size_t(run.text.size()), false);
        for (std::size_t index = 0; index < glyphs.clusters.size(); ++index) {
            clusterAdvances[std::size_t(glyphs.clusters[index])] += glyphs.advances[index];
            clusterStarts[std::size_t(glyphs.clusters[index])] = true;
        }
        std::vector<std::pair<qsizetype, qreal>> widthsBefore;
        qreal before = 0;
        qreal beforeCluster = 0;
        for (qsizetype place = 0; place < run.text.size(); ++place) {
            if (clusterStarts[std::size_t(place)])
                beforeCluster = before;
            if (place > 0 && cuts[std::size_t(place)] && beforeCluster <= room)
                widthsBefore.emplace_back(place, beforeCluster);
            before += clusterAdvances[std::size_t(place)];
        }
        for (auto cut = widthsBefore.rbegin(); cut != widthsBefore.rend(); ++cut) {
            if (Run start = runOf(run.text.left(cut->first), &own); start.width <= room)
                return start;
        }
        return std::nullopt;
    }

    // Qt gives no widths within a run, so the search measures starts, at most twice as long as the one that fits.
    std::vector<qsizetype> ends;
    for (qsizetype end = 1; end < run.text.size(); ++end) {
        if (cuts[std::size_t(end)])
            ends.push_back(end);
    }
    const auto fits = [&](std::size_t count) { return widthByQt(run.text.left(ends[count - 1])) <= room; };
    // In graphemes: a start of `fitting` is known to fit, and one of `failing` known not to.
    std::size_t fitting = 0;
    std::size_t failing = ends.size() + 1;
    for (std::size_t count = 1; count < failing; count *= 2) {
        if (!fits(count))
            failing = count;
        else
            fitting = count;
    }
    while (failing - fitting > 1) {
        const std::size_t middle = (fitting + failing) / 2;
        (fits(middle) ? fitting : failing) = middle;
    }
    if (fitting == 0)
        return std::nullopt;
    return runOf(run.text.left(ends[fitting - 1]), nullptr);
}

TextLine TextLine::elided(CGFloat width) const {
    const Layout& layout = *layout_;
    if (layout.width <= width)
        return *this;
    // The ellipsis is laid out by itself, so that what comes before it need not be laid out again.
    const Layout ellipsis(QString(QChar(0x2026)), layout.uiFont);
    const QRawFont own = QRawFont::fromFont(layout.font);
    const qreal room = width - ellipsis.width;
    std::vector<Layout::Run> runs;
    for (const Layout::Run& run : layout.runs) {
        if (run.start + run.width <= room) {
            runs.push_back(run);
            continue;
        }
        if (std::optional<Layout::Run> start = layout.startOf(run, room - run.start, own))
            runs.push_back(std::move(*start));
        break;
    }
    runs.insert(runs.end(), ellipsis.runs.begin(), ellipsis.runs.end());
    return TextLine(std::make_shared<Layout>(layout.uiFont, std::move(runs)));
}

void TextLine::draw(QPainter& painter, const QPointF& origin) const {
    const Layout& layout = *layout_;
    // The painter's thread has font engines of its own.
    const QRawFont own = QRawFont::fromFont(layout.font);
    painter.setFont(layout.font);
    for (const Layout::Run& run : layout.runs) {
        const QPointF start = origin + QPointF(run.start, 0);
        if (!run.glyphs) {
            charactersLaidOut += run.text.size();
            painter.drawText(start, run.text);
            continue;
        }
        QGlyphRun glyphs;
        glyphs.setRawFont(own);
        glyphs.setGlyphIndexes({run.glyphs->indexes.begin(), run.glyphs->indexes.end()});
        glyphs.setPositions({run.glyphs->positions.begin(), run.glyphs->positions.end()});
        painter.drawGlyphRun(start, glyphs);
    }
}

QPainterPath TextLine::outline() const {
    const Layout& layout = *layout_;
    const QRawFont own = QRawFont::fromFont(layout.font);
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    for (const Layout::Run& run : layout.runs) {
        if (!run.glyphs) {
            charactersLaidOut += run.text.size();
            outline.addText(QPointF(run.start, 0), layout.font, run.text);
            continue;
        }
        for (std::size_t index = 0; index < run.glyphs->indexes.size(); ++index)
            outline.addPath(own.pathForGlyph(run.glyphs->indexes[index])
                                .translated(run.glyphs->positions[index] + QPointF(run.start, 0)));
    }
    return outline;
}

} // namespace fendral
