#pragma once

class QEvent;

namespace fendral {

class UIWindow;

/// Hands one of a widget's events to the window that the widget shows. Answers whether it was input, and used.
bool translateInput(QEvent& event, UIWindow& window);

} // namespace fendral
