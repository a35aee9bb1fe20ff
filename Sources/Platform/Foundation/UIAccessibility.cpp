/*
 * Answers which assistive technologies are at work from two sources: a state that a host or a test
 * declares, and, for the screen reader alone, what Qt and the desktop's D-Bus accessibility
 * service report. The desktop is asked once, in a call that blocks for a quarter of a second at
 * most, and its answer is kept.
 */
#include "Platform/Foundation/UIAccessibility.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusReply>
#include <QGuiApplication>

namespace fendral {
namespace {

UIAccessibility::State declared;

bool desktopReportsScreenReader() {
    if (QGuiApplication::platformName() == "offscreen")
        return false;
    QDBusMessage question =
        QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "GetAll");
    question.setArguments({"org.a11y.Status"});
    question.setAutoStartService(false);
    constexpr int timeoutInMilliseconds = 250;
    const QDBusReply<QVariantMap> status =
        QDBusConnection::sessionBus().call(question, QDBus::Block, timeoutInMilliseconds);
    // A failed or late reply gives an empty map, in which both values read as false.
    return status.value().value("ScreenReaderEnabled").toBool() || status.value().value("IsEnabled").toBool();
}

bool isScreenReaderListening() {
    // Qt learns of a screen reader only once its event loop runs, and a host may build its screens before that.
    static const bool wasListeningAtFirst = QAccessible::isActive() || desktopReportsScreenReader();
    return wasListeningAtFirst || QAccessible::isActive();
}

} // namespace

void UIAccessibility::setState(State state) {
    declared = state;
}

bool UIAccessibility::isVoiceOverRunning() {
    // Without an application the desktop is not asked, so an early call cannot fix the answer that
    // is kept.
    return declared.voiceOver || (qGuiApp && isScreenReaderListening());
}

bool UIAccessibility::isSwitchControlRunning() {
    return declared.switchControl;
}

bool UIAccessibility::isSpeakScreenEnabled() {
    return declared.speakScreen;
}

} // namespace fendral
