#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/render/texture.h"

/// A picture with a pivot and a size in the world (docs/content.md). "path#part" loads one part of a sheet.
struct Sprite {
    static constexpr std::string_view kExtensions[] = {".svg", ".png"};
    static constexpr float kDefaultPixelsPerUnit = 64;
    static std::shared_ptr<Sprite> Read(const ResourceFile& file);

    /// The whole of a texture, with the pivot as a share of its size from the lower left.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Vec2 pivotShare = {0.5f, 0.5f});

    Vec2 Extent() const { return texture->Extent(); }
    /// What it covers around its pivot, in world units.
    Rect Area() const { return Rect::At(-pivot / pixelsPerUnit, Extent() / pixelsPerUnit); }

    std::string name;
    std::shared_ptr<Texture> texture;
    /// Pixels from the lower left corner.
    Vec2 pivot;
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    /// Pixels that keep their size at the left and bottom, and at the right and top.
    Vec2 borderMin, borderMax;
};

/// A drawing whose top-level groups are pictures of their own. All of them share the drawing's pivot.
class SpriteSheet {
public:
    static constexpr std::string_view kExtensions[] = {".svg"};
    static std::shared_ptr<SpriteSheet> Read(const ResourceFile& file);

    const std::shared_ptr<Sprite>& Whole() const { return whole; }
    bool Has(const std::string& part) const { return parts.contains(part); }
    /// Cut out on first use; null when there is no such part.
    std::shared_ptr<Sprite> Part(const std::string& part) const;

private:
    struct Piece {
        std::string shapes;
        std::shared_ptr<Sprite> sprite;
    };

    std::shared_ptr<Sprite> whole;
    std::string opening;  // What every part needs before its shapes: inherited attributes and gradients.
    mutable std::map<std::string, Piece> parts;
};
