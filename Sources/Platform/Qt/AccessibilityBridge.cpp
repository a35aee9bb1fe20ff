#include "Platform/Qt/AccessibilityBridge.h"

#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <charconv>
#include <limits>
#include <map>

namespace fendral {

namespace {

using Traits = UIAccessibilityTraits;

std::map<const QObject*, AccessibilityBridge*>& bridgesByWidget() {
    static std::map<const QObject*, AccessibilityBridge*> bridges;
    return bridges;
}

/// An element speaks for its subviews too. `screen` becomes the last modal view that hides what lies behind it.
void collectElements(UIView& view, std::vector<UIView*>& elements, UIView*& screen) {
    if (view.isHidden() || view.alpha() <= 0)
        return;
    if (view.isAccessibilityElement) {
        elements.push_back(&view);
        return;
    }
    const std::size_t countBefore = elements.size();
    for (const auto& subview : view.subviews()) {
        if (subview->accessibilityViewIsModal && !subview->isHidden()) {
            elements.resize(countBefore);
            screen = subview.get();
        }
        collectElements(*subview, elements, screen);
    }
}

QRectF rectInRoot(const UIView& view) {
    const CGRect rect = view.transformToRoot().apply(view.bounds());
    return {rect.minX(), rect.minY(), rect.width(), rect.height()};
}

/// Whether two elements stand in one row: the middle of each lies beside the other.
bool shareARow(const QRectF& a, const QRectF& b) {
    const auto isBeside = [](const QRectF& rect, qreal y) { return y >= rect.top() && y < rect.bottom(); };
    return isBeside(a, b.center().y()) && isBeside(b, a.center().y());
}

/// Top to bottom, and from left to right within a row.
void sortInReadingOrder(std::vector<UIView*>& views) {
    std::vector<std::pair<QRectF, UIView*>> placed;
    for (UIView* view : views)
        placed.emplace_back(rectInRoot(*view), view);
    std::ranges::stable_sort(placed, {}, [](const auto& entry) { return entry.first.top(); });

    views.clear();
    for (auto row = placed.begin(); row != placed.end();) {
        const auto end =
            std::find_if(row + 1, placed.end(), [&](const auto& entry) { return !shareARow(row->first, entry.first); });
        std::stable_sort(row, end, [](const auto& a, const auto& b) { return a.first.left() < b.first.left(); });
        for (; row != end; ++row)
            views.push_back(row->second);
    }
}

std::vector<UIView*> elementsUnder(UIView& root, UIView** screen = nullptr) {
    std::vector<UIView*> elements;
    UIView* frontmost = &root;
    collectElements(root, elements, frontmost);
    sortInReadingOrder(elements);
    if (screen)
        *screen = frontmost;
    return elements;
}

/// Qt tells a desktop screen reader neither where a child that comes stands nor where one that goes stood, and it keeps
/// quiet of the latter unless the reader also listens for changes of state. Over the connection of Qt's own bridge,
/// which the reader knows as this application, the signal carries the child's place; without it Qt tells as it can.
void tellScreenReaders(QAccessibleEvent* event) {
    const bool isArrival = event->type() == QAccessible::ObjectCreated;
    // Without a listener there is no connection worth looking up.
    const bool isComingOrGoing =
        QAccessible::isActive() && (isArrival || event->type() == QAccessible::ObjectDestroyed);
    QAccessibleInterface* child = isComingOrGoing ? event->accessibleInterface() : nullptr;
    QAccessibleInterface* parent = child ? child->parent() : nullptr;
    if (!parent) {
        QAccessible::updateAccessibility(event);
        return;
    }
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected()) {
        QAccessible::updateAccessibility(event);
        return;
    }

    const auto pathOf = [](QAccessibleInterface* interface) {
        return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(interface));
    };
    const auto reference = [&](const QString& path) {
        QDBusArgument argument;
        argument.beginStructure();
        argument << bus.baseService() << QDBusObjectPath(path);
        argument.endStructure();
        return QVariant::fromValue(argument);
    };
    QDBusMessage signal =
        QDBusMessage::createSignal(pathOf(parent), QStringLiteral("org.a11y.atspi.Event.Object"), "ChildrenChanged");
    signal << QString(isArrival ? "add" : "remove") << parent->indexOfChild(child) << 0
           << QVariant::fromValue(QDBusVariant(reference(pathOf(child))))
           << reference(QStringLiteral("/org/a11y/atspi/accessible/root"));
    bus.send(signal);
}

