#pragma once

// The bridge for Qt hosts, and the only header that includes Qt.

#include "Platform/Controllers/UIWindow.h"
#include "Platform/Qt/AccessibilityBridge.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace fendral {

/// Shows a controller, as a top-level window or inside a host's own layout.
class HostWidget : public QWidget {
public:
    explicit HostWidget(std::shared_ptr<UIViewController> rootViewController, QWidget* parent = nullptr);
    ~HostWidget() override;

    const std::shared_ptr<UIWindow>& uiWindow() const { return window_; }

    QSize sizeHint() const override { return {900, 700}; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void requestFrame();

    std::shared_ptr<UIWindow> window_;
    AccessibilityBridge accessibility_{*this, *window_};
    QImage frame_;
    QElapsedTimer sinceLastFrame_;
    bool needsFrame_ = true;
    QTimer frameTimer_;
};

/// Shares the pixels where it can, and keeps depth, alpha and colour profile. One pixel is one point.
UIImage toUIImage(const QImage& image);

/// The picture upright, with its depth, alpha and colour profile. Shares the pixels where it can.
QImage toQImage(const UIImage& image);

} // namespace fendral
