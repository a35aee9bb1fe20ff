#include "Platform/Foundation/UIAccessibility.h"

#include <QAccessible>
#include <QGuiApplication>

namespace fendral {
namespace {

UIAccessibility::State declared;

} // namespace

void UIAccessibility::setState(State state) {
    declared = state;
}

bool UIAccessibility::isVoiceOverRunning() {
    return declared.voiceOver || (qGuiApp && QAccessible::isActive());
}

bool UIAccessibility::isSwitchControlRunning() {
    return declared.switchControl;
}

bool UIAccessibility::isSpeakScreenEnabled() {
    return declared.speakScreen;
}

} // namespace fendral
