#include "Platform/Controllers/ImagePicker/UIImagePickerController.h"
#include "Platform/Controllers/UIAlertController.h"
#include "Platform/Qt/HostWidget.h"
#include "Support/FailingAllocation.h"
#include "Support/Images.h"
#include "Support/TouchDriver.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <fstream>
#include <gmock/gmock.h>

namespace fendral {
namespace {

using testing::ElementsAre;
using SourceType = UIImagePickerController::SourceType;

// Keeps the completion instead of answering, so that a test decides when and with what to call
// `answer`. That is empty until the first `open`, so a picker must be presented before. `close`
// only notes the call and leaves `answer` in place.
struct StandInChooser : FileChooser {
    void open(StartFolder folder, Completion completion) override {
        startFolder = folder;
        answer = std::move(completion);
        isOpen = true;
    }
    void close() override { isOpen = false; }

    StartFolder startFolder{};
    Completion answer;
    bool isOpen = false;
};

// Delivers no frame by itself: tests call `deliver` and `fail`, which are set once the picker has
// started the camera.
struct StandInCamera : Camera {
    bool isAvailable() const override { return isPluggedIn; }
    void start(std::function<void(UIImage)> onFrame, std::function<void(std::string)> onFailure) override {
        deliver = std::move(onFrame);
        fail = std::move(onFailure);
        isRunning = true;
    }
    void stop() override { isRunning = false; }

    std::function<void(UIImage)> deliver;
    std::function<void(std::string)> fail;
    bool isPluggedIn = true;
    bool isRunning = false;
};

// Tells pictures apart by their width in pixels, such as 30 for the fixture's file. It dismisses
// the picker after either report, so that the same picker can be presented again.
struct Client : UIViewController, UIImagePickerControllerDelegate {
    void imagePickerControllerDidFinishPickingMedia(UIImagePickerController& picker,
                                                    const UIImagePickerMediaInfo& info) override {
        reports.push_back("width " + std::to_string(info.originalImage.value().cgImage()->width()));
        picker.dismiss(true);
    }
    void imagePickerControllerDidCancel(UIImagePickerController& picker) override {
        reports.push_back("cancel");
        picker.dismiss(true);
    }

    std::vector<std::string> reports;
};

struct ImagePickerTest : testing::Test {
    ImagePickerTest() {
        ImageSources::current() = {chooser, camera};
        window->setRootViewController(client);
        picker->delegate = client;
        toQImage(test::gradientImage(30, 20)).save(folder.filePath("photo.png"));
    }
    ~ImagePickerTest() override { ImageSources::current() = desktop; }

    void present(SourceType type) {
        // Lets an earlier dismissal finish first, since the tests present one picker several
        // times.
        test::settle();
        picker->sourceType = type;
        client->present(picker, true);
        test::settle();
    }

    std::filesystem::path file(const char* name) const { return folder.filePath(name).toStdString(); }

    /// Whether the alert that shows has this text.
    bool showsText(const std::string& text) const {
        // The cast gives null when something other than an alert is in front, and the answer is
        // then false.
        auto* alert = dynamic_cast<UIAlertController*>(window->frontmostViewController());
        return alert && test::findView(*alert->view(), text);
    }

