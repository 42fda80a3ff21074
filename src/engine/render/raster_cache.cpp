#include "engine/render/raster_cache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <unordered_map>

#include <SDL.h>

#include "engine/device/screen.h"
#include "engine/device/window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLeastBudget = 6 << 20;
/// Room for a backdrop, which is wider than the screen, and the small things. A screen that comes back makes the rest
/// again, which costs less than holding them at every screen change.
constexpr float kScreensInBudget = 1.5f;
constexpr std::chrono::milliseconds kTimeToRemake{3};
constexpr float kLeastSharpness = 0.97f;
constexpr float kMostSharpness = 1.7f;
constexpr float kGrowthHeadroom = 1.3f;
constexpr float kLargestSide = 4096;
constexpr float kSmallestSide = 4;

// The cast comes first so that the product is not computed in int; each pixel takes 4 bytes.
std::size_t BytesOf(Size size) {
    return std::size_t(size.x) * size.y * 4;
}

// Owns the SDL texture and destroys it with the entry, hence no copying: a copy would destroy it
// twice.
struct Entry {
    Entry(const Texture& owner, const Raster& raster) : owner(owner), raster(raster) {}
    Entry(const Entry&) = delete;
    ~Entry() { SDL_DestroyTexture(raster.pixels); }

    std::size_t Bytes() const { return BytesOf(raster.size); }

    Ref<const Texture> owner;  // Empty also when forgotten; a new texture may have the old one's address.
    Raster raster;
};

// Inserting leaves pointers to existing elements valid, even on a rehash, so rasters handed out
// earlier survive the making of others.
std::unordered_multimap<const Texture*, Entry> entries;
std::int64_t picture = 0;
std::int64_t screenStart = 0;  // The first picture of the present screen.
bool hurried = false;
std::optional<Clock::time_point> firstRemake;  // Of this picture.

float Feasible(const Texture& texture, float density) {
    const float side = std::max({texture.Extent().x, texture.Extent().y, 1.0f});
    // Density 1 stays allowed for any size, which also keeps the lower bound below the upper. A
    // side of 256 may range from 1/64 to 16; a side of 8192 may not exceed 1.
    return std::clamp(density, std::min(kSmallestSide / side, 1.0f), std::max(kLargestSide / side, 1.0f));
}

/// Frees the rasters unseen for longest, until that many more bytes fit the budget.
void MakeRoom(std::size_t bytes) {
    const auto budget = std::max(kLeastBudget, std::size_t(kScreensInBudget * float(BytesOf(Screen::PixelSize()))));
    bytes += RasterCache::Bytes();
    while (bytes > budget && !entries.empty()) {
        const auto oldest =
            std::ranges::min_element(entries, {}, [](auto& entry) { return entry.second.raster.shown; });
        // What was on screen a moment ago, such as a blinking eye, is likely to be back; unless the screen has changed.
        const std::int64_t shown = oldest->second.raster.shown;
        // Stopping here is right because the others are at least as recent. At picture 100, one
        // shown in 91 stays and one from 90 goes, but with a screen begun at 95, one from 94 goes
        // too. Anything shown in the current picture stays, even over budget, so pointers in use
        // remain valid.
        if (shown > picture - 10 && shown >= screenStart) break;
        bytes -= oldest->second.Bytes();
        entries.erase(oldest);
    }
}

Raster* Create(const Texture& texture, Raster raster) {
    MakeRoom(BytesOf(raster.size));
    const int access = raster.isTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    raster.pixels = SDL_CreateTexture(Window::Renderer(), SDL_PIXELFORMAT_RGBA32, access, raster.size.x, raster.size.y);
    if (!raster.pixels) return nullptr;
    SDL_SetTextureScaleMode(raster.pixels, SDL_ScaleModeLinear);
    raster.shown = picture;
    return &entries
                .emplace(std::piecewise_construct, std::forward_as_tuple(&texture),
                         std::forward_as_tuple(texture, raster))
                ->second.raster;
}

}  // namespace

