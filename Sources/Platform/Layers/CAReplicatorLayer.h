#pragma once

#include "Platform/Layers/CALayer.h"

namespace fendral {

/// Draws its sublayers several times, each copy moved on from the last by a transform about the layer's centre.
class CAReplicatorLayer : public CALayer {
public:
    int instanceCount() const { return instanceCount_; }
    void setInstanceCount(int count) { change(instanceCount_, count); }
    CGAffineTransform instanceTransform() const { return instanceTransform_; }
    void setInstanceTransform(const CGAffineTransform& transform) {
        if (transform.isFinite())
            change(instanceTransform_, transform);
    }

private:
    int instanceCount_ = 1;
    CGAffineTransform instanceTransform_;
};

} // namespace fendral
