// Starts FendralExample itself as a user does, with Qt choosing the platform. Where none can start, it has to say why;
// on a Wayland compositor, which with-compositor.sh starts, this reads what the compositor shows of it, and a twin of
// its first screen, offscreen in this process, tells what that has to be.

#include "Example/ExampleTest.h"
#include "Platform/Controllers/UIApplication.h"
#include "Platform/Qt/HostWidget.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace fendral::test {
namespace {

// Each `run` gets this limit for itself, but on Wayland a single deadline spans both waiting for
// the window and comparing its pixels.
constexpr int timeLimitInMilliseconds = 60'000;

/// The program's environment, less the platform that the tests choose for themselves.
QProcessEnvironment programEnvironment() {
    // The child would otherwise inherit the platform set for this process, and Qt would have no
    // choice to make.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("QT_SCALE_FACTOR", "1");
    environment.insert("LANGUAGE", "en");
    return environment;
}

// Takes the arguments as a list, so none needs quoting, and returns the output untrimmed. `folder`
// matters for tools that write their files into the working directory.
QString run(const QString& command, const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(command, arguments);
    if (!process.waitForFinished(timeLimitInMilliseconds) || process.exitCode() != 0)
        throw std::runtime_error("failed: " + command.toStdString());
    return process.readAllStandardOutput();
}

/// Where the compositor shows things, in points. A rectangle that it does not show is empty.
struct Scene {
    QRect output, panel, window, contents;
    int scale = 1;
};

// Reads the compositor's scene graph as text. The window appears in it only some time after the
// program starts, so callers repeat this until the rectangles they need are no longer empty.
Scene readScene() {
    const QString graph = run("weston-debug", {"scene-graph"});
    // The corners are read as groups 1 to 4, so `before` must not contain a capturing group of its
    // own.
    const auto rectangle = [&](const QString& before, const QString& after = {}) {
        const QString corners = R"(\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))";
        const QRegularExpressionMatch match = QRegularExpression(before + corners + after).match(graph);
        const auto number = [&](int index) { return match.captured(index).toInt(); };
        // The graph's second corner lies just outside the rectangle, while QRect counts its own as
        // inside. So (0, 32) -> (1024, 64) becomes 1024 x 32 and not 1025 x 33.
        return match.hasMatch() ? QRect(QPoint(number(1), number(2)), QPoint(number(3) - 1, number(4) - 1)) : QRect();
    };
    const QString window = R"(top-level window 'FendralExample'[^\n]*\n\s*position: )";
    // The contents are taken from the opaque region listed under the window's position, which
    // leaves out the frame around them. `[^\n]*` holds each match to its line, so that a position
    // is taken from the entry named before it.
    return {.output = rectangle(R"(Output 0 [^\n]*\n\s*position: )"),
            .panel = rectangle(R"(panel for output [^\n]*\n\s*position: )"),
            .window = rectangle(window),
            .contents = rectangle(window + R"([^\n]*\n\s*\[opaque: )", R"(\])"),
            .scale = QRegularExpression(R"(\n\s*scale: (\d+))").match(graph).captured(1).toInt()};
}

std::string describe(QSize size) {
    return QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString();
}

// Comparing such texts lets a failed expectation print, for example, "800 x 600 at 0, 32".
std::string describe(QRect rectangle) {
    return describe(rectangle.size()) + QString(" at %1, %2").arg(rectangle.x()).arg(rectangle.y()).toStdString();
}

/// What all outputs show, through the compositor's screenshot tool.
QImage screenshot() {
    // The folder starts empty, so the one picture in it must be the new one. It is deleted on
    // return, by which time the image has been loaded.
    const QTemporaryDir folder;
    run("weston-screenshooter", {}, folder.path());
    const QStringList files = QDir(folder.path()).entryList({"*.png"});
    if (files.size() != 1)
        throw std::runtime_error("the compositor took no screenshot");
    return QImage(QDir(folder.path()).filePath(files.front())).convertToFormat(QImage::Format_RGB32);
}

TEST(StartUp, NamesThePlatformsThatItTriedWhenNoneCanStart) {
    // `tried` and `chosen` are pieces of a regular expression, not plain text.
    struct Case {
        std::vector<std::pair<QString, QString>> environment;
        QString tried;
        QString chosen;
    };
    // A platform that is not installed, and Qt's own choice with a compositor that is not there, and no X display.
    const Case cases[] = {
        {.environment = {{"QT_QPA_PLATFORM", "nowhere"}},
         .tried = "    nowhere: its Qt plug-in is not installed\n",
         .chosen = R"(QT_QPA_PLATFORM is "nowhere", WAYLAND_DISPLAY is [^\n]+ and DISPLAY is not set)"},
        {.environment = {{"WAYLAND_DISPLAY", "no-compositor"}},
         .tried = "    wayland: [^\n]+\n    xcb: [^\n]+\n",
         .chosen = R"(QT_QPA_PLATFORM is not set, WAYLAND_DISPLAY is "no-compositor" and DISPLAY is not set)"}};

    for (const Case& test : cases) {
        QProcessEnvironment environment = programEnvironment();
        environment.remove("DISPLAY");
        // Set after the removal of DISPLAY and over inherited values, so that a case has the last
        // word.
        for (const auto& [name, value] : test.environment)
            environment.insert(name, value);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(FENDRAL_EXAMPLE_PROGRAM, {});
        // The program has to end by itself; one that did open a window would run into the time
        // limit here.
        ASSERT_TRUE(program.waitForFinished(timeLimitInMilliseconds));

        // Libraries may write to the error stream before the report.
        const QString said = program.readAllStandardError();
        // With the multiline option `^` matches at the start of any line, which lets other output
        // come before the report, but `\z` allows nothing after it.
        const QRegularExpression expected(
            "^FendralExample could not open a window, for no platform could start:\n" + test.tried +
                R"(Installed platforms, of which QT_QPA_PLATFORM chooses one: [^\n]*\bwayland\b[^\n]*\bxcb\b[^\n]*\.\n)" +
                "Here " + test.chosen + "\\.\n\\z",
            QRegularExpression::MultilineOption);
        EXPECT_TRUE(expected.match(said).hasMatch()) << said.toStdString();
        EXPECT_EQ(program.exitCode(), EXIT_FAILURE);
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

class OnWayland : public ExampleTest {
protected:
    ~OnWayland() override {
        program.kill();
        program.waitForFinished();
    }

    QProcess program;
};

TEST_F(OnWayland, TheWindowWithItsFrameFitsWhatTheScreenShowsAndShowsWhatItsTwinDraws) {
    // With DISPLAY set, Qt could fall back on X, and the window would not be the compositor's.
    ASSERT_FALSE(qEnvironmentVariableIsSet("DISPLAY")) << "run this test through with-compositor.sh";
    program.setProcessEnvironment(programEnvironment());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setWorkingDirectory("/");
    program.start(FENDRAL_EXAMPLE_PROGRAM, {});

    Scene scene;
    const QDeadlineTimer deadline(timeLimitInMilliseconds);
    // The rectangles start out empty, so the scene is read at least once. The panel is awaited
    // too, because its height decides how much room the window has.
    for (; scene.contents.isEmpty() || scene.panel.isEmpty(); QThread::msleep(30)) {
        ASSERT_FALSE(deadline.hasExpired() || program.waitForFinished(0)) << "the program shows no window";
        scene = readScene();
    }

    // The desktop's panel lies along the top of the output.
    const QRect shown = scene.output.adjusted(0, scene.panel.height(), 0, 0);
    const QSize wanted = QSizeF(UIApplicationInfo{}.windowSize.width, UIApplicationInfo{}.windowSize.height).toSize();
    // Both sides of the frame together, in each direction.
    const QSize frame = scene.window.size() - scene.contents.size();
    // `expandedTo` takes the larger value in each direction, so the sizes stay equal only if the
    // window fits in both. With 1024 x 608 shown and 900 x 700 needed it gives 1024 x 700, and the
    // window should be maximized.
    if (shown.size().expandedTo(wanted + frame) == shown.size())
        EXPECT_EQ(describe(scene.contents.size()), describe(wanted)) << "a window that fits has the size it asks for";
    else
        EXPECT_EQ(describe(scene.window), describe(shown)) << "a window that does not fit is maximized";
    ASSERT_TRUE(shown.contains(scene.window)) << describe(scene.window) << " lies beyond " << describe(shown);

    // The twin takes the size that the window really got, which differs from `wanted` when it is
    // maximized.
    window->resize({CGFloat(scene.contents.width()), CGFloat(scene.contents.height())});
    launch();
    const UIImage expected = window->snapshot(scene.scale);
    // The scene is in points and the screenshot in pixels: at scale 2, contents at 10, 42 start at
    // pixel 20, 84.
    const QRect contentsInPixels(scene.contents.topLeft() * scene.scale, scene.contents.size() * scene.scale);
    UIImage actual;
    for (bool same = false; !same; QThread::msleep(30)) {
        actual = toUIImage(screenshot().copy(contentsInPixels));
        same = hasSamePixels(actual, expected);
        // Looked at only after a mismatch, so a picture that matches just as time runs out still
        // passes.
        if (!same && (deadline.hasExpired() || program.waitForFinished(0))) {
            saveScreenshot(actual, "on wayland");
            saveScreenshot(expected, "on wayland, expected");
            FAIL() << "the window does not show what it should: " << hasSamePixels(actual, expected).message();
        }
    }
    // Keeps the whole screen, frame and panel included. Width and scale in the name, as in "on
    // wayland-1024@2", keep runs on different outputs apart.
    saveScreenshot(toUIImage(screenshot()),
                   "on wayland-" + std::to_string(scene.output.width()) + "@" + std::to_string(scene.scale));
}

} // namespace
} // namespace fendral::test
