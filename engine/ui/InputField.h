#pragma once
// A one-line text entry. A press selects it and starts editing; typed text
// comes from the event system's keyboard feed, Backspace removes the last
// character, Return submits. Editing ends (OnEndEdit) on submit or when the
// selection moves elsewhere. Text is UTF-8; the character limit counts code
// points. Integer and PIN fields accept digits only (integers a leading minus
// too); a PIN shows as asterisks.

#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class FieldVisitor;

class Graphic;
class Text;

enum class InputContentType { Standard, IntegerNumber, Pin };

class InputField : public Selectable {
public:
    // ---- Text
    const std::string& GetText() const { return text_; }
    // Validated and cut to the limit; raises OnValueChanged when the result differs.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // 0: no limit.
    int CharacterLimit() const { return characterLimit_ > 0 ? characterLimit_ : 0; }
    void SetCharacterLimit(int limit);
    InputContentType ContentType() const { return contentType_; }
    void SetContentType(InputContentType t);

    // ---- Parts
    // Shows the text (masked for a PIN); optional.
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    // Shown only while the text is empty; optional.
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    // ---- Editing
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    // Ends editing, raising OnEndEdit when it was editing.
    void DeactivateInputField();
    // Typed text, validated character by character.
    void AppendText(std::string_view utf8);
    void Backspace();
    // Raises OnSubmit, then ends editing.
    void Submit();

    // ---- Events (the current text)
    EventSink<const std::string&>& OnValueChanged() { return onValueChanged_; }
    EventSink<const std::string&>& OnEndEdit() { return onEndEdit_; }
    EventSink<const std::string&>& OnSubmit() { return onSubmit_; }
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

protected:
    // A press on the selected field starts editing again after a submit.
    void OnPressed(const PointerEventData& data) override;
    void OnSelected() override;
    void OnEnabled() override;
    void OnDeselected() override;
    void OnDisabled() override;

private:
    std::string Validate(std::string_view text, std::size_t alreadyThere) const;
    bool Accepts(char32_t c, std::size_t position) const;
    void Apply(std::string next, bool notify);
    void UpdateDisplay();

    std::string text_;
    int characterLimit_ = 0;
    InputContentType contentType_ = InputContentType::Standard;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
    Event<const std::string&> onSubmit_;
};

}  // namespace Engine