/// What is left of the view's rectangle inside the root and the ancestors that clip.
QRectF visibleRectInRoot(const UIView& view) {
    QRectF rect = rectInRoot(view);
    for (const UIView* ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        if (ancestor->clipsToBounds() || !ancestor->superview())
            rect &= rectInRoot(*ancestor);
    }
    return rect;
}

/// The desktop's accessibility service carries a value only as a number: -3 for "-3 degrees".
double leadingNumber(const std::string& text) {
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

} // namespace

/// One view. It answers with what it last saw, so it is safe to ask after the view has gone.
class AccessibilityBridge::Element : public QAccessibleInterface,
                                     public QAccessibleActionInterface,
                                     public QAccessibleValueInterface {
public:
    Element(AccessibilityBridge& bridge, UIView& view)
        : bridge_(bridge), view_(&view), traits_(view.accessibilityTraits), seen_(Appearance::of(view)),
          isToggle_(isSelected(seen_)) {
        object_.setObjectName(QString::fromStdString(view.accessibilityIdentifier));
        QAccessible::registerAccessibleInterface(this);
    }

    /// Deletes this element.
    void unregister() { QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(this)); }

    /// Never for no view, which an element whose view has gone would otherwise match.
    bool standsFor(const UIView* view) const { return view && view_.lock().get() == view; }
    std::shared_ptr<UIView> view() const { return view_.lock(); }

    void announce(QAccessible::Event type) {
        QAccessibleEvent event(&object_, type);
        bridge_.postEvent(&event);
    }

    void announceChanges(const UIView& view) {
        const Appearance before = std::exchange(seen_, Appearance::of(view));
        isToggle_ = isToggle_ || isSelected(seen_);
        if (seen_.label != before.label)
            announce(QAccessible::NameChanged);
        if (seen_.hint != before.hint)
            announce(QAccessible::DescriptionChanged);
        if (isSelected(seen_) != isSelected(before)) {
            QAccessible::State changes;
            changes.checked = true;
            QAccessibleStateChangeEvent event(&object_, changes);
            bridge_.postEvent(&event);
        }
        if (seen_.value != before.value && isAdjustable()) {
            QAccessibleValueChangeEvent event(&object_, currentValue());
            bridge_.postEvent(&event);
        }
    }

    bool isValid() const override { return true; }
    /// Its name is the identifier. Qt 6.4 shows that to tools in the process, but not on the accessibility bus.
    QObject* object() const override { return &object_; }
    QWindow* window() const override { return bridge_.widget_.window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&bridge_.widget_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QRect rect() const override { return seen_.rect.translated(bridge_.widget_.mapToGlobal(QPoint())); }

    QAccessible::Role role() const override {
        for (const auto& [trait, role] :
             {std::pair{Traits::header, QAccessible::Heading}, std::pair{Traits::adjustable, QAccessible::Slider},
              std::pair{Traits::button, QAccessible::Button}, std::pair{Traits::staticText, QAccessible::StaticText},
              std::pair{Traits::image, QAccessible::Graphic}}) {
            if (contains(traits_, trait))
                return role;
        }
        return QAccessible::Grouping;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !bridge_.widget_.isVisible();
        state.offscreen = seen_.rect.isEmpty();
        state.focusable = true;
        state.focused = bridge_.widget_.hasFocus() && standsFor(bridge_.focus_.lock().get());
        // A selected element is one that is on: a button that stays pressed, a chosen entry. Once on, it can be off.
        state.checkable = isToggle_;
        state.checked = isSelected(seen_);
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name: return QString::fromStdString(seen_.label);
        case QAccessible::Description: return QString::fromStdString(seen_.hint);
        case QAccessible::Value: return QString::fromStdString(seen_.value);
        default: return {};
        }
    }

    void setText(QAccessible::Text, const QString&) override {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::ValueInterface && isAdjustable())
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        if (isAdjustable())
            return {increaseAction(), decreaseAction(), setFocusAction()};
        return seen_.canBePressed ? QStringList{pressAction(), setFocusAction()} : QStringList{setFocusAction()};
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override {
        const auto view = reachableView();
        if (!view)
            return;
        if (name == setFocusAction())
            bridge_.setFocus(view.get(), /*showsRing=*/true);
        else if (name == pressAction())
            view->accessibilityActivate();
        else if (name == increaseAction())
            view->accessibilityIncrement();
        else if (name == decreaseAction())
            view->accessibilityDecrement();
    }

    /// Read afresh, since a screen reader asks right after a step.
    QVariant currentValue() const override {
        const auto view = view_.lock();
        return leadingNumber(view ? view->accessibilityValue : seen_.value);
    }

    /// A view that cannot take the value at once is stepped until it has it, or as near to it as its range allows. One
    /// that cannot tell its range takes one step towards the value.
    void setCurrentValue(const QVariant& value) override {
        const auto view = reachableView();
        if (!view)
            return;
        const auto range = seen_.range;
        const double wanted = range ? std::clamp(value.toDouble(), range->minimum, range->maximum) : value.toDouble();
        if (view->accessibilitySetValue(wanted))
            return;
        // A step covers nothing, so the view stays reachable, and no step needs the views walked again.
        for (double now = currentValue().toDouble(); std::abs(wanted - now) >= 0.5;) {
            const bool isUp = wanted > now;
            if (isUp)
                view->accessibilityIncrement();
            else
                view->accessibilityDecrement();
            const double reached = currentValue().toDouble();
            // A step that goes nowhere, or past the value, ends the walk.
            if (!range || reached == now || (wanted > reached) != isUp)
                break;
            now = reached;
        }
    }

    QVariant minimumValue() const override {
        return seen_.range ? seen_.range->minimum : -std::numeric_limits<double>::infinity();
    }
    QVariant maximumValue() const override {
        return seen_.range ? seen_.range->maximum : std::numeric_limits<double>::infinity();
    }
    QVariant minimumStepSize() const override { return 1.0; }

