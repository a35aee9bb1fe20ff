/*
 * Makes the views that stand in a bar for its items: text buttons, image buttons, and none for a
 * flexible space. `makeButton` has to run before a title or an image is set, since it creates the
 * button, which `view_` owns and `button_` points to for later changes. System items take their
 * words from a built-in table.
 */
#include "Platform/Controllers/UIBarButtonItem.h"

#include "Platform/Foundation/Bundle.h"

#include <map>

namespace fendral {

namespace {

class BarButton : public UIButton {
    bool wantsBezel() const override { return false; }
};

/// A system item speaks the user's language, whatever the host translates.
struct SystemTitles {
    const char* done;
    const char* close;
};

const SystemTitles& systemTitles() {
    static const std::map<std::string, SystemTitles> byLanguage{
        {"en", {"Done", "Close"}},     {"de", {"Fertig", "Schließen"}}, {"es", {"Listo", "Cerrar"}},
        {"fr", {"Terminé", "Fermer"}}, {"ja", {"完了", "閉じる"}},      {"pt", {"Concluir", "Fechar"}},
        {"ru", {"Готово", "Закрыть"}}, {"zh-Hans", {"完成", "关闭"}},
    };
    // The choice is made among the table's own keys, since `at` throws for any other language.
    std::vector<std::string> languages;
    for (const auto& [language, titles] : byLanguage)
        languages.push_back(language);
    return byLanguage.at(Bundle::preferredLocalization(languages));
}

} // namespace

UIBarButtonItem::UIBarButtonItem(std::string title, std::function<void()> action) : action(std::move(action)) {
    makeButton();
    setTitle(std::move(title));
}

UIBarButtonItem::UIBarButtonItem(SystemItem item, std::function<void()> action) : action(std::move(action)) {
    switch (item) {
    case SystemItem::done:
        makeButton();
        setTitle(systemTitles().done);
        button_->titleLabel().setFont(UIFont::systemFont(17, UIFont::Weight::semibold));
        break;
    case SystemItem::close: makeImageButton(UIImage::systemNamed("xmark"), systemTitles().close); break;
    case SystemItem::flexibleSpace: break;
    }
}

UIBarButtonItem::UIBarButtonItem(std::optional<UIImage> image, std::string accessibilityLabel,
                                 std::function<void()> action)
    : action(std::move(action)) {
    makeImageButton(std::move(image), std::move(accessibilityLabel));
}

// Does nothing for a space or a custom view, whose `button_` stays null.
void UIBarButtonItem::setTitle(std::string title) {
    if (button_)
        button_->setTitle(std::move(title));
}

void UIBarButtonItem::makeButton() {
    const auto button = std::make_shared<BarButton>();
    button->titleLabel().setFont(UIFont::systemFont(17));
    button->setContentEdgeInsets({0, 10, 0, 10});
    button->action = weakly([this] {
        // Looks the action up at each press, so a replacement takes effect. It runs a copy, so
        // that an action may replace itself or release the item without destroying the function
        // that is still running.
        if (const auto run = action)
            run();
    });
    view_ = button;
    button_ = button.get();
}

void UIBarButtonItem::makeImageButton(std::optional<UIImage> image, std::string accessibilityLabel) {
    makeButton();
    button_->setImage(std::move(image));
    button_->accessibilityLabel = std::move(accessibilityLabel);
}

} // namespace fendral
