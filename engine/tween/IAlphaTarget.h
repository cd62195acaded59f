#pragma once
// What a fade tween drives: anything with an alpha (an image, a text, a canvas
// group). Implemented by components, so a fade can tell when its target is gone.

namespace Engine {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace Engine