private:
    struct Appearance {
        static Appearance of(const UIView& view) {
            return {view.spokenLabel(),
                    view.accessibilityHint,
                    view.accessibilityValue,
                    visibleRectInRoot(view).toRect(),
                    contains(view.accessibilityTraits, Traits::button) || !view.gestureRecognizers().empty(),
                    view.accessibilityTraits,
                    view.accessibilityValueRange()};
        }

        std::string label;
        std::string hint;
        std::string value;
        QRect rect;
        bool canBePressed;
        Traits traits;
        std::optional<UIAccessibilityValueRange> range;
    };

    static bool isSelected(const Appearance& appearance) { return contains(appearance.traits, Traits::selected); }
    bool isAdjustable() const { return contains(traits_, Traits::adjustable); }

    /// The view, unless it has gone or been covered since the last frame.
    std::shared_ptr<UIView> reachableView() const {
        auto view = view_.lock();
        return view && std::ranges::count(elementsUnder(bridge_.root_), view.get()) > 0 ? view : nullptr;
    }

    AccessibilityBridge& bridge_;
    Weak<UIView> view_;
    Traits traits_;
    Appearance seen_;
    /// Whether the element has been selected: then it is a toggle.
    bool isToggle_;
    mutable QObject object_;
};

/// The widget. Qt keeps this until the widget has gone, which is longer than the bridge lasts.
class AccessibilityBridge::Container : public QAccessibleWidget {
public:
    static QAccessibleInterface* create(const QString&, QObject* object) {
        return bridgesByWidget().contains(object) ? new Container(static_cast<QWidget*>(object)) : nullptr;
    }

    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::Role role() const override { return widget()->isWindow() ? QAccessible::Window : QAccessible::Pane; }

    int childCount() const override { return static_cast<int>(elements().size()); }

    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? elements()[index] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto& all = elements();
        const auto found = std::ranges::find(all, child);
        return found == all.end() ? -1 : static_cast<int>(found - all.begin());
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const auto& all = elements();
        const auto frontmost = std::find_if(all.rbegin(), all.rend(),
                                            [&](const Element* element) { return element->rect().contains(x, y); });
        return frontmost == all.rend() ? nullptr : *frontmost;
    }

private:
    const std::vector<Element*>& elements() const {
        static const std::vector<Element*> none;
        const auto entry = bridgesByWidget().find(object());
        return entry == bridgesByWidget().end() ? none : entry->second->elements();
    }
};

AccessibilityBridge::AccessibilityBridge(QWidget& widget, UIView& root)
    : postEvent(tellScreenReaders), widget_(widget), root_(root) {
    bridgesByWidget()[&widget_] = this;
    QAccessible::installFactory(Container::create);
}

