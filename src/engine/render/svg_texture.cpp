#include "engine/render/svg_texture.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/render/raster_cache.h"

Bitmap SvgTexture::Rasterise(float density) const {
    const Size size = glm::max(glm::round(Extent() * density), 1.0f);
    const Vec2 scale = Vec2(size) / Extent();
    const Vec2 shift = -region.min * scale;
    const std::string svg = fmt::format(
        R"svg(<svg width="{0}" height="{1}" viewBox="0 0 {0} {1}"><g transform="matrix({2:f} 0 0 {3:f} {4:f} {5:f})">{6}</g></svg>)svg",
        size.x, size.y, scale.x, scale.y, shift.x, shift.y, shapes);
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* surface = IMG_LoadSVG_RW(stream);
    SDL_RWclose(stream);
    return Bitmap::Take(surface);
}

const Raster* SvgTexture::Prepare(float density) const {
    if (region.Empty()) return nullptr;
    if (const Raster* raster = RasterCache::Find(*this, density)) return raster;
    density = RasterCache::DensityToMake(*this, density);
    return RasterCache::Upload(*this, density, Rasterise(density));
}
