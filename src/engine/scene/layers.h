#pragma once

#include <cstdint>

/// What kind of thing an object is, for rays, collisions and cameras.
enum class Layer : std::uint8_t {
    Default = 0,   ///< The level's solid things; aim rays hit only these.
    Actors = 2,    ///< Whatever rays pass through: the characters, the hook, bullets, pools.
    Backdrop = 3,  ///< Seen only by the backdrop's camera.
    UI = 5,        ///< Drawn by a canvas, never by a camera.
    Carried = 8,   ///< A key while it overlaps the character.
};

/// One bit for each layer.
using LayerMask = std::uint32_t;

constexpr LayerMask MaskOf(Layer layer) {
    return LayerMask{1} << int(layer);
}
