/*
 * Turns picture files into sprites. A PNG becomes one sprite over its decoded pixels; an SVG is
 * read as a sheet, which holds a sprite of the whole drawing and the markup of each top-level
 * element that has an id. Part wraps such markup in the sheet's opening group, rasterises it small
 * to find where it lies, and keeps a sprite of just that region. Drawings count y downwards and
 * sprites upwards, so pivots are flipped on the way.
 */
#include "engine/render/sprite.h"

#include <sstream>

#include <pugixml.hpp>

#include "engine/assets/asset_value.h"
#include "engine/render/svg_texture.h"

namespace {

/// A part's outline is found on a small trial raster, and padded by one pixel of it.
constexpr float kTrialSide = 160;

std::string Markup(const pugi::xml_node& node) {
    std::ostringstream text;
    node.print(text, "", pugi::format_raw);
    return text.str();
}

// Reads as many numbers as the fallback holds; any beyond that are ignored, and fewer are an
// error.
std::vector<float> Numbers(const pugi::xml_node& root, const char* attribute, std::vector<float> fallback) {
    if (!root.attribute(attribute)) return fallback;
    std::istringstream text(root.attribute(attribute).value());
    for (float& number : fallback) {
        if (!(text >> number)) throw AssetError(std::string(attribute) + ": too few numbers");
    }
    return fallback;
}

float Positive(const pugi::xml_node& root, const char* attribute, float fallback = 0) {
    const float value = root.attribute(attribute).as_float(fallback);
    // Written this way round so that NaN fails too. A missing attribute without a fallback arrives
    // as 0 and is refused.
    if (!(value > 0)) throw AssetError(std::string(attribute) + ": expected a positive number");
    return value;
}

/// An opening group that passes the root's fill and stroke on.
std::string InheritingGroup(const pugi::xml_node& root) {
    std::string tag = "<g";
    for (const pugi::xml_attribute& attribute : root.attributes()) {
        const std::string name = attribute.name();
        if (name.starts_with("fill") || name.starts_with("stroke")) tag += ' ' + name + "=\"" + attribute.value() + '"';
    }
    return tag + '>';
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Read(const ResourceFile& file) {
    if (file.extension == ".svg") {
        const auto sheet = Resources::Load<SpriteSheet>(file.path);
        return !sheet ? nullptr : file.part.empty() ? sheet->Whole() : sheet->Part(file.part);
    }
    auto pixels = Bitmap::Decode(file.content);
    if (!pixels) throw AssetError("is not a picture");
    auto sprite = FromTexture(std::make_shared<BitmapTexture>(std::move(*pixels)));
    sprite->name = file.Name();
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, Vec2 pivotShare) {
    // Worked out first, since the next line moves the texture away.
    const Vec2 pivot = texture->Extent() * pivotShare;
    return std::make_shared<Sprite>(Sprite{.texture = std::move(texture), .pivot = pivot});
}

std::shared_ptr<SpriteSheet> SpriteSheet::Read(const ResourceFile& file) {
    pugi::xml_document document;
    if (const auto parsed = document.load_buffer(file.content.data(), file.content.size()); !parsed) {
        throw AssetError(std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset));
    }
    const pugi::xml_node root = document.child("svg");
    const Vec2 size{Positive(root, "width"), Positive(root, "height")};

    auto sheet = std::make_shared<SpriteSheet>();
    sheet->opening = InheritingGroup(root);
    // Gradients go into the opening and out of the tree, so a part can use one that was defined
    // elsewhere in the drawing.
    for (const auto& gradient : root.select_nodes(".//linearGradient | .//radialGradient")) {
        sheet->opening += Markup(gradient.node());
        gradient.node().parent().remove_child(gradient.node());
    }
    std::string shapes;
    for (pugi::xml_node node : root.children()) {
        const bool hidden = node.attribute("display").value() == std::string_view("none");
        // Removed before the markup is taken, so a hidden element stays out of the whole but shows
        // when loaded as a part.
        node.remove_attribute("display");
        const std::string markup = Markup(node);
        if (!hidden) shapes += markup;
        if (const auto id = node.attribute("id")) sheet->parts[id.value()].shapes = markup;
    }

    // Given from the top left: in a drawing 100 high, "50 90" is stored as the pivot (50, 10).
    const auto pivot = Numbers(root, "data-pivot", {size.x / 2, size.y / 2});
    // The order is left, top, right, bottom: "4 8 6 2" makes borderMin (4, 2) and borderMax (6,
    // 8).
    const auto border = Numbers(root, "data-border", {0, 0, 0, 0});
    sheet->whole = std::make_shared<Sprite>(Sprite{
        .name = file.Name(),
        .texture = std::make_shared<SvgTexture>(sheet->opening + shapes + "</g>", Rect{{}, size},
                                                root.attribute("data-soft").as_bool()),
        .pivot = {pivot[0], size.y - pivot[1]},
        .pixelsPerUnit = Positive(root, "data-ppu", Sprite::kDefaultPixelsPerUnit),
        .borderMin = {border[0], border[3]},
        .borderMax = {border[2], border[1]},
    });
    return sheet;
}

std::shared_ptr<Sprite> SpriteSheet::Part(const std::string& part) const {
    const auto found = parts.find(part);
    if (found == parts.end()) return nullptr;
    Piece& piece = found->second;
    if (piece.sprite) return piece.sprite;

    const std::string shapes = opening + piece.shapes + "</g>";
    const Vec2 size = whole->Extent();
    const Bitmap trial = SvgTexture(shapes, {{}, size}).Rasterise(kTrialSide / std::max(size.x, size.y));
    // Units of the drawing to one trial pixel: 320 by 80 is tried as 160 by 40, so a cell is 2 by
    // 2.
    const Vec2 cell = size / Vec2(trial.size);
    const Rect covered = trial.Covered();
    const Rect region = Rect{(covered.min - 1.0f) * cell, (covered.max + 1.0f) * cell}.Intersection({{}, size});
    // The pivot is counted anew from the region's lower left corner and may fall outside it. In a
    // drawing 100 high, a region whose max.y is 70 starts 30 above the bottom, so a pivot at 10
    // becomes -20.
    piece.sprite = std::make_shared<Sprite>(Sprite{
        .name = part,
        .texture = std::make_shared<SvgTexture>(shapes, region),
        .pivot = whole->pivot - Vec2{region.min.x, size.y - region.max.y},
        .pixelsPerUnit = whole->pixelsPerUnit,
    });
    return piece.sprite;
}
