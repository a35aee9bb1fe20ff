#include "Platform/Controllers/ImagePicker/ImageSources.h"

#include "Platform/Controllers/ImagePicker/DesktopCamera.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace fendral {

namespace {

QString imageFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        // Cameras write upper-case names, and some desktops' dialogs mind the case.
        patterns << "*." + format << "*." + format.toUpper();
    }
    return "Images (" + patterns.join(' ') + ')';
}

QString picturesFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(folder).exists() ? folder : QDir::homePath();
}

/// Runs `work` with the user's settings out of reach. Qt's file dialog reads the folders of earlier runs from them when
/// it is made, and writes its own when it is destroyed; a picker keeps nothing from one run to the next, so both go to
/// a folder that is gone afterwards. Settings objects that exist already are not affected.
void withoutUserSettings(const std::function<void()>& work) {
    constexpr auto format = QSettings::NativeFormat;
    const QString userFolder = QFileInfo(QSettings(format, QSettings::UserScope, "QtProject").fileName()).path();
    // The user's folder comes back however `work` ends: the path belongs to the whole program.
    struct UserFolderBack {
        ~UserFolderBack() { QSettings::setPath(format, QSettings::UserScope, folder); }
        const QString folder;
    } const userFolderBack{userFolder};
    const QTemporaryDir scratch;
    if (scratch.isValid())
        QSettings::setPath(format, QSettings::UserScope, scratch.path());
    work();
}

class DesktopFileChooser : public FileChooser {
public:
    DesktopFileChooser() {
        // A dialog that is still open when the program ends would otherwise go with its window, and write. A chooser
        // that a host has replaced may be gone by then.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &lifetime_, [this] { destroyDialog(takeDialog()); });
    }

    void open(StartFolder folder, Completion completion) override {
        close();
        const QString start = folder == StartFolder::pictures ? picturesFolder() : lastFolder_;
        withoutUserSettings(
            [&] { dialog_ = new QFileDialog(QApplication::activeWindow(), "Choose a picture", start); });
        dialog_->setFileMode(QFileDialog::ExistingFile);
        dialog_->setOption(QFileDialog::HideNameFilterDetails);
        dialog_->setNameFilters({imageFilter(), "All files (*)"});
        connection_ = QObject::connect(dialog_, &QDialog::finished, [this, completion](int result) {
            std::optional<std::filesystem::path> file;
            if (const QStringList files = dialog_->selectedFiles(); result == QDialog::Accepted && !files.isEmpty()) {
                const QFileInfo info(files.front());
                file = info.filesystemFilePath();
                lastFolder_ = info.path();
            }
            close();
            completion(file);
        });
        dialog_->open();
    }

    void close() override {
        if (QPointer<QFileDialog> dialog = takeDialog())
            // The dialog may be in the middle of reporting, and goes once it is done.
            QMetaObject::invokeMethod(
                qApp, [dialog] { destroyDialog(dialog); }, Qt::QueuedConnection);
    }

private:
    /// Hides the dialog and forgets it; answers it, if there was one.
    QPointer<QFileDialog> takeDialog() {
        if (!dialog_)
            return nullptr;
        QObject::disconnect(connection_);
        dialog_->hide();
        return std::exchange(dialog_, nullptr);
    }

    static void destroyDialog(QPointer<QFileDialog> dialog) {
        if (dialog)
            withoutUserSettings([&] { delete dialog; });
    }

    /// Ends the connections that reach this chooser.
    QObject lifetime_;
    QPointer<QFileDialog> dialog_;
    QMetaObject::Connection connection_;
    QString lastFolder_;
};

} // namespace

ImageSources& ImageSources::current() {
    static ImageSources sources{std::make_shared<DesktopFileChooser>(), makeDesktopCamera()};
    return sources;
}

} // namespace fendral