    ImageSources desktop = ImageSources::current();
    QTemporaryDir folder;
    std::shared_ptr<StandInChooser> chooser = std::make_shared<StandInChooser>();
    std::shared_ptr<StandInCamera> camera = std::make_shared<StandInCamera>();
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGSize{400, 500});
    std::shared_ptr<Client> client = std::make_shared<Client>();
    std::shared_ptr<UIImagePickerController> picker = std::make_shared<UIImagePickerController>();
    test::TouchDriver touch{*window};
};

TEST_F(ImagePickerTest, OnePickerReportsOnceForEachPresentation) {
    present(SourceType::photoLibrary);
    EXPECT_EQ(chooser->startFolder, FileChooser::StartFolder::lastUsed);
    EXPECT_EQ(test::findView(*window, "Shutter"), nullptr);
    chooser->answer(file("photo.png"));

    present(SourceType::savedPhotosAlbum);
    EXPECT_EQ(chooser->startFolder, FileChooser::StartFolder::pictures);
    // No file stands for a cancelled dialog.
    chooser->answer(std::nullopt);

    // Escape overtakes the decoding.
    present(SourceType::photoLibrary);
    chooser->answer(file("photo.png"));
    // Sent before `settle`, so the file has been chosen but its picture not yet reported. The
    // cancel must be the only report of this round: a late picture would add a second "width 30".
    window->sendEscape();
    test::settle();

    EXPECT_THAT(client->reports, ElementsAre("width 30", "cancel", "cancel"));
    EXPECT_EQ(client->presentedViewController(), nullptr);
}

TEST_F(ImagePickerTest, AnUnreadableFileIsNamedAndThenCountsAsACancel) {
    std::ofstream(file("notes.jpg")) << "no picture";
    present(SourceType::photoLibrary);
    chooser->answer(file("notes.jpg"));
    test::settle();
    test::saveScreenshot(window->snapshot(2), "unreadable-file");
    EXPECT_TRUE(showsText("“notes.jpg” is damaged, too large, or not an image that can be read."));
    // The client hears nothing while the alert is up; the cancel follows when it is closed.
    EXPECT_THAT(client->reports, ElementsAre());

    touch.tap("OK");
    test::settle();
    EXPECT_THAT(client->reports, ElementsAre("cancel"));
    EXPECT_EQ(client->presentedViewController(), nullptr);
}

TEST_F(ImagePickerTest, TheShutterTakesTheFrameThatShows) {
    present(SourceType::camera);
    camera->deliver(test::gradientImage(32, 24));
    // Differs from the first frame in both colour and width, so the red pixel and "width 64" each
    // prove that the later frame counts.
    camera->deliver(test::makeImage(64, 48, [](int, int) { return UIColor::red(); }));
    test::saveScreenshot(window->snapshot(2), "camera");
    EXPECT_TRUE(test::isNear(test::pixelAt(window->snapshot(), 200, 200), UIColor::red()));
    touch.tap("Shutter");
    EXPECT_FALSE(camera->isRunning);

    // The last photo is not offered again.
    present(SourceType::camera);
    // No frame has arrived since this presentation, so the shutter must do nothing and Cancel
    // gives the round's only report.
    touch.tap("Shutter");
    touch.tap("Cancel");
    EXPECT_FALSE(camera->isRunning);
    EXPECT_THAT(client->reports, ElementsAre("width 64", "cancel"));
}

TEST_F(ImagePickerTest, ACameraThatFailsIsReportedAndOneThatIsMissingIsNotOffered) {
    present(SourceType::camera);
    camera->fail("It is busy.");
    test::settle();
    EXPECT_TRUE(showsText("Cannot use the camera"));
    EXPECT_TRUE(showsText("It is busy."));
    // Escape closes the failure's alert, which counts as a cancel just as its button would in the
    // test of unreadable files.
    window->sendEscape();
    EXPECT_THAT(client->reports, ElementsAre("cancel"));

    EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(SourceType::camera));
    camera->isPluggedIn = false;
    EXPECT_FALSE(UIImagePickerController::isSourceTypeAvailable(SourceType::camera));
    // Having no camera object at all must give the same answer as one that is not available.
    ImageSources::current().camera = nullptr;
    EXPECT_FALSE(UIImagePickerController::isSourceTypeAvailable(SourceType::camera));
}

TEST_F(ImagePickerTest, DismissingThePickerClosesItsSource) {
    for (const SourceType type : {SourceType::camera, SourceType::photoLibrary}) {
        present(type);
        EXPECT_TRUE(camera->isRunning || chooser->isOpen);
        // Dismissed from outside, with no answer from the source, so the picker itself has to stop
        // the camera or close the chooser.
        client->dismiss(false);
        test::settle();
        EXPECT_FALSE(camera->isRunning || chooser->isOpen);
    }
}

