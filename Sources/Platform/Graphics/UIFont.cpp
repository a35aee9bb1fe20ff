#include "Platform/Graphics/UIFont.h"

#include "Platform/Graphics/TextLine.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace fendral {

CGSize UIFont::sizeOf(const std::string& text) const {
    return {std::ceil(TextLine(text, *this).width()), std::ceil(QFontMetricsF(asQFont()).height())};
}

QFont UIFont::asQFont() const {
    QFont font(QStringList{"Inter", QGuiApplication::font().family()});
    font.setPixelSize(pointSize >= 1 ? int(std::min(pointSize, 1000.0)) : 1);
    font.setWeight(weight == Weight::regular  ? QFont::Normal
                   : weight == Weight::medium ? QFont::Medium
                                              : QFont::DemiBold);
    // Widths then scale with the window's resolution, and the text suits any background and any turn.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

} // namespace fendral
