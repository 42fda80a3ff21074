#include "engine/render/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include <SDL.h>

#include "engine/device/window.h"
#include "engine/render/kept_picture.h"

namespace {

/// A picture stretched further than this along one axis is a beam or a bar, and gains nothing from more pixels.
constexpr float kMostDensityImbalance = 1.6f;

/// In pixels: less than anyone could see.
constexpr float kHair = 1.0f / 16;

Painter* innermost = nullptr;

/// How far a raster may be from the size at which it is shown, in pixels, and still be shown at its own size.
constexpr float kMostSnap = 1;
/// In pixels shown: an opaque part smaller than this is drawn with the rest of its picture.
constexpr float kLeastSolidArea = 48 * 48;

bool Whole(float value) {
    return std::abs(value - std::round(value)) < kHair;
}

Vec2 TexelOf(const SDL_Vertex& corner, Size raster) {
    return Vec2{corner.tex_coord.x, corner.tex_coord.y} * Vec2(raster);
}

/// A quad whose edges run along the axes of the target and of the texture alike.
struct Upright {
    /// Where a line of the raster's pixels lands in the target.
    float At(int axis, float texel) const {
        const float share = (texel - texelLow[axis]) / (texelHigh[axis] - texelLow[axis]);
        return mirrored[axis] ? std::lerp(high[axis], low[axis], share) : std::lerp(low[axis], high[axis], share);
    }

