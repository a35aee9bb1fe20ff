#include "ExampleTest.h"

#include "Platform/Qt/HostWidget.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace fendral::test {
namespace {

using testing::ElementsAre;

// Keeps the completion instead of answering, so that the test decides when and with what the
// chooser returns. The folder stays empty until open() has been called.
struct WaitingFileChooser : FileChooser {
    void open(StartFolder startFolder, Completion completion) override {
        folder = startFolder;
        answer = std::move(completion);
    }

    std::optional<StartFolder> folder;
    Completion answer;
};

struct StillCamera : Camera {
    bool isAvailable() const override { return true; }
    // Hands over its one frame before start() returns, so a picture is there as soon as the camera
    // screen has started it.
    void start(std::function<void(UIImage)> onFrame, std::function<void(std::string)>) override { onFrame(frame); }
    void stop() override {}

    UIImage frame = noiseImage(64, 48);
};

class PhotoPicking : public ExampleTest {
protected:
    PhotoPicking() {
        ImageSources::current() = {.fileChooser = chooser, .camera = nullptr};
        launchWith(photo);
    }
    // The sources are global, so the saved ones must come back for other tests. They are saved by
    // a member initializer, which runs before the constructor's body replaces them.
    ~PhotoPicking() override { ImageSources::current() = desktopSources_; }

    std::vector<std::string> openSources() {
        tap("getImageFromAlbum");
        std::vector<std::string> titles;
        for (const auto& action : dynamic_cast<UIAlertController&>(*window->frontmostViewController()).actions())
            titles.push_back(action.title);
        return titles;
    }

    void choose(const std::string& source, const std::optional<std::filesystem::path>& file) {
        openSources();
        tap(source);
        // Empties the stored answer before calling it, so each completion is used once. If the
        // source did not open the chooser, the call throws instead of repeating an old answer.
        std::exchange(chooser->answer, {})(file);
        rest();
    }

    const std::shared_ptr<WaitingFileChooser> chooser = std::make_shared<WaitingFileChooser>();

private:
    const ImageSources desktopSources_ = ImageSources::current();
};

TEST_F(PhotoPicking, AChosenFileBecomesTheWorkingImage) {
    const QTemporaryDir folder;
    const UIImage picked = noiseImage(90, 60);
    ASSERT_TRUE(toQImage(picked).save(folder.filePath("picked.png")));

    choose("Photo library", folder.filePath("picked.png").toStdString());
    EXPECT_EQ(chooser->folder, FileChooser::StartFolder::lastUsed);
    ASSERT_TRUE(isOnDemoScreen());
    EXPECT_TRUE(hasSamePixels(shown(), picked));

    // Cropping without an edit shows that the picked picture is now the working image and not just
    // the one on display.
    tap("darkBackgroundEffect");
    tap("Done");
    EXPECT_TRUE(hasSamePixels(shown(), picked));
}

TEST_F(PhotoPicking, ACancelledOrUnreadablePickChangesNothing) {
    choose("Camera roll", std::nullopt);
    EXPECT_EQ(chooser->folder, FileChooser::StartFolder::pictures);
    ASSERT_TRUE(isOnDemoScreen());

    // The missing file brings up a message in front of the demo screen, while a cancelled choice
    // above brings up nothing.
    choose("Photo library", "missing.jpg");
    EXPECT_FALSE(isOnDemoScreen());
    tap("OK");
    EXPECT_TRUE(isOnDemoScreen());
    EXPECT_EQ(demo->image, photo);
    EXPECT_EQ(shown(), photo);
}

TEST_F(PhotoPicking, OffersTheCameraOnlyWhereThereIsOne) {
    EXPECT_THAT(openSources(), ElementsAre("Camera roll", "Photo library", "Cancel"));
    window->sendEscape();
    rest();

    const auto camera = std::make_shared<StillCamera>();
    // Set after the menu was opened once, so the list of sources has to be made anew at each
    // opening.
    ImageSources::current().camera = camera;
    EXPECT_THAT(openSources(), ElementsAre("Take photo", "Camera roll", "Photo library", "Cancel"));
    tap("Take photo");
    tap("Shutter");
    EXPECT_TRUE(isOnDemoScreen());
    EXPECT_EQ(demo->image, camera->frame);
}

} // namespace
} // namespace fendral::test
