// Linked into the README's host program, in place of its user: presses the German "Done" button, or fails.

#include <Fendral/Fendral.h>

#include <QCoreApplication>
#include <QTimer>

namespace {

bool press(fendral::UIView& view, const std::string& label) {
    if (view.spokenLabel() == label)
        return view.accessibilityActivate();
    return std::ranges::any_of(view.subviews(), [&](const auto& subview) { return press(*subview, label); });
}

void pressDoneOnceRunning() {
    QTimer::singleShot(0, [] {
        if (!press(*fendral::UIApplication::shared().windows().at(0), "Fertig"))
            qFatal("The crop screen has no German button: it did not find its translations.");
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(pressDoneOnceRunning)
