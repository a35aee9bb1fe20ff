#include "Platform/Qt/AccessibilityBridge.h"

#include <QAccessibleWidget>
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

/// An element speaks for its subviews too.
void collectElements(UIView& view, std::vector<UIView*>& elements) {
    if (view.isHidden() || view.alpha() <= 0)
        return;
    if (view.isAccessibilityElement) {
        elements.push_back(&view);
        return;
    }
    const std::size_t countBefore = elements.size();
    for (const auto& subview : view.subviews()) {
        if (subview->accessibilityViewIsModal && !subview->isHidden())
            elements.resize(countBefore);
        collectElements(*subview, elements);
    }
}

std::vector<UIView*> elementsUnder(UIView& root) {
    std::vector<UIView*> elements;
    collectElements(root, elements);
    return elements;
}

QRectF rectInRoot(const UIView& view) {
    const CGRect rect = view.transformToRoot().apply(view.bounds());
    return {rect.minX(), rect.minY(), rect.width(), rect.height()};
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
        : bridge_(bridge), view_(&view), traits_(view.accessibilityTraits), seen_(Appearance::of(view)) {
        object_.setObjectName(QString::fromStdString(view.accessibilityIdentifier));
        QAccessible::registerAccessibleInterface(this);
    }

    /// Deletes this element.
    void unregister() { QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(this)); }

    bool standsFor(const UIView* view) const { return view_.lock().get() == view; }

    void announce(QAccessible::Event type) {
        QAccessibleEvent event(&object_, type);
        bridge_.postEvent(&event);
    }

    void announceChanges(const UIView& view) {
        const Appearance before = std::exchange(seen_, Appearance::of(view));
        if (seen_.label != before.label)
            announce(QAccessible::NameChanged);
        if (seen_.hint != before.hint)
            announce(QAccessible::DescriptionChanged);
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
        switch (traits_) {
        case Traits::button: return QAccessible::Button;
        case Traits::adjustable: return QAccessible::Slider;
        case Traits::staticText: return QAccessible::StaticText;
        case Traits::image: return QAccessible::Graphic;
        case Traits::none: break;
        }
        return QAccessible::Grouping;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !bridge_.widget_.isVisible();
        state.offscreen = seen_.rect.isEmpty();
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
            return {increaseAction(), decreaseAction()};
        return seen_.canBePressed ? QStringList{pressAction()} : QStringList();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override {
        // Since the last frame the view may have gone, or been covered.
        const auto view = view_.lock();
        if (!view || std::ranges::count(elementsUnder(bridge_.root_), view.get()) == 0)
            return;
        if (name == pressAction())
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

    /// A view can only be stepped, so it takes one step towards the value.
    void setCurrentValue(const QVariant& value) override {
        if (const double change = value.toDouble() - currentValue().toDouble(); change != 0)
            doAction(change > 0 ? increaseAction() : decreaseAction());
    }

    // A view does not tell its range.
    QVariant minimumValue() const override { return -std::numeric_limits<double>::infinity(); }
    QVariant maximumValue() const override { return std::numeric_limits<double>::infinity(); }
    QVariant minimumStepSize() const override { return 1.0; }

private:
    struct Appearance {
        static Appearance of(const UIView& view) {
            return {view.spokenLabel(), view.accessibilityHint, view.accessibilityValue,
                    visibleRectInRoot(view).toRect(),
                    view.accessibilityTraits == Traits::button || !view.gestureRecognizers().empty()};
        }

        std::string label;
        std::string hint;
        std::string value;
        QRect rect;
        bool canBePressed;
    };

    bool isAdjustable() const { return traits_ == Traits::adjustable; }

    AccessibilityBridge& bridge_;
    Weak<UIView> view_;
    Traits traits_;
    Appearance seen_;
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
    : postEvent(QAccessible::updateAccessibility), widget_(widget), root_(root) {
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
    const std::vector<UIView*> views = elementsUnder(root_);

    std::vector<Element*> gone = std::exchange(elements_, {});
    std::vector<Element*> added;
    for (UIView* view : views) {
        const auto known = std::ranges::find_if(gone, [&](const Element* element) { return element->standsFor(view); });
        if (known == gone.end()) {
            elements_.push_back(added.emplace_back(new Element(*this, *view)));
        } else {
            elements_.push_back(*known);
            gone.erase(known);
        }
    }

    // Listeners ask about the list, so they hear nothing before it is complete.
    for (Element* element : gone) {
        element->announce(QAccessible::ObjectDestroyed);
        element->unregister();
    }
    for (Element* element : added)
        element->announce(QAccessible::ObjectCreated);
    for (std::size_t index = 0; index < views.size(); ++index)
        elements_[index]->announceChanges(*views[index]);
}

} // namespace fendral
