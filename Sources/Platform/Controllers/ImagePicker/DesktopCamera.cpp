/*
 * Delivers frames of the default video input as images through Qt Multimedia, or yields no camera
 * at all when that is not compiled in. Each `start` builds a fresh `Capture`, and `stop` marks it
 * stopped and leaves its deletion to the event loop. The signal handlers look at their own capture
 * rather than at `capture_`, so a late signal from an ended run cannot pass as one of a newer run.
 */
#include "Platform/Controllers/ImagePicker/DesktopCamera.h"

#ifdef FENDRAL_HAS_MULTIMEDIA

#include "Platform/Qt/HostWidget.h"

#include <QCamera>
#include <QCoreApplication>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

namespace fendral {

namespace {

/// A running camera and the way of its frames.
struct Capture : QObject {
    using QObject::QObject;

    QCamera camera{QMediaDevices::defaultVideoInput()};
    QVideoSink sink;
    QMediaCaptureSession session;
    bool isStopped = false;
};

class DesktopCamera : public Camera {
public:
    bool isAvailable() const override { return !QMediaDevices::videoInputs().isEmpty(); }

    void start(std::function<void(UIImage)> onFrame, std::function<void(std::string)> onFailure) override {
        stop();
        // The application object is the parent, so a capture that is still running at the end is
        // destroyed with it, and `capture_` then reads as null.
        Capture* capture = capture_ = new Capture(QCoreApplication::instance());
        capture->session.setCamera(&capture->camera);
        capture->session.setVideoSink(&capture->sink);

        QObject::connect(&capture->sink, &QVideoSink::videoFrameChanged, capture, [=](const QVideoFrame& frame) {
            // Frames that queued up while the main thread was busy are skipped.
            if (capture->isStopped || frame != capture->sink.videoFrame())
                return;
            if (const QImage image = frame.toImage(); !image.isNull())
                onFrame(toUIImage(image.convertToFormat(QImage::Format_RGB32)));
        });
        QObject::connect(&capture->camera, &QCamera::errorOccurred, capture, [=](QCamera::Error, const QString& text) {
            if (!capture->isStopped)
                onFailure(text.toStdString());
        });
        capture->camera.start();
    }

    void stop() override {
        if (!capture_)
            return;
        // The flag goes up before the camera stops, so that signals sent during the stop or before
        // the deferred deletion are ignored.
        capture_->isStopped = true;
        capture_->camera.stop();
        // This may be called from one of its own signals.
        capture_->deleteLater();
        capture_ = nullptr;
    }

private:
    QPointer<Capture> capture_;
};

} // namespace

std::shared_ptr<Camera> makeDesktopCamera() {
    return std::make_shared<DesktopCamera>();
}

} // namespace fendral

#else

std::shared_ptr<fendral::Camera> fendral::makeDesktopCamera() {
    return nullptr;
}

#endif
