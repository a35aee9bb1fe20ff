#pragma once

namespace fendral {

enum class UIUserInterfaceIdiom { phone, pad, mac };

enum class UIInterfaceOrientation { unknown, portrait, portraitUpsideDown, landscapeLeft, landscapeRight };

/// The kind of device that the interface is laid out for. A host sets it before it builds its screens.
struct UIDevice {
    static UIDevice& current();

    UIUserInterfaceIdiom userInterfaceIdiom = UIUserInterfaceIdiom::pad;
};

} // namespace fendral
