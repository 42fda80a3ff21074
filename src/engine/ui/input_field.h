#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

class Image;
class Text;

/// One line of text that the player edits after tapping it. Its label should be aligned to the left.
class InputField : public Component, public PressHandler {
public:
    void Describe(Fields& fields) override;
    void OnWake() override;
    void OnDisable() override { OnDeselect(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnUpdateSelected() override;
    void OnDeselect() override;

    /// UTF-8.
    std::string Value() const;
    void SetValue(std::string_view text);

    /// In characters; 0 is no limit.
    int maxLength = 0;

private:
    void Insert(std::string_view text);
    void HandleKeys();
    void Show();
    float Width(std::u32string_view codes) const;

    Ref<Text> label;
    Ref<SceneObject> placeholder;  // Optional; shown while there is no text.
    Ref<Image> caretImage;
    std::u32string value;
    std::size_t caret = 0;
    std::size_t firstShown = 0;
    bool editing = false;
    double blinkStart = 0;
};
