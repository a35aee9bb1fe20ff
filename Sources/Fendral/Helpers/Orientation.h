/*
 * Answers layout questions from the application's current interface orientation, which is read
 * afresh on each call, so an answer should not be kept across a rotation.
 */
#pragma once

#include "Platform/Controllers/UIApplication.h"

namespace fendral {

/// How the interface is turned right now.
struct Orientation {
    static UIInterfaceOrientation interfaceOrientation() { return UIApplication::shared().interfaceOrientation(); }

    static bool isLandscapeLeft() { return interfaceOrientation() == UIInterfaceOrientation::landscapeLeft; }
    static bool isLandscapeRight() { return interfaceOrientation() == UIInterfaceOrientation::landscapeRight; }
    static bool isLandscape() { return isLandscapeLeft() || isLandscapeRight(); }

    static bool isPortrait() {
        return interfaceOrientation() == UIInterfaceOrientation::portrait ||
               interfaceOrientation() == UIInterfaceOrientation::portraitUpsideDown;
    }

    /// Only a phone has a landscape layout.
    static bool treatAsPortrait() {
        // A pad held in landscape counts as portrait here, though `isLandscape` is true for it; a
        // phone in landscape does not.
        return isPortrait() || UIDevice::current().userInterfaceIdiom != UIUserInterfaceIdiom::phone;
    }
};

} // namespace fendral
