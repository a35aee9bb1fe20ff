#include "Platform/Controllers/ImagePicker/ImageSources.h"

#include "Platform/Controllers/ImagePicker/DesktopCamera.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>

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

class DesktopFileChooser : public FileChooser {
public:
    void open(StartFolder folder, Completion completion) override {
        close();
        dialog_ = new QFileDialog(QApplication::activeWindow(), "Choose a picture",
                                  folder == StartFolder::pictures ? picturesFolder() : lastFolder_);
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
        if (!dialog_)
            return;
        QObject::disconnect(connection_);
        dialog_->hide();
        dialog_->deleteLater();
        dialog_ = nullptr;
    }

private:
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
