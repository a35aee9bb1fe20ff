#include "Platform/Controllers/UIApplication.h"
#include "Platform/Qt/HostWidget.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <cstdio>

namespace fendral {
namespace {

std::string programName;

struct HeldBackMessage {
    QtMsgType type;
    QString text;
};
std::vector<HeldBackMessage> startUpMessages;

/// Qt tries one platform after another and reports each that fails in a line of its own, after the lines that say why.
/// When none can start, it lists those that are installed and aborts.
QString reportOnPlatforms(const QString& fatalMessage) {
    static const QRegularExpression verdict(R"re(^Could not (find|load) the Qt platform plugin "([^"]*)")re");
    QString tried;
    QStringList reasons;
    for (const auto& [type, text] : startUpMessages) {
        const QRegularExpressionMatch match = verdict.match(text);
        if (match.hasMatch()) {
            const bool isInstalled = match.captured(1) == "load";
            const QString why = !isInstalled        ? "its Qt plug-in is not installed"
                                : reasons.isEmpty() ? "its Qt plug-in is installed but could not start"
                                                    : reasons.join("; ");
            tried += QString("    %1: %2\n").arg(match.captured(2), why);
            reasons.clear();
        } else if (type == QtWarningMsg || type == QtCriticalMsg) {
            reasons.append(text.trimmed());
        }
    }

    const QString name = QString::fromStdString(programName);
    if (tried.isEmpty())
        return QString("%1 could not start: %2\n").arg(name, fatalMessage.trimmed());

    QStringList installed =
        QRegularExpression(R"(Available platform plugins are: ([^.\n]*))").match(fatalMessage).captured(1).split(", ");
    installed.removeAll(QString());
    installed.sort();
    const auto variable = [](const char* name) {
        return qEnvironmentVariableIsSet(name) ? QString("%1 is \"%2\"").arg(name, qEnvironmentVariable(name))
                                               : QString("%1 is not set").arg(name);
    };
    return QString("%1 could not open a window, for no platform could start:\n%2"
                   "Installed platforms, of which QT_QPA_PLATFORM chooses one: %3.\nHere %4, %5 and %6.\n")
        .arg(name, tried, installed.isEmpty() ? "none" : installed.join(", "), variable("QT_QPA_PLATFORM"),
             variable("WAYLAND_DISPLAY"), variable("DISPLAY"));
}

/// Until a platform has started, Qt's messages are kept back. When none can start, they become a line for each that Qt
/// tried, in place of many lines that end in a list of plug-ins.
void holdBackMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg)
        return startUpMessages.push_back({type, message});
    std::fputs(reportOnPlatforms(message).toLocal8Bit().constData(), stderr);
    std::_Exit(EXIT_FAILURE);
}

void tellOfState(UIApplicationDelegate& delegate, Qt::ApplicationState from, Qt::ApplicationState to) {
    UIApplication& application = UIApplication::shared();
    const auto isInBackground = [](Qt::ApplicationState state) { return state < Qt::ApplicationInactive; };
    if (from == Qt::ApplicationActive)
        delegate.applicationWillResignActive(application);
    if (isInBackground(to) && !isInBackground(from))
        delegate.applicationDidEnterBackground(application);
    if (isInBackground(from) && !isInBackground(to))
        delegate.applicationWillEnterForeground(application);
    if (to == Qt::ApplicationActive)
        delegate.applicationDidBecomeActive(application);
}

QSize toQSize(CGSize size) {
    return QSizeF(size.width, size.height).toSize();
}

/// Shows a window that with its frame does not fit the screen's available area maximized, for only the window manager
/// or the compositor knows what the screen shows: on Wayland that area is the whole output, panels included. The frame
/// is known once the window is shown, and on Wayland Qt draws it; until the compositor has first answered, a window
/// can still be maximized before anything of it is drawn.
void showFitted(QWidget& window, QSize size) {
    window.show();
    const QMargins frame = window.windowHandle()->frameMargins();
    const QSize available = window.screen()->availableSize();
    if (size.grownBy(frame).boundedTo(available) == size.grownBy(frame))
        return;
    window.resize(size.boundedTo(available.shrunkBy(frame)));
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

} // namespace

int UIApplicationMain(int argc, char** argv, UIApplicationDelegate& delegate, const UIApplicationInfo& info) {
    programName = info.name;
    const QtMessageHandler handler = qInstallMessageHandler(holdBackMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(handler);
    for (const auto& [type, text] : startUpMessages)
        qWarning().noquote() << text;
    QApplication::setApplicationName(QString::fromStdString(info.name));

    HostWidget widget(info.makeInitialViewController());
    widget.setWindowTitle(QString::fromStdString(info.name));
    widget.setMinimumSize(toQSize(info.minimumWindowSize));
    widget.resize(toQSize(info.windowSize).boundedTo(widget.screen()->availableSize()));
    delegate.window = widget.uiWindow();

    int status = EXIT_FAILURE;
    if (delegate.applicationDidFinishLaunching(UIApplication::shared())) {
        QObject::connect(&application, &QGuiApplication::applicationStateChanged, &widget,
                         [&delegate, last = Qt::ApplicationInactive](Qt::ApplicationState state) mutable {
                             tellOfState(delegate, std::exchange(last, state), state);
                         });
        showFitted(widget, toQSize(info.windowSize));
        status = QApplication::exec();
        delegate.applicationWillTerminate(UIApplication::shared());
    }
    delegate.window = nullptr;
    return status;
}

} // namespace fendral