AccessibilityBridge::~AccessibilityBridge() {
    bridgesByWidget().erase(&widget_);
    for (Element* element : elements_)
        element->unregister();
}

void AccessibilityBridge::didDrawFrame() {
    if (isInUse_ || QAccessible::isActive())
        refresh();
}

const std::vector<AccessibilityBridge::Element*>& AccessibilityBridge::elements() {
    if (!isInUse_)
        refresh();
    return elements_;
}

void AccessibilityBridge::refresh() {
    isInUse_ = true;
    UIView* screen = nullptr;
    const std::vector<UIView*> views = elementsUnder(root_, &screen);
    const auto isShown = [&](const Element* element) {
        return std::ranges::any_of(views, [&](const UIView* view) { return element->standsFor(view); });
    };

    // The focus that leaves goes to the element that followed it, or else to the one before it.
    const std::shared_ptr<UIView> focus = focus_.lock();
    UIView* neighbourOfLostFocus = nullptr;
    if (const auto focused = std::ranges::find_if(elements_, [&](auto* e) { return e->standsFor(focus.get()); });
        focus && focused != elements_.end() && !isShown(*focused)) {
        const auto after = std::find_if(focused, elements_.end(), isShown);
        const auto before = std::find_if(std::make_reverse_iterator(focused), elements_.rend(), isShown);
        if (after != elements_.end())
            neighbourOfLostFocus = (*after)->view().get();
        else if (before != elements_.rend())
            neighbourOfLostFocus = (*before)->view().get();
    }

    // Listeners ask where a leaving element was, so it goes while it still has its place, the last first.
    for (std::size_t index = elements_.size(); index-- > 0;) {
        Element* element = elements_[index];
        if (isShown(element))
            continue;
        element->announce(QAccessible::ObjectDestroyed);
        elements_.erase(elements_.begin() + std::ptrdiff_t(index));
        element->unregister();
    }

    std::vector<Element*> kept = std::exchange(elements_, {});
    std::vector<Element*> added;
    for (UIView* view : views) {
        const auto known = std::ranges::find_if(kept, [&](const Element* element) { return element->standsFor(view); });
        if (known == kept.end()) {
            elements_.push_back(added.emplace_back(new Element(*this, *view)));
        } else {
            elements_.push_back(*known);
            kept.erase(known);
        }
    }

    // Listeners ask about the list, so they hear nothing before it is complete.
    for (Element* element : added)
        element->announce(QAccessible::ObjectCreated);
    for (std::size_t index = 0; index < views.size(); ++index)
        elements_[index]->announceChanges(*views[index]);
    followScreen(screen, views, neighbourOfLostFocus);
}

/// A new screen takes the focus to its first element, and one that is uncovered gets back the focus that it had.
void AccessibilityBridge::followScreen(UIView* screen, const std::vector<UIView*>& views,
                                       UIView* neighbourOfLostFocus) {
    const auto isShown = [&](const UIView* view) { return view && std::ranges::count(views, view) > 0; };
    const std::shared_ptr<UIView> previous = screen_.lock();
    if (previous.get() == screen) {
        if (!isShown(focus_.lock().get()) && (neighbourOfLostFocus || !views.empty()))
            setFocus(neighbourOfLostFocus ? neighbourOfLostFocus : views.front(), false);
        return;
    }

    if (previous && (previous.get() == &root_ || previous->superview()))
        coveredScreens_.emplace_back(previous, focus_);
    screen_ = screen;
    UIView* next = views.empty() ? nullptr : views.front();
    std::erase_if(coveredScreens_, [&](const auto& covered) {
        const auto view = covered.first.lock();
        if (view.get() == screen) {
            if (const auto focus = covered.second.lock(); isShown(focus.get()))
                next = focus.get();
            return true;
        }
        return !view || (view.get() != &root_ && !view->superview());
    });
    if (next)
        setFocus(next, false);
    else
        focus_ = nullptr;
}

AccessibilityBridge::Element* AccessibilityBridge::elementFor(const UIView* view) const {
    const auto found =
        std::ranges::find_if(elements_, [&](const Element* element) { return element->standsFor(view); });
    return view && found != elements_.end() ? *found : nullptr;
}

