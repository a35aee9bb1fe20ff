#include "Platform/Controllers/UIApplication.h"
#include "Platform/Qt/HostWidget.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>

namespace fendral {
namespace {

std::string programName;
QStringList startUpMessages;

/// Without a display, Qt lists its plug-ins over many lines and then aborts.
void holdBackMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg)
        return startUpMessages.append(message);
    std::fprintf(stderr, "%s needs a display and could not open one; check DISPLAY or WAYLAND_DISPLAY.\n",
                 programName.c_str());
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

} // namespace

int UIApplicationMain(int argc, char** argv, UIApplicationDelegate& delegate, const UIApplicationInfo& info) {
    programName = info.name;
    const QtMessageHandler handler = qInstallMessageHandler(holdBackMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(handler);
    for (const QString& message : startUpMessages)
        qWarning().noquote() << message;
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
        widget.show();
        status = QApplication::exec();
        delegate.applicationWillTerminate(UIApplication::shared());
    }
    delegate.window = nullptr;
    return status;
}

} // namespace fendral
