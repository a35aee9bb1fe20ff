/*
 * Hosts a window of views in a Qt widget and converts pictures between the two image types. Input
 * passes through event() to the window, which asks for frames through a callback; requestFrame()
 * then sets a timer, the timer calls update(), and paintEvent() has the window draw into a kept
 * image. That image is copied to the screen on each paint, so a repaint without needsFrame_ shows
 * the last frame again.
 */
#include "Platform/Qt/HostWidget.h"

#include "Platform/Graphics/CGContext.h"
#include "Platform/Qt/InputTranslation.h"

#include <QColorSpace>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <new>

namespace fendral {

HostWidget::HostWidget(std::shared_ptr<UIViewController> rootViewController, QWidget* parent)
    : QWidget(parent), window_(std::make_shared<UIWindow>()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { update(); });
    sinceLastFrame_.start();

    // The callback holds a bare pointer to this widget. Requests made before the first paint
    // return at once, because needsFrame_ starts out true.
    window_->onNeedsFrame = [this] { requestFrame(); };
    window_->setRootViewController(std::move(rootViewController));
}

HostWidget::~HostWidget() {
    // Others may hold the window through uiWindow() and outlive the widget, so the callback must
    // not stay behind.
    window_->onNeedsFrame = nullptr;
}

bool HostWidget::event(QEvent* event) {
    // What the input sets off may delete this widget.
    const std::shared_ptr<UIWindow> window = window_;
    const QPointer<QWidget> self = this;
    if (event->type() == QEvent::Resize)
        window->resize({CGFloat(width()), CGFloat(height())});
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)
        accessibility_.hideFocusRing();
    // The order matters: once the input has deleted the widget, the test of self ends the
    // condition before accessibility_ is touched, and the base class is not called either.
    if (translateInput(*event, *window) || !self ||
        (event->type() == QEvent::KeyPress && accessibility_.handleKey(static_cast<QKeyEvent&>(*event)))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::FocusIn)
        accessibility_.widgetDidGainFocus(static_cast<QFocusEvent&>(*event).reason());
    return QWidget::event(event);
}

void HostWidget::requestFrame() {
    // The flag stays set until the frame is drawn, so further requests do not start the timer
    // again.
    if (std::exchange(needsFrame_, true))
        return;
    // No more often than the screen can show them, however fast the pointer reports.
    const int interval = int(1000 / std::max(screen()->refreshRate(), 30.0));
    // At 60 Hz the interval is 16 ms: 10 ms after the last frame the timer waits 6 ms, and after
    // 40 ms it fires without delay.
    frameTimer_.start(int(std::max<qint64>(interval - sinceLastFrame_.elapsed(), 0)));
}

void HostWidget::paintEvent(QPaintEvent*) {
    try {
        const qreal scale = devicePixelRatio();
        // Rounding up covers a partial pixel at the edge: 101 points at scale 1.5 are 151.5
        // pixels, so the image gets 152.
        const QSize pixels(int(std::ceil(width() * scale)), int(std::ceil(height() * scale)));
        if (frame_.size() != pixels || frame_.devicePixelRatio() != scale) {
            frame_ = QImage(pixels, QImage::Format_RGB32);
            frame_.setDevicePixelRatio(scale);
            needsFrame_ = true;
        }

        // A widget without area has a null image, and nothing is drawn for it.
        if (needsFrame_ && !frame_.isNull()) {
            frameTimer_.stop();
            sinceLastFrame_.restart();
            const Bitmap frame{PixelFormat::rgb32, frame_.width(), frame_.height(), frame_.bytesPerLine(),
                               frame_.bits()};
            const bool isAnimating = window_->drawFrame(frame, scale);
            // Cleared only after drawing, so requests made while the window draws start no timer.
            // An animation asks again below, when the flag no longer blocks it.
            needsFrame_ = false;
            if (isAnimating)
                requestFrame();
            accessibility_.didDrawFrame();
        }
    } catch (const std::bad_alloc&) {
        // What was drawn of the frame shows, and the next frame tries again: the memory may be back by then.
        needsFrame_ = false;
        requestFrame();
    }
    QPainter painter(this);
    painter.drawImage(QPointF(), frame_);
    accessibility_.drawFocusRing(painter);
}

UIImage toUIImage(const QImage& image) {
    return UIImage::fromQImage(image);
}

QImage toQImage(const UIImage& image) {
    if (!image.cgImage())
        return {};
    CGImage pixels = *image.cgImage();
    const CGColorSpace colorSpace = pixels.colorSpace().value_or(CGColorSpace::deviceRGB());
    if (image.imageOrientation() != UIImage::Orientation::up) {
        const UIImage stored(pixels, 1, image.imageOrientation());
        const CGSize size = stored.size();
        auto context = CGContext::create(std::llround(size.width), std::llround(size.height), pixels.bitsPerComponent(),
                                         0, colorSpace, pixels.bitmapInfo());
        if (!context)
            return {};
        // Turns the y axis over: with a height of 100, y = 0 goes to 100 and y = 100 to 0.
        context->concatenate({1, 0, 0, -1, 0, size.height});
        stored.draw(*context, {{}, size});
        pixels = std::move(*context).makeImage();
    }

    // Read-only, so that Qt makes its own copy before a host paints on it.
    const Bitmap& bitmap = pixels.bitmap();
    // The Bitmap on the heap belongs to the QImage data, and the cleanup function deletes it when
    // the last image that shares the data is gone.
    QImage result(
        static_cast<const uchar*>(bitmap.data), bitmap.width, bitmap.height, bitmap.bytesPerRow,
        bitmap.asQImage().format(), [](void* owner) { delete static_cast<Bitmap*>(owner); }, new Bitmap(bitmap));
    // Only labels the pixels with the profile; their values are not converted.
    result.setColorSpace(colorSpace.profile());
    return result;
}

} // namespace fendral