bool AccessibilityBridge::handleKey(const QKeyEvent& event) {
    if (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    QString action;
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: refresh(); return moveFocus(event.key() == Qt::Key_Tab ? 1 : -1);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: action = QAccessibleActionInterface::pressAction(); break;
    case Qt::Key_Up:
    case Qt::Key_Right: action = QAccessibleActionInterface::increaseAction(); break;
    case Qt::Key_Down:
    case Qt::Key_Left: action = QAccessibleActionInterface::decreaseAction(); break;
    default: return false;
    }

    refresh();
    Element* const element = elementFor(focus_.lock().get());
    if (!element || !element->actionNames().contains(action))
        return false;
    // Where the pointer hid the focus, the key first shows it: pressing what nobody can see would surprise. A screen
    // reader tells where the focus is, so with one the key acts at once.
    const bool wasHidden = !std::exchange(showsFocusRing_, true);
    widget_.update();
    if (wasHidden && !QAccessible::isActive())
        return true;
    // The last use of this bridge, which the action may delete.
    element->doAction(action);
    return true;
}

bool AccessibilityBridge::moveFocus(int step) {
    if (elements_.empty())
        return false;
    const int count = int(elements_.size());
    const auto current =
        std::ranges::find_if(elements_, [&](auto* element) { return element->standsFor(focus_.lock().get()); });
    int index = step > 0 ? 0 : count - 1;
    if (current != elements_.end()) {
        index = int(current - elements_.begin()) + step;
        // Within a host's window the focus goes on to the host's next widget.
        if ((index < 0 || index >= count) && !widget_.isWindow())
            return false;
        index = (index + count) % count;
    }
    setFocus(elements_[std::size_t(index)]->view().get(), true);
    return true;
}

void AccessibilityBridge::setFocus(UIView* view, bool showsRing) {
    focus_ = view;
    showsFocusRing_ = showsFocusRing_ || showsRing;
    widget_.update();
    if (!view)
        return;
    if (widget_.hasFocus())
        announceFocus();
    else if (showsRing)
        widget_.setFocus(Qt::OtherFocusReason);
}

void AccessibilityBridge::announceFocus() {
    if (Element* element = elementFor(focus_.lock().get()); element && widget_.hasFocus())
        element->announce(QAccessible::Focus);
}

void AccessibilityBridge::widgetDidGainFocus(Qt::FocusReason reason) {
    // A click or the window's activation is no interest in the elements, which would cost every frame from then on.
    const bool isByKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    if (!isByKeyboard && !isInUse_ && !QAccessible::isActive())
        return;
    refresh();
    if (!elements_.empty() && isByKeyboard) {
        focus_ = (reason == Qt::TabFocusReason ? elements_.front() : elements_.back())->view().get();
        showsFocusRing_ = true;
    }
    // Qt tells of the widget's own focus once this event is over; the element's comes after it, or a screen reader
    // would stop at the window.
    QMetaObject::invokeMethod(
        &widget_, [this] { announceFocus(); }, Qt::QueuedConnection);
    widget_.update();
}

void AccessibilityBridge::hideFocusRing() {
    if (std::exchange(showsFocusRing_, false))
        widget_.update();
}

void AccessibilityBridge::drawFocusRing(QPainter& painter) const {
    const auto view = focus_.lock();
    if (!showsFocusRing_ || !widget_.hasFocus() || !elementFor(view.get()))
        return;
    QRectF rect = visibleRectInRoot(*view);
    if (rect.isEmpty())
        return;

    // On whole pixels, and inside the widget, where neither half of the ring is cut off.
    constexpr qreal gap = 3, width = 3, border = 1;
    const qreal scale = painter.device()->devicePixelRatioF();
    const auto snap = [&](qreal value) { return std::round(value * scale) / scale; };
    rect = QRectF(QPointF(snap(rect.left()), snap(rect.top())), QPointF(snap(rect.right()), snap(rect.bottom())));
    const qreal outset = gap + width / 2 + border;
    rect = rect.adjusted(-gap - width / 2, -gap - width / 2, gap + width / 2, gap + width / 2)
               .intersected(QRectF(widget_.rect()).adjusted(outset, outset, -outset, -outset));
    if (rect.isEmpty())
        return;

    // A light ring between dark edges stands out on any colour.
    QPainterPath ring;
    ring.addRoundedRect(rect, 6, 6);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(ring, QPen(QColor(0, 0, 0, 190), width + 2 * border));
    painter.strokePath(ring, QPen(QColor(90, 170, 255), width));
    painter.restore();
}

} // namespace fendral
