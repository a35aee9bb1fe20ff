#include "Platform/Graphics/UIScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace fendral {

UIScreen UIScreen::main() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {{0, 0, CGFloat(screen->size().width()), CGFloat(screen->size().height())}, screen->devicePixelRatio()};
}

} // namespace fendral
