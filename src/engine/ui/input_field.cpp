/*
 * Edits a line of text held as code points, with the caret as an index into them. A press places
 * the caret and starts editing; from then on OnUpdateSelected inserts typed text and handles keys.
 * Changes end in Show, which writes the visible stretch to the label and places the caret image.
 * Enter, deselection and disabling all end the editing through OnDeselect.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"
#include "engine/core/utf8.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace {

const ComponentType<InputField> kType{"InputField"};

constexpr float kCaretWidth = 2.5f;
// One whole blink; Show lights the caret during the first half of it.
constexpr double kBlinkSeconds = 1;

}  // namespace

void InputField::Describe(Fields& fields) {
    fields("label", label)("placeholder", placeholder)("maxLength", maxLength);
}

void InputField::OnWake() {
    SceneObject& object = SceneObject::Create("caret", &label->Owner());
    object.Add<UiRect>().SetSize({kCaretWidth, label->size * TextLayout::kLineHeight});
    caretImage = object.Add<Image>();
    caretImage->color = label->color;
    caretImage->touchable = false;
    // Show measures one line at the label's full size. Wrapping or shrinking would put the drawn
    // letters elsewhere than the caret expects.
    label->wrap = false;
    label->shrinkTo = 1;
    Show();
}

void InputField::OnPointerDown(const PointerEvent& event) {
    const float x = label->Owner().InverseTransformPoint({Canvas::ScreenToWorld(event.position), 0}).x;
    float edge = label->LocalArea().min.x;
    // The caret goes before the first character whose middle lies right of the touch. With
    // characters 10 wide, a touch at 4 gives index 0 and one at 7 gives index 1, counted from
    // firstShown; a touch past the end leaves the caret after the last character.
    for (caret = firstShown; caret < value.size(); ++caret) {
        const float width = Width({&value[caret], 1});
        if (x < edge + width / 2) break;
        edge += width;
    }
    editing = true;
    blinkStart = Time::SinceStart();
    Show();
    const Rect box = label->WorldBounds();
    Screen::BeginTextEntry({Canvas::WorldToScreen(box.min), Canvas::WorldToScreen(box.max)});
}

void InputField::OnUpdateSelected() {
    if (!editing) return;
    const std::size_t oldCaret = caret;
    Insert(Input::TypedText());
    // While text is being composed, the keys belong to the composition and must not edit the
    // committed value.
    if (Input::Composition().empty()) HandleKeys();
    // Restarting the blink keeps the caret visible while it moves.
    if (caret != oldCaret) blinkStart = Time::SinceStart();
    Show();
}

void InputField::OnDeselect() {
    // Several paths lead here, so the exchange lets the entry be ended once per editing session.
    if (!std::exchange(editing, false)) return;
    Screen::EndTextEntry();
    Show();
}

std::string InputField::Value() const {
    return EncodeUtf8(value);
}

void InputField::SetValue(std::string_view text) {
    value.clear();
    caret = 0;
    // Going through Insert applies the same filter and length limit as typing.
    Insert(text);
    Show();
}

void InputField::Insert(std::string_view text) {
    for (const char32_t code : DecodeUtf8(text)) {
        // Codes below the space, such as tab and line feed, are dropped, which keeps the text on
        // one line. With a limit of 5 and 4 characters held, inserting "ab" adds just the "a".
        if (code >= U' ' && (maxLength <= 0 || int(value.size()) < maxLength)) value.insert(caret++, 1, code);
    }
}

void InputField::HandleKeys() {
    if (Input::KeyTyped(Key::backspace) && caret > 0) value.erase(--caret, 1);
    // Erasing at the very end is valid for a string and removes nothing.
    if (Input::KeyTyped(Key::del)) value.erase(caret, 1);
    if (Input::KeyTyped(Key::left) && caret > 0) --caret;
    if (Input::KeyTyped(Key::right) && caret < value.size()) ++caret;
    if (Input::KeyTyped(Key::home)) caret = 0;
    if (Input::KeyTyped(Key::end)) caret = value.size();
    if (Input::KeyTyped(Key::enter)) OnDeselect();
}

void InputField::Show() {
    if (!label) return;
    const std::u32string composing = editing ? DecodeUtf8(Input::Composition()) : U"";
    // The composition is spliced into a copy for display; the value itself stays as it was.
    const std::u32string whole = std::u32string(value).insert(caret, composing);
    const auto width = [&](std::size_t from, std::size_t to) {
        return Width(std::u32string_view(whole).substr(from, to - from));
    };

    // A text longer than the field is scrolled so that the caret is in it.
    const Rect box = label->LocalArea();
    const std::size_t cursor = caret + composing.size();
    // Keeps the start within the text after a deletion. Next the start moves left while the whole
    // rest fits, then right until the cursor fits, and last the end is cut. With a box 50 wide and
    // ten characters of 10, a cursor at the end gives a start of 5.
    firstShown = std::min(firstShown, cursor);
    while (firstShown > 0 && width(firstShown - 1, whole.size()) <= box.Width()) --firstShown;
    while (firstShown < cursor && width(firstShown, cursor) > box.Width()) ++firstShown;
    std::size_t end = whole.size();
    while (end > cursor && width(firstShown, end) > box.Width()) --end;

    label->text = EncodeUtf8(whole.substr(firstShown, end - firstShown));
    if (placeholder) placeholder->SetActive(whole.empty());
    if (!caretImage) return;
    caretImage->Owner().SetLocalPosition({box.min.x + width(firstShown, cursor), box.Center().y, 0});
    caretImage->SetEnabled(editing && std::fmod(Time::SinceStart() - blinkStart, kBlinkSeconds) < kBlinkSeconds / 2);
}

float InputField::Width(std::u32string_view codes) const {
    return Fonts::Width(label->font, EncodeUtf8(codes), label->size);
}
