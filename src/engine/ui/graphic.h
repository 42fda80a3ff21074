#pragma once

#include "engine/render/renderer.h"

class UiRect;

/// Base of what fills an element's rectangle.
class Graphic : public Renderer {
public:
    void Describe(Fields& fields) override;
    Rect LocalArea() const override;

    /// Whether a finger on the rectangle stops here, whatever the colour. Texts let it through by default.
    bool touchable = true;

protected:
    /// Hands the drawing to the material's shader; false when there is none.
    bool DrawWithShader(Painter& painter, const class Texture* texture) const;
};
