/*
 * Gives renderers the rectangle of their object's UiRect and a common way to draw through a
 * material's shader.
 */
#include "engine/ui/graphic.h"

#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui_rect.h"

void Graphic::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("touchable", touchable);
}

Rect Graphic::LocalArea() const {
    const UiRect* box = Owner().Get<UiRect>();
    return box ? box->Area() : Rect{};
}

// False means that nothing was drawn, which covers both a missing material and one without a
// shader.
bool Graphic::DrawWithShader(Painter& painter, const Texture* texture) const {
    if (!material || !material->shader) return false;
    material->shader->draw(painter, *material, {ToWorld(), LocalArea(), texture, Tint()});
    return true;
}
