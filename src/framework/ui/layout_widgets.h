#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

class RawImage;

/// Scrolls the raw image on its object, and can pulse its opacity between a half and one.
class CarouselMap : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Ref<RawImage> raw;
    float speedX = 0, speedY = 0;  // Tenths of the texture a second.
    float versionX = 0, versionY = 0;
    float frequency = 0;  // Opacity a second; 0 is steady.
    float startValue = 0;
    bool isUP = true;
};

/// Sizes the cells of the grid on its object so that five by four fill it.
class GroupAuto : public Component {
public:
    static Vec2 CellSize(Vec2 gridSize);

    void OnFirstFrame() override;
};