Raster* RasterCache::Find(const Texture& texture, float density) {
    // Limited just as when making a raster; otherwise one made at the size limit would look too
    // blurred for a larger request and be missed every time.
    density = Feasible(texture, density);
    Raster* best = nullptr;
    for (auto [it, end] = entries.equal_range(&texture); it != end; ++it) {
        Raster& raster = it->second.raster;
        const float sharpness = raster.density / density;
        if (!it->second.owner || sharpness < kLeastSharpness || sharpness > kMostSharpness) continue;
        if (!best || raster.density < best->density) best = &raster;
    }
    if (best) best->shown = picture;
    return best;
}

float RasterCache::DensityToMake(const Texture& texture, float density) {
    const auto [first, last] = entries.equal_range(&texture);
    // Growing means that the last picture showed a coarser raster. Going from 1 to 1.2 makes one
    // at 1.56, which Find then accepts up to a density of about 1.6, so a steady zoom does not
    // need a new raster for each picture.
    const bool growing = std::any_of(first, last, [&](const auto& entry) {
        const Raster& raster = entry.second.raster;
        return raster.shown == picture - 1 && raster.density < density;
    });
    return Feasible(texture, growing ? density * kGrowthHeadroom : density);
}

Raster* RasterCache::FindStandIn(const Texture& texture) {
    Raster* best = nullptr;
    for (auto [it, end] = entries.equal_range(&texture); hurried && it != end; ++it) {
        Raster& raster = it->second.raster;
        if (it->second.owner && raster.shown >= picture - 1 && (!best || raster.density > best->density))
            best = &raster;
    }
    if (!best) return nullptr;
    const Clock::time_point now = Clock::now();
    if (!firstRemake) firstRemake = now;
    if (now - *firstRemake < kTimeToRemake) return nullptr;
    best->shown = picture;
    return best;
}

Raster* RasterCache::Upload(const Texture& texture, float density, const Bitmap& pixels) {
    Raster* raster = Make(texture, density, pixels.size);
    if (!raster) return nullptr;
    raster->opaque = pixels.Opaque();
    raster->solid = raster->opaque ? Rect{{}, pixels.size} : pixels.Solid();
    SDL_UpdateTexture(raster->pixels, nullptr, pixels.bytes.data(), pixels.size.x * 4);
    return raster;
}

Raster* RasterCache::Make(const Texture& texture, float density, Size size) {
    return Create(texture, {.size = size, .density = density});
}

Raster* RasterCache::MakeTarget(const Texture& texture, float density) {
    return Create(texture, {.size = glm::ceil(texture.Extent() * density), .density = density, .isTarget = true});
}

void RasterCache::Forget(const Texture& texture) {
    // Only marks the entries, since the current picture may still be using their pixels;
    // EndPicture frees them.
    for (auto [it, end] = entries.equal_range(&texture); it != end; ++it) it->second.owner = nullptr;
}

void RasterCache::NewScreen() {
    screenStart = picture;
}

std::int64_t RasterCache::ScreenStart() {
    return screenStart;
}

void RasterCache::Hurry() {
    hurried = true;
}

std::int64_t RasterCache::Picture() {
    return picture;
}

void RasterCache::EndPicture() {
    std::erase_if(entries, [](const auto& entry) {
        return !entry.second.owner || (entry.second.raster.isTarget && entry.second.raster.shown < picture);
    });
    MakeRoom(0);
    // Comes last because the checks above compare stamps with the picture just drawn; advancing
    // earlier would free every target, even those just shown.
    ++picture;
    hurried = false;
    firstRemake.reset();
}

// Frees even rasters shown in this picture, so no pointer obtained earlier may be used afterwards.
void RasterCache::Clear() {
    entries.clear();
}

std::size_t RasterCache::Bytes() {
    std::size_t bytes = 0;
    for (const auto& entry : entries) bytes += entry.second.Bytes();
    return bytes;
}

std::size_t RasterCache::TargetBytes() {
    std::size_t bytes = 0;
    for (const auto& entry : entries) bytes += entry.second.raster.isTarget ? entry.second.Bytes() : 0;
    return bytes;
}
