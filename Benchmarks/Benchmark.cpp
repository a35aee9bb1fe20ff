// Measures Fendral through its public interface, turn by turn with its references, and prints the ratios of the
// medians.

#include "Fendral/Fendral.h"
#include "Platform/Controllers/UIWindow.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/TextLine.h"
#include "Platform/Views/UIScrollView.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <iostream>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <sys/mman.h>

namespace {

using namespace fendral;

// At four bytes a pixel this is 96 MB of picture, 24 megapixels.
constexpr QSize photoSize(6000, 4000);
// Turned by ten degrees about the photo's middle, this crop still lies inside the photo. Its half
// height needs 2400 * sin 10° + 1600 * cos 10°, about 1992 of the 2000 rows there are, so no empty
// border enters the comparisons. A larger angle or crop would break that.
constexpr QSize cropSize(4800, 3200);
constexpr QSize frameSize(1920, 1080);
constexpr double degrees = 10;
constexpr double radians = degrees * std::numbers::pi / 180;

// Ends the process with a failure status, so that ratios of unequal work are never summed up. In
// the child that measures memory the message goes to the error stream, and the parent then finds
// no number in the output.
void require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "The benchmark is void: %s.\n", what);
    std::exit(EXIT_FAILURE);
}

/// In milliseconds. What `work` returns is released after the clock has stopped.
template <class Work>
double timeOf(Work work) {
    // A steady clock is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    // The result needs a name to outlive the return expression below, and so `work` must return
    // something. That is why drawFrame and paint return true.
    [[maybe_unused]] const auto result = work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Prints each figure as it is measured and keeps only the ratio for the closing table. A ratio
// below 1 means that the first function took less than its reference.
class Report {
public:
    /// Each function measures one run.
    void compare(const char* name, int runs, const std::function<double()>& ours,
                 const std::function<double()>& reference) {
        std::vector<double> ourTimes;
        std::vector<double> referenceTimes;
        // The two take turns, so a slow drift in the machine's speed falls on both alike. Both
        // therefore also run against whatever state the other has left.
        for (int run = 0; run < runs; ++run) {
            ourTimes.push_back(ours());
            referenceTimes.push_back(reference());
        }
        add(name, median(ourTimes), median(referenceTimes), "ms");
    }

    void add(const char* name, double ours, double reference, const char* unit) {
        // C output still works after main has silenced std::cout.
        std::printf("%-22s Fendral %7.1f %s, reference %7.1f %s\n", name, ours, unit, reference, unit);
        std::fflush(stdout);
        // For example, 12 ms against 48 ms is kept as 0.25.
        ratios_.emplace_back(name, ours / reference);
    }

    void printRatios() const {
        std::printf("\n");
        for (const auto& [name, ratio] : ratios_)
            std::printf("%s %.2f\n", name, ratio);
    }

private:
    // Sorts its own copy. With 31 runs it takes index 15, which has 15 values on either side; an
    // even count would give the upper of the two middle ones. There must be at least one run.
    static double median(std::vector<double> values) {
        std::ranges::sort(values);
        return values[values.size() / 2];
    }

    // Holds bare pointers, in the order of measuring, so a name must outlive the report. The
    // callers pass string literals.
    std::vector<std::pair<const char*, double>> ratios_;
};

/// The sample picture at its own resolution, repeated, so that there is detail in every pixel.
QImage makePhoto() {
    const QImage sample(SAMPLE_PICTURE);
    require(!sample.isNull(), "the sample picture is missing");
    QImage photo(photoSize, QImage::Format_RGB32);
    // The textured brush repeats the sample from the corner without scaling it. The painter is a
    // temporary, so painting has ended before the photo is returned.
    QPainter(&photo).fillRect(photo.rect(), QBrush(sample));
    return photo;
}

// Wraps the pixels without a copy, so the matrix is valid only while the image's buffer lives. The
// cast is there because cv::Mat takes a mutable pointer; callers must only read. The image must
// have 32 bits a pixel.
cv::Mat asMat(const QImage& image) {
    return {image.height(), image.width(), CV_8UC4, const_cast<uchar*>(image.constBits()),
            size_t(image.bytesPerLine())};
}

/// The middle of the photo, pixel for pixel.
CropInfo middleCrop(double rotation) {
    // The image view is given the photo's own size, so that no scaling comes between the crop and
    // the pixels.
    return {.rotation = rotation,
            .cropSize = {CGFloat(cropSize.width()), CGFloat(cropSize.height())},
            .imageViewSize = {CGFloat(photoSize.width()), CGFloat(photoSize.height())}};
}

cv::Mat turnWithOpenCV(const QImage& photo) {
    // OpenCV puts pixel centres at whole coordinates, so 6000 columns have their middle at 2999.5,
    // not 3000.
    const cv::Point2f center((photoSize.width() - 1) / 2.0f, (photoSize.height() - 1) / 2.0f);
    // A positive angle turns counterclockwise in OpenCV, hence the minus sign.
    cv::Mat matrix = cv::getRotationMatrix2D(center, -degrees, 1);
    // Moves the result 600 left and 400 up, which brings the photo's middle from 2999.5 to 2399.5,
    // the middle of 4800 columns.
    matrix.at<double>(0, 2) -= (photoSize.width() - cropSize.width()) / 2;
    matrix.at<double>(1, 2) -= (photoSize.height() - cropSize.height()) / 2;
    cv::Mat turned;
    cv::warpAffine(asMat(photo), turned, matrix, {cropSize.width(), cropSize.height()}, cv::INTER_LINEAR);
    return turned;
}

/// A crop's worth of bytes, on all cores, each filling whole huge pages of fresh memory.
std::shared_ptr<void> copyAsFastAsPossible(const QImage& photo) {
    constexpr std::size_t page = 2 << 20;
    constexpr std::size_t size = std::size_t(4) * cropSize.width() * cropSize.height();
    // The 61,440,000 bytes fill 29.3 huge pages, so 30 are touched. One spare page pays for moving
    // the start to a boundary, the other lets the last huge page lie wholly inside the mapping.
    constexpr std::size_t room = size + 2 * page;
    void* const mapping = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Must come before the first write, since memory is backed by pages when it is first touched.
    madvise(mapping, room, MADV_HUGEPAGE);
    // The next multiple of the page size. A mapping that is already aligned moves on by one full
    // page, which the room allows for.
    uchar* const start = static_cast<uchar*>(mapping) + page - reinterpret_cast<std::uintptr_t>(mapping) % page;
    // Rounded up to 30 pieces. Each begins on its own huge page, so no two threads fault in the
    // same one.
    DispatchQueue::global().concurrentPerform((size + page - 1) / page, [&](int index) {
        // The last piece is shorter: 61,440,000 less 29 full pages leaves 622,592 bytes.
        std::memcpy(start + index * page, photo.constBits() + index * page, std::min(page, size - index * page));
    });
    // Unmaps from the address that mmap gave, not from the aligned start. As the result of
    // timeOf's work, this is released outside the measured time.
    return {mapping, [](void* memory) { munmap(memory, room); }};
}

/// A controller in a window of the frame's size, with its first frame drawn.
class Screen {
public:
    explicit Screen(std::shared_ptr<UIViewController> controller) : widget_(std::move(controller)) {
        // The size is set before the window is shown, and the pending events are handled before
        // the first frame, so later frames do not pay for the opening.
        widget_.resize(frameSize);
        widget_.show();
        QCoreApplication::processEvents();
        drawFrame();
    }

    bool drawFrame() {
        // repaint() paints before it returns, whereas update() would only queue the work and leave
        // it out of the time.
        widget_.repaint();
        return true;
    }

    UIWindow& window() const { return *widget_.uiWindow(); }

private:
    HostWidget widget_;
};

// Works the crop screen through touches, wheel steps and its public interface. grabDial puts the
// finger down, dragDial relies on it being there, and releaseDial lifts it where the last move
// ended.
class CropScreen : public Screen {
public:
    // Delegates to the private constructor, so that one controller reaches both the base class and
    // the member here.
    explicit CropScreen(const UIImage& photo, const Config& config = {})
        : CropScreen(cropViewController(photo, config)) {}

    CropViewProtocol& cropView() const { return *controller_->cropView(); }

    void grabDial() {
        const auto& views = cropView().subviews();
        // The dial is known by the interface it implements, not by its place among the subviews.
        const auto dial = std::ranges::find_if(
            views, [](const auto& view) { return dynamic_cast<RotationControlViewProtocol*>(view.get()) != nullptr; });
        // Touches are sent in window coordinates, so the dial's middle is converted once and then
        // moved along.
        finger_ = (*dial)->convertTo((*dial)->bounds().mid(), window());
        touch(UITouchPhase::began);
        moveDial(-35);
        RunLoop::main().advance(1);
        // The drag must have turned the picture by more than 5 degrees either way; otherwise the
        // frames measured later would show nothing turning.
        require(std::abs(cropView().getCropInfo().rotation) > radians / 2, "the dial does not turn the picture");
    }

    /// A small step, to and fro, and the frame that shows it.
    bool dragDial() {
        // The step starts at 2, so the moves go -2, +2, -2 and so on. Every frame has a change to
        // show, yet the finger does not wander off over a hundred runs.
        moveDial(step_ = -step_);
        return drawFrame();
    }

    void releaseDial() { touch(UITouchPhase::ended); }

    /// A wheel step into the photo or back out, about the middle of the crop view, and the frame that shows it.
    bool wheelPhoto() {
        const CGPoint middle = cropView().convertTo(cropView().bounds().mid(), window());
        // Inverted before use: the first step zooms by 1.15, the second by 1 / 1.15, and each pair
        // cancels out.
        zoomStep_ = 1 / zoomStep_;
        window().sendWheel(middle, {}, zoomStep_);
        return drawFrame();
    }

    /// Turns the photo, and zooms in until the crop has the size of the others.
    void straighten() {
        cropView().rotate(Angle::fromDegrees(degrees));
        Transformation state = cropView().makeTransformation();
        // If 4848 pixels were expected where 4800 are wanted, this would be 1.01, a slight zoom
        // in.
        const CGFloat zoom = cropView().getExpectedCropImageSize().width / cropSize.width();
        // A reference into the state, so the next assignment changes what is applied below.
        CGRect& visible = state.cropWorkbenchViewBounds;
        // The content grows about its origin while the visible part keeps its size. With a zoom of
        // 1.01 a middle at 500 moves to 505, and the same spot of the photo stays in the centre.
        visible = CGRect::centeredAt(visible.mid() * zoom, visible.size);
        // The offset repeats the origin of the visible bounds and has to change with it.
        state.offset = visible.origin;
        state.scale *= zoom;
        controller_->didSelectTransform(state);
        require(cropView().getExpectedCropImageSize() == middleCrop(0).cropSize, "the crop view has another crop");
    }

private:
    explicit CropScreen(const std::shared_ptr<CropViewController>& controller)
        : Screen(controller), controller_(controller) {}

    void touch(UITouchPhase phase) { window().sendTouches(phase, {{.locationInWindow = finger_, .isPointer = true}}); }

    // Moves add up in finger_, so each touch starts from where the last one was.
    void moveDial(CGFloat distance) {
        finger_.x += distance;
        touch(UITouchPhase::moved);
    }

    std::shared_ptr<CropViewController> controller_;
    CGPoint finger_;
    CGFloat step_ = 2;
    CGFloat zoomStep_ = 1 / 1.15;
};

Config withAutoAdjustment() {
    Config config;
    config.cropToolbarConfig.toolbarButtonOptions.insert(ToolbarButtonOptions::autoAdjust);
    return config;
}

void measureCrops(Report& report, const QImage& photo) {
    const UIImage image = toUIImage(photo);
    const auto turned = [&] { return crop(image, middleCrop(radians)).value(); };
    const auto straight = [&] { return crop(image, middleCrop(0)).value(); };
    // The middle of a 6000 by 4000 rectangle is (2999, 1999) in whole numbers, which puts this
    // one's corner at (600, 400), the shift used for OpenCV.
    QRect middle({}, cropSize);
    middle.moveCenter(photo.rect().center());
    // Two ways of interpolating may round differently, so a close match is enough: 40 dB is a root
    // mean square error of 2.55 in 255. The straight crop only copies pixels and must match
    // exactly.
    require(cv::PSNR(asMat(toQImage(turned())), turnWithOpenCV(photo)) > 40, "the turned crop differs from OpenCV's");
    require(toQImage(straight()) == photo.copy(middle), "the straight crop differs from Qt's");

    const auto timeTurned = [&] { return timeOf(turned); };
    report.compare("turned_vs_opencv", 31, timeTurned, [&] { return timeOf([&] { return turnWithOpenCV(photo); }); });
    report.compare("turned_vs_copy", 31, timeTurned,
                   [&] { return timeOf([&] { return copyAsFastAsPossible(photo); }); });
    report.compare(
        "straight_vs_qimage", 31, [&] { return timeOf(straight); },
        [&] { return timeOf([&] { return photo.copy(middle); }); });
}

void measureShapes(Report& report, const QImage& photo) {
    Config config;
    // Made before the configuration is changed, so this screen has the default shape.
    CropScreen rectangle(toUIImage(photo), config);
    config.cropViewConfig.cropShapeType = CropShapeType::Ellipse{};
    config.cropViewConfig.setCropBorderWidth(40);
    config.cropViewConfig.cropBorderColor = UIColor::red();
    CropScreen ellipse(toUIImage(photo), config);
    rectangle.straighten();
    ellipse.straighten();

    const auto cropOf = [](const CropScreen& screen) { return screen.cropView().crop().croppedImage.value(); };
    const QImage cut = toQImage(cropOf(ellipse));
    // Centred in the crop. Its corners are 1400 and 800 from the middle, and (1400 / 2400)² + (800
    // / 1600)² is about 0.59, well within the ellipse and clear of its border.
    const cv::Rect inside(1000, 800, 2800, 1600);
    // Three checks: the inside equals the rectangle's crop to the bit, the corner is fully
    // transparent, and a point 30 pixels in at half height lies in the red border.
    require(cv::norm(asMat(cut)(inside), asMat(toQImage(cropOf(rectangle)))(inside)) == 0 && cut.pixel(0, 0) == 0 &&
                cut.pixelColor(30, 1600) == Qt::red,
            "the ellipse is not the rectangle, cut and bordered");
    report.compare(
        "ellipse_vs_rect", 31, [&] { return timeOf([&] { return cropOf(ellipse); }); },
        [&] { return timeOf([&] { return cropOf(rectangle); }); });
}

void measureFrames(Report& report, const QImage& photo) {
    const auto reduced = [&](int width) { return photo.scaledToWidth(width, Qt::SmoothTransformation); };
    const QImage half = reduced(3000);
    QImage frame(frameSize, QImage::Format_RGB32);
    const auto paint = [&] {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(frameSize.width() / 2.0, frameSize.height() / 2.0);
        painter.rotate(degrees);
        // Makes the 3000 by 2000 picture 2160 by 1440, which still covers all of the frame when
        // turned by ten degrees.
        painter.scale(0.72, 0.72);
        painter.drawImage(-half.width() / 2, -half.height() / 2, half);
        return true;
    };
    const auto timePainter = [&] { return timeOf(paint); };

    CropScreen large(toUIImage(photo));
    const auto timeDrag = [](CropScreen& screen) { return timeOf([&] { return screen.dragDial(); }); };
    large.grabDial();
    report.compare(
        "frame_vs_painter", 101, [&] { return timeDrag(large); }, timePainter);

    large.releaseDial();
    const auto timeFade = [&] {
        // Moves the held time on before the clock starts. The 101 runs spread over about 0.4 s
        // after the release, each with a frame at a new moment.
        RunLoop::main().advance(0.004);
        return timeOf([&] { return large.drawFrame(); });
    };
    report.compare("blur_frame_vs_painter", 101, timeFade, timePainter);

    // 1732 by 1155 pixels, about two megapixels.
    CropScreen small(toUIImage(reduced(1732)));
    RunLoop::main().advance(1);
    // The large screen has been dragged already. It is reset so that both screens are grabbed from
    // the start.
    large.cropView().reset();
    large.grabDial();
    small.grabDial();
    report.compare(
        "frame_24mp_vs_2mp", 101, [&] { return timeDrag(large); }, [&] { return timeDrag(small); });

    // Steps a frame apart make one gesture of the wheel, whose end and whose indicators wait on the clock.
    large.releaseDial();
    RunLoop::main().advance(1);
    const auto timeWheel = [&] {
        RunLoop::main().advance(1.0 / 60);
        return timeOf([&] { return large.wheelPhoto(); });
    };
    const CGFloat scale = large.cropView().makeTransformation().scale;
    // An untimed step first, which shows that the wheel has an effect before any figure rests on
    // it.
    timeWheel();
    require(large.cropView().makeTransformation().scale != scale, "the wheel does not zoom the photo");
    report.compare("wheel_frame_vs_painter", 101, timeWheel, timePainter);
}

/// The scroll view's own share of a wheel gesture: 200 steps a frame apart, with its indicators off and with them on.
void measureScrolling(Report& report) {
    const auto timeSteps = [](bool showsIndicators) {
        const auto window = std::make_shared<UIWindow>(CGSize{400, 400});
        const auto view = std::make_shared<UIScrollView>(CGRect{0, 0, 400, 400});
        view->showsVerticalScrollIndicator = view->showsHorizontalScrollIndicator = showsIndicators;
        view->setContentSize({400, 40000});
        // Half way down the content, so that steps of 40 either way never meet an end.
        view->setContentOffset({0, 20000});
        window->addSubview(view);
        const double time = timeOf([&] {
            for (int step = 0; step < 200; ++step) {
                window->sendWheel({200, 200}, {0, step % 2 == 0 ? 40.0 : -40.0}, 1);
                RunLoop::main().advance(1.0 / 60);
            }
            return true;
        });
        // Outside the measured time, this lets the gesture and the indicators come to rest before
        // the window goes.
        RunLoop::main().advance(1);
        return time;
    };
    report.compare(
        "wheel_off_vs_on", 31, [&] { return timeSteps(false); }, [&] { return timeSteps(true); });
}

void measureOpening(Report& report, const QImage& photo, const QString& file) {
    // A new image each time, which has no reduced copies yet.
    const auto open = [&] { return std::make_unique<CropScreen>(toUIImage(photo), withAutoAdjustment()); };
    // The screen is returned by pointer, so taking it down is not part of the time.
    report.compare(
        "open_vs_decode", 11, [&] { return timeOf(open); }, [&] { return timeOf([&] { return QImage(file); }); });

    // A file costs what a photo of its size costs, however many segments it holds.
    const QTemporaryDir folder;
    const QString photoFile = folder.filePath("photo.jpg"), segmentsFile = folder.filePath("segments.jpg");
    require(photo.scaled(1500, 1000).save(photoFile, "JPG", 90), "a photo cannot be written");
    QImage tiny(16, 16, QImage::Format_RGB32);
    tiny.fill(Qt::gray);
    QByteArray segments;
    QBuffer buffer(&segments);
    require(tiny.save(&buffer, "JPG"), "a JPEG cannot be written");
    // Each inserted segment takes four bytes. A photo of 400,000 bytes and a tiny picture of 800
    // would give 99,800 of them, and file sizes that differ by less than four bytes.
    const qint64 comments = (QFileInfo(photoFile).size() - segments.size()) / 4;
    // Goes in after the two-byte marker that opens a JPEG.
    segments.insert(2, QByteArray::fromHex("fffe0002").repeated(comments));
    QFile padded(segmentsFile);
    require(padded.open(QIODevice::WriteOnly) && padded.write(segments) == segments.size(), "a file cannot be written");
    // Closing writes out what is buffered, before the file is read back by its path.
    padded.close();
    const auto opening = [](const QString& path) {
        return [path] { return timeOf([&] { return UIImage::contentsOfFile(path.toStdString()).value(); }); };
    };
    report.compare("segments_vs_photo", 11, opening(segmentsFile), opening(photoFile));
}

/// Long lines cut to the width of a label, as every draw of a label does. The cost grows with the length no faster
/// than the reference's.
void measureEliding(Report& report) {
    constexpr std::pair<const char*, std::size_t> lengths[] = {
        {"elide_250_vs_qt", 250}, {"elide_500_vs_qt", 500}, {"elide_1000_vs_qt", 1000}, {"elide_2000_vs_qt", 2000}};
    const UIFont font = UIFont::systemFont(17);
    const QFontMetricsF metrics(font.asQFont());
    for (const auto& [name, length] : lengths) {
        std::string text;
        while (text.size() < length)
            text += "Straighten the horizon, then crop the photo to a square. ";
        // The text is plain ASCII, so bytes and characters agree and both sides get the same
        // length.
        text.resize(length);
        const QString reference = QString::fromStdString(text);
        // The line is built anew inside the measured time, so no run can draw on a layout kept in
        // it from an earlier one.
        report.compare(
            name, 31, [&] { return timeOf([&] { return TextLine(text, font).elided(200); }); },
            [&] { return timeOf([&] { return metrics.elidedText(reference, Qt::ElideRight, 200); }); });
    }
}

/// Runs in a process of its own, and prints its peak in kilobytes. Without a file it shows an empty window.
int printPeakMemory(const QString& file) {
    if (file.isEmpty()) {
        const Screen empty(std::make_shared<UIViewController>());
    } else {
        CropScreen screen(UIImage::contentsOfFile(file.toStdString()).value(), withAutoAdjustment());
        screen.grabDial();
        screen.dragDial();
        screen.releaseDial();
        RunLoop::main().advance(0.25);
        screen.drawFrame();
        screen.straighten();
        // Still held while the next frame is drawn, so the peak includes both.
        const CropOutput output = screen.cropView().crop();
        screen.drawFrame();
    }
    // The kernel's VmHWM is a high-water mark. It can be read after the screens are gone and still
    // includes them.
    QFile status("/proc/self/status");
    require(status.open(QIODevice::ReadOnly), "the peak memory cannot be read");
    std::puts(qPrintable(QRegularExpression(R"(VmHWM:\s*(\d+))").match(status.readAll()).captured(1)));
    return EXIT_SUCCESS;
}

void measureMemory(Report& report, const QImage& photo, const QString& file) {
    // Starts this program again, because the mark never falls and the parent's would include all
    // the earlier measurements.
    const auto peakWith = [](const QString& argument) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {"--peak-memory", argument});
        process.waitForFinished(-1);
        // Only the last line counts, so other output before it does no harm. Text that is not a
        // number becomes 0 and is caught below.
        const double kilobytes = process.readAllStandardOutput().trimmed().split('\n').last().toDouble();
        require(kilobytes > 0, "the peak memory could not be measured");
        // From units of 1024 bytes to millions of bytes: 250,000 becomes 256 MB.
        return kilobytes * 1024 / 1e6;
    };
    // Taking off an empty window's peak leaves what the photo and its editing add, set against the
    // photo's 96 MB.
    report.add("memory_vs_photo", peakWith(file) - peakWith({}), photo.sizeInBytes() / 1e6, "MB");
}

} // namespace

int main(int argc, char** argv) {
    // Has to be set before the application object, which picks its platform when it is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    // Animations are held at the moment that is being measured.
    Clock::setManual(true);
    // The library's own log would get between the figures.
    std::cout.setstate(std::ios::failbit);
    // Comes before the photo is made, which would otherwise count towards the child's peak.
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.value(1) == "--peak-memory")
        return printPeakMemory(arguments.value(2));

    const QImage photo = makePhoto();
    const QTemporaryDir folder;
    const QString file = folder.filePath("photo.jpg");
    require(photo.save(file, nullptr, 90), "the photo cannot be saved");

    Report report;
    measureCrops(report, photo);
    measureShapes(report, photo);
    measureFrames(report, photo);
    measureScrolling(report);
    measureOpening(report, photo, file);
    measureEliding(report);
    measureMemory(report, photo, file);
    report.printRatios();
}