    Vec2 low, high;  // In the target.
    Vec2 texelLow, texelHigh;
    glm::bvec2 mirrored;  // The texture runs against the axis.
};

std::optional<Upright> UprightOf(std::span<const SDL_Vertex> quad, Size raster) {
    Upright shape{Vec2{INFINITY}, Vec2{-INFINITY}, Vec2{INFINITY}, Vec2{-INFINITY}, {}};
    for (const SDL_Vertex& corner : quad) {
        shape.low = glm::min(shape.low, Vec2{corner.position.x, corner.position.y});
        shape.high = glm::max(shape.high, Vec2{corner.position.x, corner.position.y});
        shape.texelLow = glm::min(shape.texelLow, TexelOf(corner, raster));
        shape.texelHigh = glm::max(shape.texelHigh, TexelOf(corner, raster));
    }
    for (int axis = 0; axis < 2; ++axis) {
        // Whether the texture runs against the axis at a corner, or -1 when the corner is off the edges.
        const auto side = [&](const SDL_Vertex& corner) {
            const float at = axis ? corner.position.y : corner.position.x;
            const float texel = TexelOf(corner, raster)[axis];
            const bool onEdges = (at == shape.low[axis] || at == shape.high[axis]) &&
                                 (texel == shape.texelLow[axis] || texel == shape.texelHigh[axis]);
            return onEdges ? int((at == shape.low[axis]) != (texel == shape.texelLow[axis])) : -1;
        };
        const int mirrored = side(quad.front());
        const auto alike = [&](const SDL_Vertex& corner) { return side(corner) == mirrored; };
        if (mirrored < 0 || !std::ranges::all_of(quad, alike) || shape.low[axis] == shape.high[axis]) return {};
        shape.mirrored[axis] = mirrored == 1;
    }
    return shape;
}

/// Moves an upright quad that shows its raster within a pixel of the raster's own size onto whole pixels, at that
/// size, so that it needs no filtering.
void SnapToPixels(std::span<SDL_Vertex> quad, Size raster) {
    const auto shape = UprightOf(quad, raster);
    if (!shape) return;
    const Vec2 texels = shape->texelHigh - shape->texelLow;
    if (!Whole(shape->texelLow.x) || !Whole(shape->texelLow.y) || !Whole(texels.x) || !Whole(texels.y)) return;
    if (glm::any(glm::greaterThan(glm::abs(shape->high - shape->low - texels), Vec2{kMostSnap}))) return;
    const Vec2 start = glm::round(shape->low);
    for (SDL_Vertex& corner : quad) {
        corner.position = {corner.position.x == shape->low.x ? start.x : start.x + std::round(texels.x),
                           corner.position.y == shape->low.y ? start.y : start.y + std::round(texels.y)};
    }
}

std::array<Painter::Corner, 4> QuadCorners(Rect area, Rect uv, Color color) {
    return {{{{area.min.x, area.max.y}, {uv.min.x, uv.max.y}, color},
             {area.max, uv.max, color},
             {{area.max.x, area.min.y}, {uv.max.x, uv.min.y}, color},
             {area.min, uv.min, color}}};
}

/// Whether the raster is only shifted, and by whole pixels.
bool PixelForPixel(std::span<const SDL_Vertex> corners, Size raster) {
    const auto shift = [&](const SDL_Vertex& corner) {
        return Vec2{corner.position.x, corner.position.y} - Vec2{corner.tex_coord.x, corner.tex_coord.y} * Vec2(raster);
    };
    const Vec2 whole = glm::round(shift(corners.front()));
    return std::ranges::all_of(corners,
                               [&](const auto& corner) { return glm::distance(shift(corner), whole) < kHair; });
}

/// The software rasteriser finds a triangle's texels with 32-bit sums that grow as its area times the size of its
/// raster, and past about 2^29 pixels times texels they overflow and it reads far outside the raster. Above this
/// bound, with room to spare, a triangle is cut into smaller ones that show the same.
constexpr double kMostAreaTexels = double(1 << 27);

/// Whether two edges of the triangle run along the axes of the target and of the texture.
bool RightAlongAxes(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const auto along = [&](auto point) {
        const auto [p, q, r] = std::array{point(a), point(b), point(c)};
        const auto level = [](SDL_FPoint one, SDL_FPoint other) { return one.y == other.y; };
        const auto plumb = [](SDL_FPoint one, SDL_FPoint other) { return one.x == other.x; };
        return (level(p, q) || level(q, r) || level(r, p)) && (plumb(p, q) || plumb(q, r) || plumb(r, p));
    };
    return along([](const SDL_Vertex& corner) { return corner.position; }) &&
           along([](const SDL_Vertex& corner) { return corner.tex_coord; });
}

/// Twice the triangle's area in pixels, times the larger side of its raster.
double AreaTexels(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, Size raster) {
    const double cross = (double(b.position.x) - a.position.x) * (double(c.position.y) - a.position.y) -
                         (double(b.position.y) - a.position.y) * (double(c.position.x) - a.position.x);
    return std::abs(cross) * std::max(raster.x, raster.y);
}

SDL_Vertex Midpoint(const SDL_Vertex& one, const SDL_Vertex& other) {
    const auto half = [](Uint8 x, Uint8 y) { return Uint8((x + y + 1) / 2); };
    return {{(one.position.x + other.position.x) / 2, (one.position.y + other.position.y) / 2},
            {half(one.color.r, other.color.r), half(one.color.g, other.color.g), half(one.color.b, other.color.b),
             half(one.color.a, other.color.a)},
            {(one.tex_coord.x + other.tex_coord.x) / 2, (one.tex_coord.y + other.tex_coord.y) / 2}};
}

/// Adds the triangle to the indices, halved across its longest edge until each piece is within the bound.
void AddCut(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, std::array<int, 3> corners, Size raster) {
    const auto at = [&](int corner) { return Vec2{vertices[corner].position.x, vertices[corner].position.y}; };
    if (AreaTexels(vertices[corners[0]], vertices[corners[1]], vertices[corners[2]], raster) <= kMostAreaTexels) {
        indices.insert(indices.end(), corners.begin(), corners.end());
        return;
    }
    int longest = 0;
    for (int edge = 1; edge < 3; ++edge) {
        const auto length = [&](int from) { return glm::distance(at(corners[from]), at(corners[(from + 1) % 3])); };
        if (length(edge) > length(longest)) longest = edge;
    }
    const int from = corners[longest], to = corners[(longest + 1) % 3], across = corners[(longest + 2) % 3];
    vertices.push_back(Midpoint(vertices[from], vertices[to]));
    const int middle = int(vertices.size()) - 1;
    AddCut(vertices, indices, {from, middle, across}, raster);
    AddCut(vertices, indices, {middle, to, across}, raster);
}

/// Cuts the textured triangles that the software rasteriser could not take into ones that it can. It copies an
/// upright quad, two triangles in a row that share an edge, as a rectangle whatever its size, and those stay whole.
void CutLarge(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, Size raster) {
    const auto triangle = [&](std::size_t first) {
        return std::array{indices[first], indices[first + 1], indices[first + 2]};
    };
    const auto upright = [&](std::size_t first) {
        const auto [a, b, c] = triangle(first);
        return RightAlongAxes(vertices[a], vertices[b], vertices[c]);
    };
    // How many triangles from the first to keep as they are: two for an upright quad, none for a large triangle.
    const auto keep = [&](std::size_t first) -> std::size_t {
        if (first + 6 <= indices.size() && upright(first) && upright(first + 3)) {
            const auto one = triangle(first), other = triangle(first + 3);
            const auto shared =
                std::ranges::count_if(one, [&](int corner) { return std::ranges::count(other, corner); });
            if (shared == 2) return 2;
        }
        const auto [a, b, c] = triangle(first);
        return AreaTexels(vertices[a], vertices[b], vertices[c], raster) > kMostAreaTexels ? 0 : 1;
    };
    std::size_t first = 0;
    for (std::size_t kept; first < indices.size() && (kept = keep(first)) > 0;) first += 3 * kept;
    if (first == indices.size()) return;
    std::vector<int> cut(indices.begin(), indices.begin() + std::ptrdiff_t(first));
    while (first < indices.size()) {
        const std::size_t kept = keep(first);
        if (kept == 0) AddCut(vertices, cut, triangle(first), raster);
        const auto from = indices.begin() + std::ptrdiff_t(first);
        cut.insert(cut.end(), from, from + std::ptrdiff_t(3 * kept));
        first += 3 * std::max<std::size_t>(kept, 1);
    }
    indices = std::move(cut);
}

}  // namespace

