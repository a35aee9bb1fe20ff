#pragma once

#include "Platform/Views/UIView.h"

namespace fendral {

enum class UIBlurEffect { dark };

/// Blurs and darkens whatever lies behind it. Without an effect it is a plain view.
class UIVisualEffectView : public UIView {
public:
    explicit UIVisualEffectView(std::optional<UIBlurEffect> effect = std::nullopt);

    void draw(CGContext& context) override;

private:
    std::optional<UIBlurEffect> effect_;
};

} // namespace fendral
