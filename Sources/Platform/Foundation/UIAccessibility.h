#pragma once

namespace fendral {

/// Which assistive technologies are at work.
struct UIAccessibility {
    /// What a host or a test declares to be running, in addition to what the desktop reports.
    struct State {
        bool voiceOver = false;
        bool switchControl = false;
        bool speakScreen = false;
    };
    static void setState(State state);

    /// Also true while any screen reader listens to the desktop's accessibility service.
    static bool isVoiceOverRunning();
    static bool isSwitchControlRunning();
    static bool isSpeakScreenEnabled();
};

} // namespace fendral
