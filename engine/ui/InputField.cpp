/*
 * Keeps a line of UTF-8 text valid while it is set, typed or deleted. New text passes through
 * Validate, which drops what the content type refuses and stops at the limit, then through Apply,
 * which stores it, refreshes the display and raises the change event if asked. Typing, Backspace
 * and Submit work only while the field is focused, and losing focus raises the end-edit event.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/UiFields.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// Length of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
std::size_t SequenceLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4.
    // Continuation bytes fall through to 1.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += SequenceLength(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

}  // namespace

// The position is the number of characters already accepted before this one, not a byte offset. In
// an integer field "x-5" becomes "-5", because the refused x leaves the minus at position 0.
bool InputField::Accepts(char32_t c, std::size_t position) const {
    if (c == '\n' || c == '\r' || c == '\t' || c < 0x20) return false;  // one line; no control characters
    switch (contentType_) {
        case InputContentType::Standard: return true;
        case InputContentType::Pin: return c >= '0' && c <= '9';
        case InputContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && position == 0);
    }
    return false;
}

std::string InputField::Validate(std::string_view text, std::size_t alreadyThere) const {
    std::string out;
    std::size_t count = alreadyThere;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Cut to the bytes that are left, so the continuation check below cannot read past the
        // end.
        std::size_t len = std::min(SequenceLength(lead), text.size() - i);
        // Only accepted characters count, so a PIN limited to 3 turns "12a34" into "123".
        if (CharacterLimit() > 0 && count >= static_cast<std::size_t>(CharacterLimit())) break;
        // A sequence cut short or broken by a byte that does not continue it is not text either.
        if (len != SequenceLength(lead)) len = 1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) len = 1;
        const char32_t c = len == 1 ? static_cast<char32_t>(lead) : 0x100;  // any non-ASCII counts as a letter
        // Only the bad byte is skipped and the next one is looked at afresh: 0xC3 followed by 'A'
        // still yields the 'A'.
        if (len == 1 && lead >= 0x80) {  // a stray byte is not text
            ++i;
            continue;
        }
        if (Accepts(c, count)) {
            out.append(text.substr(i, len));
            ++count;
        }
        i += len;
    }
    return out;
}

void InputField::Apply(std::string next, bool notify) {
    // The display is refreshed even for equal text, because the way it is shown may have changed:
    // "123" stays the same when the type becomes Pin, but must now appear as asterisks.
    if (next == text_) {
        UpdateDisplay();
        return;
    }
    text_ = std::move(next);
    UpdateDisplay();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetText(std::string_view text) { Apply(Validate(text, 0), true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Apply(Validate(text, 0), false); }

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // The present text must obey the new limit at once: "hello" with limit 3 becomes "hel" and
    // raises the change event.
    Apply(Validate(text_, 0), true);
}

void InputField::SetContentType(InputContentType t) {
    contentType_ = t;
    Apply(Validate(text_, 0), true);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t != nullptr ? t->SelfRef<Text>() : Ref<Text>();
    UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g != nullptr ? g->SelfRef<Graphic>() : Ref<Graphic>();
    UpdateDisplay();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that ends editing again, or a disable after a
    // deselect, does not raise it twice.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::AppendText(std::string_view utf8) {
    if (!focused_) return;
    // Counting from the present text makes the limit and the leading minus rule hold for the
    // whole: "abc" with limit 5 takes only "xy" of "xyz".
    const std::string added = Validate(utf8, CodePoints(text_));
    if (added.empty()) return;
    Apply(text_ + added, true);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a two-byte character goes as a
    // whole.
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    Apply(text_.substr(0, cut), true);
}

void InputField::Submit() {
    if (!focused_) return;
    onSubmit_.Invoke(text_);
    DeactivateInputField();
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent_.Get()) {
        // One asterisk for each code point, not for each byte.
        t->SetText(contentType_ == InputContentType::Pin ? std::string(CodePoints(text_), '*') : text_);
    }
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::OnPressed(const PointerEventData&) { ActivateInputField(); }
void InputField::OnSelected() { ActivateInputField(); }
void InputField::OnDeselected() { DeactivateInputField(); }
void InputField::OnDisabled() { DeactivateInputField(); }

// Validates and redraws without raising the change event, since switching on is not an edit.
void InputField::OnEnabled() {
    // Data may hold text the field would not accept.
    SetTextWithoutNotify(std::string(text_));
}

void InputField::Describe(FieldVisitor& v) {
    Selectable::Describe(v);
    v.Field("text", text_)
        .Field("characterLimit", characterLimit_)
        .Field("contentType", contentType_)
        .Field("textComponent", textComponent_)
        .Field("placeholder", placeholder_);
}

}  // namespace Engine
