#pragma once
// A text widget: content in UTF-8, font, size, alignment and colour. Shaping,
// best fit and right-to-left layout happen in the renderer, which reads these
// fields; headless runs keep the text as data.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class FieldVisitor;

class Text : public Graphic {
public:
    // ---- Content
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { SetDrawn(text_, std::move(text)); }
    // Markup such as <b> is read when on; shown as typed when off.
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { SetDrawn(richText_, on); }
    // Lines are laid out from the right (Arabic and Hebrew).
    bool RightToLeft() const { return rightToLeft_; }
    void SetRightToLeft(bool on) { SetDrawn(rightToLeft_, on); }

    // ---- Font
    // A font name the renderer resolves; empty: the default UI font.
    const std::string& Font() const { return font_; }
    void SetFont(std::string name) { SetDrawn(font_, std::move(name)); }
    int FontSize() const { return fontSize_ > 0 ? fontSize_ : 1; }
    void SetFontSize(int size) { SetDrawn(fontSize_, size > 0 ? size : 1); }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { SetDrawn(alignment_, a); }

    // ---- Best fit: the renderer picks the largest size in [min, max] that fits the rectangle
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool on) { SetDrawn(bestFit_, on); }
    int BestFitMinSize() const { return bestFitMin_; }
    int BestFitMaxSize() const { return bestFitMax_; }
    void SetBestFitSizes(int minSize, int maxSize);
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    bool rightToLeft_ = false;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
};

}  // namespace Engine
