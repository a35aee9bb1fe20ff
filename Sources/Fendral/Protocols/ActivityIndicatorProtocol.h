#pragma once

#include "Platform/Views/UIView.h"

namespace fendral {

/// The busy indicator of an asynchronous crop. A view implements it and answers itself from `view()`.
class ActivityIndicatorProtocol {
public:
    virtual ~ActivityIndicatorProtocol() = default;

    virtual UIView& view() = 0;

    virtual void startAnimating() = 0;
    virtual void stopAnimating() = 0;
};

} // namespace fendral
