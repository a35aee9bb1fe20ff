// Drives FendralExample itself with real pointer events. A twin of its screens runs offscreen in this process and gets
// the same gestures: it tells where things are, and what the display has to show before the next step.

#include "Example/ExampleTest.h"
#include "Platform/Qt/HostWidget.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QtEndian>
#include <gmock/gmock.h>

namespace fendral::test {
namespace {

// This limits one wait and not a whole test: each xdotool command and each call of `catchesUp`
// gets the full minute for itself.
constexpr int timeLimitInMilliseconds = 60'000;

// Splits the command at its spaces, runs it to its end and returns what it printed. The output is
// trimmed so that a window id can go straight into the next command.
QString xdotool(const QString& command) {
    QProcess process;
    process.start("xdotool", QProcess::splitCommand(command));
    if (!process.waitForFinished(timeLimitInMilliseconds) || process.exitCode() != 0)
        throw std::runtime_error("failed: xdotool " + command.toStdString());
    return process.readAllStandardOutput().trimmed();
}

/// The X server keeps its screen as an XWD file: big-endian header fields, a table of colours, and the pixels.
QImage readDisplay() {
    QFile file(qEnvironmentVariable("FENDRAL_FRAMEBUFFER"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("run this test through with-display.sh");
    const QByteArray dump = file.readAll();
    // `index` counts 32-bit words and not bytes, so `field(4)` reads the four bytes from offset
    // 16.
    const auto field = [&](int index) { return qFromBigEndian<qint32>(dump.constData() + 4 * index); };
    const int headerSize = field(0), width = field(4), height = field(5), bytesPerRow = field(12),
              colorCount = field(19);
    // The pixels follow the header and the colour table, whose entries take 12 bytes each.
    const auto* pixels = reinterpret_cast<const uchar*>(dump.constData()) + headerSize + 12 * colorCount;
    // A QImage built on foreign memory only refers to it, and `dump` ends with this function, so
    // the pixels have to be copied out.
    return QImage(pixels, width, height, bytesPerRow, QImage::Format_RGB32).copy();
}

// Compares every second pixel of every second row, which for 860 by 720 makes 154,800 samples, and
// accepts up to 99 that differ. `display` must be at least as large as `expected`, with the window
// at its top left corner.
bool showsAtItsOrigin(const QImage& display, const QImage& expected) {
    int differing = 0;
    for (int y = 0; y < expected.height(); y += 2) {
        for (int x = 0; x < expected.width(); x += 2) {
            const QRgb a = display.pixel(x, y), b = expected.pixel(x, y);
            // The comparison comes before the addition, so each sample adds 0 or 1. Channel
            // differences of 8, 8 and 8 make 24 and still pass, while 8, 8 and 9 count as
            // differing.
            differing +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 24;
        }
    }
    return differing < 100;
}

/// The numbers in the line of `output` that starts with `start`.
std::vector<double> numbersInLine(const QString& output, const QString& start) {
    // `start` goes into the pattern as it is, so it must hold no characters special to a regular
    // expression. Without a matching line the result is empty.
    const QString line =
        QRegularExpression("^" + start + ".*", QRegularExpression::MultilineOption).match(output).captured();
    std::vector<double> numbers;
    // Takes only numbers that follow a colon and a space: "x: 1.5, y: -2e-3" gives 1.5 and -0.002.
    for (const auto& match : QRegularExpression(": (-?[0-9][-+.e0-9]*)").globalMatch(line))
        numbers.push_back(match.captured(1).toDouble());
    return numbers;
}

class RealProgram : public ExampleTest {
protected:
    // Runs also when a failed assertion leaves a test early, so that the program does not outlive
    // it.
    ~RealProgram() override {
        program.kill();
        program.waitForFinished();
    }

    void start() {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // With a scale of 1 a point is one pixel, so positions taken from the twin serve as mouse
        // positions on the display.
        environment.insert("QT_SCALE_FACTOR", "1");
        environment.insert("LANGUAGE", "en");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setWorkingDirectory("/");
        program.start(FENDRAL_EXAMPLE_PROGRAM, {});

        const QString id = xdotool("search --sync --onlyvisible --name ^FendralExample$");
        // `showsAtItsOrigin` and `drag` both count from the display's corner, so the window has to
        // lie at 0, 0 and have the twin's size.
        xdotool(QString("windowmove %1 0 0 windowsize %1 %2 %3").arg(id).arg(size.width).arg(size.height));
        window->resize(size);
        launch();
    }

    /// A click, where the two points are the same.
    void drag(CGPoint from, CGPoint to) {
        constexpr int steps = 6;
        // The moves are gathered into one command, while the twin gets each of them at once.
        QString command;
        for (int step = 0; step <= steps; ++step) {
            const CGPoint exact = from + (to - from) * (double(step) / steps);
            // Both sides get the same whole pixels; a fraction that only the twin saw could make
            // the two crops differ.
            const CGPoint point{std::round(exact.x), std::round(exact.y)};
            command += QString("mousemove %1 %2 %3").arg(point.x).arg(point.y).arg(step == 0 ? "mousedown 1 " : "");
            step == 0 ? touch.down(point) : touch.move(point);
        }
        xdotool(command + "mouseup 1");
        touch.up();
        rest();
    }

    /// Waits until the display has come to rest on what the twin shows.
    testing::AssertionResult catchesUp() {
        const QImage expected = toQImage(window->snapshot());
        const QDeadlineTimer deadline(timeLimitInMilliseconds);
        // Three matches in a row are needed, and a mismatch sets the count back to 0, so a single
        // frame that happens to match in passing is not enough.
        for (int matches = 0; matches < 3; QThread::msleep(30)) {
            matches = showsAtItsOrigin(readDisplay(), expected) ? matches + 1 : 0;
            if (deadline.hasExpired() || program.waitForFinished(0)) {
                saveScreenshot(toUIImage(readDisplay()), "real program");
                saveScreenshot(toUIImage(expected), "real program, expected");
                return testing::AssertionFailure() << "the display does not show what it should";
            }
        }
        return testing::AssertionSuccess();
    }

    const CGSize size{860, 720};
    QProcess program;
};

TEST_F(RealProgram, CropsWithTheMouse) {
    start();
    ASSERT_TRUE(catchesUp());
    drag(pointOf("normalPresent"), pointOf("normalPresent"));
    ASSERT_TRUE(catchesUp());
    drag(pointOnCropBox(1, 1), pointOnCropBox(0.9, 0.6));
    ASSERT_TRUE(catchesUp());
    drag(pointOf("Adjust image angle"), pointOf("Adjust image angle") + CGPoint{60, 0});
    ASSERT_TRUE(catchesUp());
    // Read before "Done" is pressed, while the twin still has its crop screen.
    const CropInfo info = cropScreen().cropView()->getCropInfo();
    drag(pointOf("Done"), pointOf("Done"));
    ASSERT_TRUE(catchesUp());

    ASSERT_TRUE(isOnDemoScreen());
    // Shows that the drag on the angle control had an effect; two programs that both ignored it
    // would otherwise agree.
    EXPECT_GT(std::abs(info.rotation), 0.05);
    EXPECT_NEAR(shown().size().width / shown().size().height, 1, 0.02);

    const QString output = program.readAllStandardOutput();
    EXPECT_TRUE(output.contains("\nIs resettable: true\n"));
    for (const char* start : {"transformation is ", "cropInfo is "}) {
        const auto expected = numbersInLine(QString::fromStdString(printed.str()), start);
        // Two missing lines would give two empty lists, which compare as equal, so the twin's list
        // has to hold something first.
        ASSERT_GT(expected.size(), 10u);
        EXPECT_THAT(numbersInLine(output, start), testing::Pointwise(testing::DoubleNear(0.01), expected));
    }
}

} // namespace
} // namespace fendral::test
