#pragma once

#include <string>

#include "engine/core/ref.h"

class SceneObject;

/// The line that announces a loan. It scrolls when it is too wide, but only while the shop shows, then fades.
class ShopNotice {
public:
    /// Shows a copy of `model` in place of the last notice.
    void Show(SceneObject& model, std::string text);

private:
    Ref<SceneObject> notice;
};
