#pragma once

#include <string_view>

#include "engine/assets/asset_value.h"

constexpr float kMapPixelsPerUnit = 32;

/// The prefab description of a Tiled map (docs/levels.md), centred on the origin.
///
/// The map's `theme` property picks a folder under "Prefabs/Props/" whose prefabs go before the common ones; its
/// "room" is the root. A layer fills the child of its name, which is made when missing: from the prefab that the
/// layer's class names, if it has one. The map is no larger than a room, 1280 x 720 pixels, and each object's place,
/// size and turn lie within it. Throws `AssetError`, naming the object and the property.
AssetJson ReadTiledMap(std::string_view xml);
