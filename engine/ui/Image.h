#pragma once
// A picture widget: a sprite (or a plain colour rectangle without one), drawn
// whole, or filled in part for progress rings and bars. The sprite is shared
// with the content that loaded it.

#include <memory>

#include "engine/content/AssetRef.h"
#include "engine/content/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class FieldVisitor;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    // ---- Picture
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_.asset; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    ImageType Type() const { return type_; }
    void SetType(ImageType t) { SetDrawn(type_, t); }
    // Keep the sprite's width to height inside the rectangle (centred, letterboxed).
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { SetDrawn(preserveAspect_, on); }
    // Sizes the rectangle to the sprite's natural size; nothing without a sprite.
    void SetNativeSize();

    // ---- Fill (Filled type): the share shown, clamped to 0..1
    float FillAmount() const { return fillAmount_ < 0.0f ? 0.0f : (fillAmount_ > 1.0f ? 1.0f : fillAmount_); }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { SetDrawn(fillMethod_, m); }
    // Where the fill starts. Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
    // radial: 0 bottom, 1 right, 2 top, 3 left.
    int GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { SetDrawn(fillOrigin_, origin); }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { SetDrawn(fillClockwise_, on); }

    // ---- Drawing data
    // The rectangle the sprite covers in local space (aspect kept when asked).
    Rect DrawRect() const;
    // For a linear fill, the shown part of DrawRect; the whole rect otherwise (radial fills are cut by the renderer).
    Rect FilledRect() const;
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

private:
    AssetRef<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace Engine
