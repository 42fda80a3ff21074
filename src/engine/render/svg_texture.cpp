#include "engine/render/svg_texture.h"

#include <algorithm>
#include <future>
#include <memory>
#include <thread>

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/render/raster_cache.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// A picture of several times as many pixels is rasterised in strips, side by side.
constexpr int kLeastStripPixels = 100'000;

Surface RasteriseShapes(const std::string& shapes, Size size, Vec2 scale, Vec2 shift) {
    const std::string svg = fmt::format(
        R"svg(<svg width="{0}" height="{1}" viewBox="0 0 {0} {1}"><g transform="matrix({2:f} 0 0 {3:f} {4:f} {5:f})">{6}</g></svg>)svg",
        size.x, size.y, scale.x, scale.y, shift.x, shift.y, shapes);
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    Surface surface(IMG_LoadSVG_RW(stream), &SDL_FreeSurface);
    SDL_RWclose(stream);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) throw std::runtime_error(SDL_GetError());
    return surface;
}

}  // namespace

template <class Take>
void SvgTexture::RasteriseInStrips(float density, Take take) const {
    const Size size = PixelSize(density);
    const Vec2 scale = Vec2(size) / Extent();
    const Vec2 shift = -region.min * scale;
    static const int kCores = int(std::thread::hardware_concurrency());
    const int count = std::min({size.x * size.y / kLeastStripPixels, size.y, kCores});
    if (count <= 1) return take(*RasteriseShapes(shapes, size, scale, shift), 0);

    // The strips' surfaces share this. Held here, it is made before their threads start and not by one of them, under
    // a lock of SDL's that the thread sanitizer cannot see.
    const std::unique_ptr<SDL_PixelFormat, decltype(&SDL_FreeFormat)> format(SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32),
                                                                             &SDL_FreeFormat);
    const auto start = [&, this](int i) {
        const int top = size.y * i / count;
        const int height = size.y * (i + 1) / count - top;
        return std::async(std::launch::async, [=, this] {
            return RasteriseShapes(shapes, {size.x, height}, scale, shift - Vec2{0, top});
        });
    };
    // Half of them at a time: each one that is taken makes room for the next, so no more than half of the picture
    // waits in memory beside its raster.
    const int atOnce = (count + 1) / 2;
    std::vector<std::future<Surface>> strips;
    for (int i = 0; i < atOnce; ++i) strips.push_back(start(i));
    for (int i = 0; i < count; ++i) {
        take(*strips[i].get(), size.y * i / count);
        if (i + atOnce < count) strips.push_back(start(i + atOnce));
    }
}

Size SvgTexture::PixelSize(float density) const {
    return glm::max(glm::round(Extent() * density), 1.0f);
}

Bitmap SvgTexture::Rasterise(float density) const {
    Bitmap whole(PixelSize(density));
    RasteriseInStrips(density, [&](const SDL_Surface& strip, int top) {
        SDL_ConvertPixels(strip.w, strip.h, SDL_PIXELFORMAT_RGBA32, strip.pixels, strip.pitch, SDL_PIXELFORMAT_RGBA32,
                          whole.bytes.data() + std::ptrdiff_t{top} * whole.size.x * 4, whole.size.x * 4);
    });
    return whole;
}

const Raster* SvgTexture::Prepare(float density) const {
    if (region.Empty()) return nullptr;
    if (soft) density = std::min(density, 1.0f);
    if (const Raster* raster = RasterCache::Find(*this, density)) return raster;
    if (const Raster* raster = RasterCache::FindStandIn(*this)) return raster;
    density = RasterCache::DensityToMake(*this, density);
    // Each strip goes to video memory as it comes, and is freed: the picture is never whole in memory.
    Raster* raster = RasterCache::Make(*this, density, PixelSize(density));
    if (!raster) return nullptr;
    raster->opaque = true;
    SolidFinder solid(raster->size.x);
    try {
        RasteriseInStrips(density, [&](const SDL_Surface& strip, int top) {
            const SDL_Rect place{0, top, strip.w, strip.h};
            SDL_UpdateTexture(raster->pixels, &place, strip.pixels, strip.pitch);
            const auto* rows = static_cast<const std::uint8_t*>(strip.pixels);
            raster->opaque = raster->opaque && OpaquePixels(rows, {strip.w, strip.h}, std::size_t(strip.pitch));
            solid.AddRows(rows, strip.h, std::size_t(strip.pitch));
        });
    } catch (...) {
        RasterCache::Forget(*this);  // Half made.
        throw;
    }
    raster->solid = raster->opaque ? Rect{{}, raster->size} : solid.Result();
    return raster;
}