Painter::Painter(SDL_Texture* target, Size size, bool keeps)
    : target(target), size(size), keeps(keeps && !innermost), outer(std::exchange(innermost, this)) {
    SDL_SetRenderTarget(Window::Renderer(), target);
    if (this->keeps) KeptPicture::Begin(target, size);
    ApplyClip();
    Show({{}, size});
}

Painter::~Painter() {
    EndBatch();
    if (keeps) KeptPicture::End();
    innermost = outer;
    SDL_SetRenderTarget(Window::Renderer(), outer ? outer->target : nullptr);
}

Bitmap Painter::PaintOffscreen(Size size, void (*paint)(Painter&)) {
    const std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> target(
        SDL_CreateTexture(Window::Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y),
        &SDL_DestroyTexture);
    if (!target) throw std::runtime_error(SDL_GetError());
    Painter painter(target.get(), size);
    paint(painter);
    painter.Flush();
    Bitmap picture(size);
    SDL_RenderReadPixels(Window::Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.bytes.data(), size.x * 4);
    return picture;
}

void Painter::Show(Rect world) {
    const Vec2 scale = Vec2(size) / world.Size() * Vec2{1, -1};
    view = Affine::Scaling(scale) * Affine::Translation({-world.min.x, -world.max.y});
}

void Painter::Clear(Color color) {
    EndBatch();
    Send({.clear = SDL_Color{ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b), ChannelByte(color.a)}});
}

bool Painter::Bind(const Texture* texture, const Affine& toWorld, Vec2 texel) {
    const Vec2 density = (view * toWorld).Stretch() * glm::abs(texel);
    const auto [least, most] = std::minmax(density.x, density.y);
    if (!(least > 0)) return false;
    const Raster* prepared = texture ? texture->Prepare(std::min(most, least * kMostDensityImbalance)) : nullptr;
    Bind(prepared);
    return prepared || !texture;
}

void Painter::Bind(const Raster* newRaster) {
    if (newRaster != raster) EndBatch();
    raster = newRaster;
}

bool Painter::WouldHideAll(const Texture* texture, const Affine& toWorld, Rect area, Color color) {
    const Affine toTarget = view * toWorld;
    const bool upright = toTarget.x.y == 0 && toTarget.y.x == 0;
    const Rect inside{Vec2{kHair}, Vec2(size) - kHair};
    if (clip || !upright || color.a * tint.a < 1 || toTarget(area).Intersection(inside) != inside) return false;
    return !texture || (Bind(texture, toWorld, area.Size() / texture->Extent()) && raster->opaque);
}

void Painter::Quad(const Affine& toWorld, Rect area, Rect uv, Color color) {
    Add(toWorld, QuadCorners(area, uv, color));
    if (raster) SnapToPixels(std::span(vertices).last(4), raster->size);
    if (!raster || !SplitSolid()) Judge(4);
}

