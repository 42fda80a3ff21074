#include "engine/render/svg_texture.h"

#include <algorithm>
#include <future>
#include <memory>
#include <thread>

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/render/raster_cache.h"

namespace {

/// A picture of several times as many pixels is rasterised in strips, side by side.
constexpr int kLeastStripPixels = 100'000;

Bitmap RasteriseShapes(const std::string& shapes, Size size, Vec2 scale, Vec2 shift) {
    const std::string svg = fmt::format(
        R"svg(<svg width="{0}" height="{1}" viewBox="0 0 {0} {1}"><g transform="matrix({2:f} 0 0 {3:f} {4:f} {5:f})">{6}</g></svg>)svg",
        size.x, size.y, scale.x, scale.y, shift.x, shift.y, shapes);
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* surface = IMG_LoadSVG_RW(stream);
    SDL_RWclose(stream);
    return Bitmap::Take(surface);
}

}  // namespace

Bitmap SvgTexture::Rasterise(float density) const {
    const Size size = glm::max(glm::round(Extent() * density), 1.0f);
    const Vec2 scale = Vec2(size) / Extent();
    const Vec2 shift = -region.min * scale;
    static const int kCores = int(std::thread::hardware_concurrency());
    const int count = std::min({size.x * size.y / kLeastStripPixels, size.y, kCores});
    if (count <= 1) return RasteriseShapes(shapes, size, scale, shift);

    // The strips' surfaces share this. Held here, it is made before their threads start and not by one of them, under
    // a lock of SDL's that the thread sanitizer cannot see.
    const std::unique_ptr<SDL_PixelFormat, decltype(&SDL_FreeFormat)> format(SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32),
                                                                             &SDL_FreeFormat);
    Bitmap whole(size);
    const auto fill = [&](int top, int bottom) {
        const Bitmap strip = RasteriseShapes(shapes, {size.x, bottom - top}, scale, shift - Vec2{0, top});
        std::ranges::copy(strip.bytes, whole.bytes.begin() + std::ptrdiff_t{top} * size.x * 4);
    };
    std::vector<std::future<void>> strips;
    for (int i = 0; i < count; ++i) {
        strips.push_back(std::async(std::launch::async, fill, size.y * i / count, size.y * (i + 1) / count));
    }
    for (auto& strip : strips) strip.get();
    return whole;
}

const Raster* SvgTexture::Prepare(float density) const {
    if (region.Empty()) return nullptr;
    if (soft) density = std::min(density, 1.0f);
    if (const Raster* raster = RasterCache::Find(*this, density)) return raster;
    if (const Raster* raster = RasterCache::FindStandIn(*this)) return raster;
    density = RasterCache::DensityToMake(*this, density);
    return RasterCache::Upload(*this, density, Rasterise(density));
}
