#pragma once

#include "Platform/Layers/CALayer.h"

namespace fendral {

/// One line of text inside the bounds, always drawn at the window's own resolution.
class CATextLayer : public CALayer {
public:
    const std::string& string() const { return string_; }
    void setString(const std::string& string) { change(string_, string); }
    /// Gives the weight; the size is `fontSize`.
    void setFont(const UIFont& font) { change(font_, font); }
    void setFontSize(CGFloat size) { change(fontSize_, size); }
    void setForegroundColor(UIColor color) { change(foregroundColor_, color); }
    void setAlignmentMode(NSTextAlignment alignment) { change(alignment_, alignment); }

    void drawContents(CGContext& context) override {
        context.drawText(string_, bounds(), font_.withSize(fontSize_), foregroundColor_, alignment_);
    }

private:
    std::string string_;
    UIFont font_;
    CGFloat fontSize_ = 36;
    UIColor foregroundColor_ = UIColor::white();
    NSTextAlignment alignment_ = NSTextAlignment::left;
};

} // namespace fendral