bool Painter::SplitSolid() {
    const std::span<const SDL_Vertex> quad = std::span(vertices).last(4);
    const SDL_Color color = quad.front().color;
    const auto same = [&](const SDL_Vertex& corner) { return std::memcmp(&corner.color, &color, sizeof color) == 0; };
    if (raster->opaque || raster->solid.Empty() || color.a < 255 || !std::ranges::all_of(quad, same)) return false;
    const auto shape = UprightOf(quad, raster->size);
    if (!shape) return false;
    // Filtering reaches half a pixel of the raster beyond each point shown.
    const float margin = PixelForPixel(quad, raster->size) ? 0 : 1;
    const Rect inner =
        Rect{raster->solid.min + margin, raster->solid.max - margin}.Intersection({shape->texelLow, shape->texelHigh});
    if (inner.Empty()) return false;
    const Vec2 shown = inner.Size() * (shape->high - shape->low) / (shape->texelHigh - shape->texelLow);
    if (shown.x * shown.y < kLeastSolidArea) return false;

    // A grid of three by three cells, with the opaque part in the middle.
    std::array<float, 4> texels[2], places[2];
    for (int axis = 0; axis < 2; ++axis) {
        texels[axis] = {shape->texelLow[axis], inner.min[axis], inner.max[axis], shape->texelHigh[axis]};
        for (int line = 0; line < 4; ++line) places[axis][line] = shape->At(axis, texels[axis][line]);
    }
    const auto corner = [&](int column, int row) {
        return SDL_Vertex{{places[0][column], places[1][row]},
                          color,
                          {texels[0][column] / float(raster->size.x), texels[1][row] / float(raster->size.y)}};
    };
    const auto cell = [&](int column, int row) {
        if (texels[0][column] == texels[0][column + 1] || texels[1][row] == texels[1][row + 1]) return 0;
        const int first = int(vertices.size());
        vertices.insert(vertices.end(), {corner(column, row), corner(column + 1, row), corner(column + 1, row + 1),
                                         corner(column, row + 1)});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        return 4;
    };
    vertices.resize(vertices.size() - 4);
    indices.resize(indices.size() - 6);
    EndBatch();
    solid = true;
    Judge(cell(1, 1));
    EndBatch();
    std::size_t edge = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) edge += column == 1 && row == 1 ? 0 : cell(column, row);
    }
    if (edge > 0) Judge(edge);
    return true;
}

void Painter::Patch(const Affine& toWorld, Rect area, Rect uv, Color color) {
    if ((view * toWorld)(area).Intersection({{}, size}).Empty()) return;  // Most tiles of a room's outer walls.
    Add(toWorld, QuadCorners(area, uv, color));
    for (SDL_Vertex& corner : std::span(vertices).last(4)) {
        corner.position = {std::round(corner.position.x), std::round(corner.position.y)};
    }
    Judge(4);
}

void Painter::Polygon(const Affine& toWorld, std::span<const Corner> corners) {
    Add(toWorld, corners);
    Judge(corners.size());
}

void Painter::Judge(std::size_t corners) {
    exact = exact && raster && PixelForPixel(std::span(vertices).last(corners), raster->size);
}

void Painter::Add(const Affine& toWorld, std::span<const Corner> corners) {
    const Affine toTarget = view * toWorld;
    const int first = int(vertices.size());
    for (const Corner& corner : corners) {
        const Vec2 at = toTarget(corner.position);
        const Vec2 uv = glm::clamp(corner.uv, 0.0f, 1.0f);
        const Color color = corner.color * tint;
        translucent |= color.a < 1;
        vertices.push_back({{at.x, at.y},
                            {ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b), ChannelByte(color.a)},
                            {uv.x, 1 - uv.y}});
    }
    for (int i = first + 2; i < int(vertices.size()); ++i) indices.insert(indices.end(), {first, i - 1, i});
}

void Painter::Picture(const Texture* texture, const Affine& toWorld, Rect area, Color color, Rect uv) {
    const Vec2 texel = texture ? area.Size() / (texture->Extent() * uv.Size()) : Vec2{1};
    if (color.a > 0 && Bind(texture, toWorld, texel)) Quad(toWorld, area, uv, color);
}

void Painter::SetClip(std::optional<Rect> world) {
    EndBatch();
    clip = world;
    ApplyClip();
}

void Painter::Flush() {
    EndBatch();
    KeptPicture::DrawNow();
}

void Painter::EndBatch() {
    if (!indices.empty()) {
        if (raster) CutLarge(vertices, indices, raster->size);
        // Without a graphics card, blending and filtering are most of what a backdrop costs.
        const bool blend = translucent || (raster && !raster->opaque && !solid);
        Send({.pixels = raster ? raster->pixels : nullptr,
              .changing = raster && raster->isTarget,
              .mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE,
              .filtered = raster && !exact,
              .vertices = std::move(vertices),
              .indices = std::move(indices)});
    }
    vertices.clear();
    indices.clear();
    translucent = false;
    exact = true;
    solid = false;
}

void Painter::Send(Batch batch) {
    if (clipped)
        batch.clip =
            SDL_Rect{int(clipPixels.min.x), int(clipPixels.min.y), int(clipPixels.Width()), int(clipPixels.Height())};
    if (keeps && KeptPicture::Add(batch)) return;
    batch.Issue();
}

void Painter::ApplyClip() {
    const Rect pixels = clip && !clip->Empty() ? view(*clip).Intersection({{}, size}) : Rect{};
    const Size min = glm::round(pixels.min);
    const Size extent = glm::max(Size(glm::round(pixels.max)) - min, 0);
    clipped = clip.has_value();
    clipPixels = Rect::At(min, extent);
}