TEST_F(ImagePickerTest, TheDesktopsDialogAnswersWithItsFileOrACancel) {
    ImageSources::current() = desktop;
    for (const bool accepts : {true, false}) {
        present(SourceType::photoLibrary);
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->selectFile(folder.filePath("photo.png"));
        // `accept` is protected in `QFileDialog` but public in `QDialog`; the call is virtual and
        // still reaches the file dialog's own version.
        accepts ? static_cast<QDialog*>(dialog)->accept() : dialog->reject();
        // Carries out pending `deleteLater` calls, so that the next round does not meet the old
        // dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_THAT(client->reports, ElementsAre("width 30", "cancel"));
}

TEST_F(ImagePickerTest, TheDesktopsDialogNeitherReadsNorWritesTheUsersSettings) {
    ImageSources::current() = desktop;
    // Qt's file dialog keeps its history and last folder in the settings of this organisation.
    const QString settingsFile = QSettings(QSettings::UserScope, "QtProject").fileName();
    const auto contents = [&] {
        QFile file(settingsFile);
        // A missing file gives `nullopt` and an empty one an empty string, so a file that the
        // dialog merely creates is noticed too.
        return file.open(QIODevice::ReadOnly) ? std::optional(file.readAll().toStdString()) : std::nullopt;
    };
    const QString earlierFolder = folder.filePath("earlier");
    QDir().mkpath(earlierFolder);

    for (const bool hasEarlierRuns : {false, true}) {
        SCOPED_TRACE(hasEarlierRuns);
        QFile::remove(settingsFile);
        // The block ends the life of `settings`, which writes its values out at the latest then,
        // before `contents` reads the file.
        if (hasEarlierRuns) {
            QSettings settings(QSettings::UserScope, "QtProject");
            settings.beginGroup("FileDialog");
            settings.setValue("history", QStringList{QUrl::fromLocalFile(earlierFolder).toString()});
            settings.setValue("lastVisited", QUrl::fromLocalFile(earlierFolder).toString());
        }
        const auto before = contents();

        present(SourceType::photoLibrary);
        // Turns null when the dialog is destroyed, which is checked below.
        const QPointer dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_THAT(dialog->history(), testing::Not(testing::Contains(earlierFolder)));
        EXPECT_NE(dialog->directory().path(), earlierFolder);
        dialog->selectFile(folder.filePath("photo.png"));
        static_cast<QDialog*>(dialog.get())->accept();
        QCoreApplication::sendPostedEvents();

        EXPECT_FALSE(dialog);
        EXPECT_EQ(contents(), before);
    }
    test::settle();
    EXPECT_THAT(client->reports, ElementsAre("width 30", "width 30"));
}

TEST_F(ImagePickerTest, TheDesktopsDialogPutsTheSettingsFolderBackWhenItCannotBeMade) {
    if (!test::FailingAllocation::isAvailable())
        GTEST_SKIP() << "allocations cannot be made to fail in this build";
    // Makes a new `QSettings` for each call, because a changed settings path affects only objects
    // created after the change.
    const auto settingsFolder = [] {
        return QFileInfo(QSettings(QSettings::UserScope, "QtProject").fileName()).path().toStdString();
    };
    const std::string userFolder = settingsFolder();
    {
        // Making the dialog needs a block of just this size, so `open` throws midway. `hasFailed`
        // confirms that the exception came from this allocation.
        const auto failing = test::FailingAllocation::ofSize(sizeof(QFileDialog));
        EXPECT_THROW(desktop.fileChooser->open(FileChooser::StartFolder::pictures, [](auto) {}), std::bad_alloc);
        EXPECT_TRUE(failing.hasFailed());
    }
    EXPECT_EQ(settingsFolder(), userFolder);
}

TEST_F(ImagePickerTest, AChooserThatAHostHasReplacedIsNotCalledAtQuit) {
    ImageSources::current() = {chooser, camera};
    // Drops the fixture's own hold on the desktop's sources, after the line above has replaced
    // them in the shared place.
    desktop = {};
    // The application's loop ends as it does at quit, and says so.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // The queued call is needed because a `quit` before the loop runs has no effect. Nothing is
    // compared afterwards: the test passes if the loop ends without a crash.
    QCoreApplication::exec();
}

} // namespace
} // namespace fendral
