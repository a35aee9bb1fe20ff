#pragma once

#include "Fendral/Enum.h"
#include "Platform/Views/UILabel.h"

namespace fendral {

/// One chip of the `RatioSelector`.
class RatioItemView : public UIView {
public:
    RatioItemView(RatioType type, RatioItemType item);

    bool selected() const { return selected_; }
    /// The chip fades to its new look.
    void setSelected(bool selected);
    /// Chooses which of the entry's two names is the title.
    void setType(RatioType type);

    std::string spokenLabel() const override { return titleLabel_->text(); }

    std::function<void(const RatioItemType&)> didGetRatio = [](const RatioItemType&) {};
    RatioItemType ratio;

private:
    void setup();
    void tap();

    std::shared_ptr<UILabel> titleLabel_;
    bool selected_ = false;
};

} // namespace fendral
