#pragma once

#include "Platform/Graphics/UIImage.h"

#include <functional>

namespace fendral {

/// Asks the user for an image file.
class FileChooser {
public:
    enum class StartFolder { lastUsed, pictures };
    /// Receives the file, or none when the user cancelled.
    using Completion = std::function<void(std::optional<std::filesystem::path>)>;

    virtual ~FileChooser() = default;

    /// Does not wait for the user. `completion` runs once, on the main thread, unless `close` comes first.
    virtual void open(StartFolder folder, Completion completion) = 0;
    virtual void close() {}
};

/// A source of live frames.
class Camera {
public:
    virtual ~Camera() = default;

    virtual bool isAvailable() const = 0;
    /// The callbacks run on the main thread, and never after `stop`. `onFailure` receives a text for the user.
    virtual void start(std::function<void(UIImage)> onFrame, std::function<void(std::string)> onFailure) = 0;
    virtual void stop() = 0;
};

/// Where image pickers get their pictures: the desktop's file dialog and camera, until a host or a test sets others.
struct ImageSources {
    static ImageSources& current();

    std::shared_ptr<FileChooser> fileChooser;
    /// Null in a build without camera support.
    std::shared_ptr<Camera> camera;
};

} // namespace fendral
