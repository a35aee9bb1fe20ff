// Opens any bytes as a photo file and, if that gives an image, crops it as the last bytes say.

#include "Fendral/Extensions/UIImageExtensions.h"
#include "Platform/Foundation/DispatchQueue.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QThreadPool>
#include <cmath>
#include <numbers>

namespace {

/// The `index`th of the last eight bytes as a number from 0 to 1.
double fraction(const QByteArray& bytes, int index) {
    return bytes.size() > index ? quint8(bytes[bytes.size() - 1 - index]) / 255.0 : 0.5;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // One thread and fixed hashes, so that a run with the same seed takes the same paths.
    QHashSeed::setDeterministicGlobalSeed();
    // The decoders' complaints about damaged input are expected, and drown what matters.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QGuiApplication application(*argc, *argv);
    // Our queue draws in bands, and Qt's pool scales images.
    fendral::GlobalQueue::setMaxThreadCount(1);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const std::optional<fendral::UIImage> image = fendral::UIImage::contentsOfDevice(file);
    if (!image)
        return 0;

    // At most 64 x 64 pixels come out, turned, zoomed, mirrored and moved.
    const auto at = [&](int index) { return fraction(bytes, index); };
    const fendral::CGSize imageSize = image->size();
    const double scale = 0.25 + 4 * at(0);
    fendral::CropInfo cropInfo{
        .translation = {(at(1) - 0.5) * imageSize.width, (at(2) - 0.5) * imageSize.height},
        .rotation = (at(3) - 0.5) * 4 * std::numbers::pi,
        .scaleX = at(4) < 0.5 ? -scale : scale,
        .scaleY = at(5) < 0.5 ? -scale : scale,
        .cropSize = {(1 + 63 * at(6)) * scale, (1 + 63 * at(7)) * scale},
        .imageViewSize = imageSize,
    };
    fendral::crop(*image, cropInfo);
    return 0;
}
