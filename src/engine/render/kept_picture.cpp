#include "engine/render/kept_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <utility>

#include "engine/device/window.h"

namespace {

/// A batch is matched with the same one in the last picture's list only this many places ahead or behind.
constexpr std::size_t kLookAhead = 8;
/// Beyond this many changes, the region around all of them is taken as changed.
constexpr std::size_t kMostChanges = 64;
constexpr std::size_t kMostRegions = 12;
/// Two regions are drawn as one when that covers at most this much more than the two.
constexpr double kMostGrowth = 1.1;
/// What copying the held picture to the window costs, in screens drawn: it is neither blended nor filtered.
constexpr double kCopyCost = 0.5;

bool Same(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    return a.has_value() == b.has_value() && (!a || SDL_RectEquals(&*a, &*b));
}

bool Same(const std::optional<SDL_Color>& a, const std::optional<SDL_Color>& b) {
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(SDL_Color)) == 0);
}

double Area(const SDL_Rect& rect) {
    return double(rect.w) * rect.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

void SetFiltered(SDL_Texture* pixels, bool filtered) {
    const SDL_ScaleMode wanted = filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode mode = wanted;
    SDL_GetTextureScaleMode(pixels, &mode);
    if (mode == wanted) return;
    SDL_RenderFlush(Window::Renderer());  // The change would also reach what is still queued.
    SDL_SetTextureScaleMode(pixels, wanted);
}

/// That of the target, so that what is drawn through the held picture blends there as it would on the target, and
/// the copy changes nothing.
Uint32 FormatOf(SDL_Texture* target) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (target) {
        SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
    } else if (SDL_Window* window = SDL_RenderGetWindow(Window::Renderer())) {
        format = SDL_GetWindowPixelFormat(window);
    }
    return format == SDL_PIXELFORMAT_UNKNOWN ? Uint32(SDL_PIXELFORMAT_ARGB8888) : format;
}

std::uintptr_t IdentityOf(SDL_Texture* pixels) {
    static std::uintptr_t made = 0;
    if (!pixels) return 0;
    if (void* tag = SDL_GetTextureUserData(pixels)) return reinterpret_cast<std::uintptr_t>(tag);
    SDL_SetTextureUserData(pixels, reinterpret_cast<void*>(++made));
    return made;
}

SDL_Rect Reach(std::span<const SDL_Vertex> corners, const SDL_Rect& within) {
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const SDL_Vertex& corner : corners) {
        left = std::min(left, corner.position.x), right = std::max(right, corner.position.x);
        top = std::min(top, corner.position.y), bottom = std::max(bottom, corner.position.y);
    }
    // A pixel more all round than the triangles reach, for rounding.
    const SDL_Rect reach{int(std::floor(left)) - 1, int(std::floor(top)) - 1,
                         int(std::ceil(right) - std::floor(left)) + 2, int(std::ceil(bottom) - std::floor(top)) + 2};
    SDL_Rect seen{};
    return SDL_IntersectRect(&reach, &within, &seen) ? seen : SDL_Rect{};
}

/// The pixels that an unblended upright rectangle covers, or none.
std::optional<SDL_Rect> Hidden(const Batch& batch) {
    static const std::vector<int> kFan{0, 1, 2, 0, 2, 3};
    if (batch.mode != SDL_BLENDMODE_NONE || batch.vertices.size() != 4 || batch.indices != kFan) return {};
    const auto& corners = batch.vertices;
    // The fan covers the rectangle when its first and third corners are opposite, and so are the others.
    const auto opposite = [&](int a, int b) {
        return corners[a].position.x != corners[b].position.x && corners[a].position.y != corners[b].position.y;
    };
    if (!opposite(0, 2) || !opposite(1, 3)) return {};
    const auto [left, right] = std::minmax({corners[0].position.x, corners[1].position.x, corners[2].position.x});
    const auto [top, bottom] = std::minmax({corners[0].position.y, corners[1].position.y, corners[2].position.y});
    for (const SDL_Vertex& corner : corners) {
        const auto& [x, y] = corner.position;
        if ((x != left && x != right) || (y != top && y != bottom)) return {};
    }
    const SDL_Rect inside{int(std::ceil(left)), int(std::ceil(top)), int(std::floor(right) - std::ceil(left)),
                          int(std::floor(bottom) - std::ceil(top))};
    SDL_Rect hidden;
    if (!SDL_IntersectRect(&inside, &batch.bounds, &hidden)) return {};
    return hidden;
}

bool Alike(const Batch& a, const Batch& b) {
    return !a.changing && !b.changing && !a.clear && !b.clear && a.identity == b.identity && a.mode == b.mode &&
           a.filtered == b.filtered && Same(a.clip, b.clip) && a.vertices.size() == b.vertices.size() &&
           a.indices == b.indices;
}

/// A region that changed, from a batch of one of two lists.
struct Change {
    SDL_Rect region;
    bool after;
    std::size_t batch;
};

/// Marks the triangles that moved, where they were and where they are, in two batches that differ in nothing else.
void AddMoved(const Batch& before, const Batch& after, std::size_t i, std::size_t j, std::vector<Change>& changed) {
    const auto& was = before.vertices;
    const auto& is = after.vertices;
    for (std::size_t k = 0; k + 2 < after.indices.size(); k += 3) {
        const int corners[] = {after.indices[k], after.indices[k + 1], after.indices[k + 2]};
        const bool moved = std::ranges::any_of(
            corners, [&](int corner) { return std::memcmp(&was[corner], &is[corner], sizeof(SDL_Vertex)) != 0; });
        if (!moved) continue;
        const SDL_Vertex old[] = {was[corners[0]], was[corners[1]], was[corners[2]]};
        const SDL_Vertex now[] = {is[corners[0]], is[corners[1]], is[corners[2]]};
        changed.push_back({Reach(old, before.bounds), false, i});
        changed.push_back({Reach(now, after.bounds), true, j});
    }
}

/// What is left of a region beside another.
void Subtract(const SDL_Rect& region, const SDL_Rect& hole, std::vector<SDL_Rect>& left) {
    SDL_Rect overlap;
    if (!SDL_IntersectRect(&region, &hole, &overlap)) return left.push_back(region);
    const int right = region.x + region.w, bottom = region.y + region.h;
    const int overlapRight = overlap.x + overlap.w, overlapBottom = overlap.y + overlap.h;
    const SDL_Rect pieces[] = {
        {region.x, region.y, region.w, overlap.y - region.y},
        {region.x, overlapBottom, region.w, bottom - overlapBottom},
        {region.x, overlap.y, overlap.x - region.x, overlap.h},
        {overlapRight, overlap.y, right - overlapRight, overlap.h},
    };
    for (const SDL_Rect& piece : pieces) {
        if (!SDL_RectEmpty(&piece)) left.push_back(piece);
    }
}

/// The regions of the screen that differ between two lists of batches. A batch that is in both, in the same order
/// among those that are, leaves the same pixels; every other one marks its own, except where one of the first kind
/// that comes after it hides everything beneath.
std::vector<SDL_Rect> Changes(const std::vector<Batch>& before, const std::vector<Batch>& after) {
    std::vector<Change> changed;
    std::vector<bool> keptBefore(before.size()), keptAfter(after.size());
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < after.size()) {
        if (i < before.size() && j < after.size() && before[i] == after[j]) {
            keptBefore[i++] = keptAfter[j++] = true;
            continue;
        }
        if (i < before.size() && j < after.size() && Alike(before[i], after[j])) {
            AddMoved(before[i], after[j], i, j, changed);
            ++i, ++j;
            continue;
        }
        std::size_t gone = i < before.size(), come = j < after.size();
        for (std::size_t k = 1; k <= kLookAhead; ++k) {
            if (j < after.size() && i + k < before.size() && before[i + k] == after[j]) {
                gone = k, come = 0;
                break;
            }
            if (i < before.size() && j + k < after.size() && before[i] == after[j + k]) {
                gone = 0, come = k;
                break;
            }
        }
        for (; gone > 0; --gone, ++i) changed.push_back({before[i].bounds, false, i});
        for (; come > 0; --come, ++j) changed.push_back({after[j].bounds, true, j});
    }

    std::vector<SDL_Rect> regions, pieces;
    if (changed.size() > kMostChanges) {
        SDL_Rect all = changed.front().region;
        for (const Change& change : changed) all = Union(all, change.region);
        return {all};
    }
    for (const Change& change : changed) {
        const std::vector<Batch>& list = change.after ? after : before;
        const std::vector<bool>& kept = change.after ? keptAfter : keptBefore;
        std::vector<SDL_Rect> left{change.region};
        for (std::size_t k = change.batch + 1; k < list.size() && !left.empty(); ++k) {
            if (!kept[k] || !list[k].hides) continue;
            pieces.clear();
            for (const SDL_Rect& region : left) Subtract(region, *list[k].hides, pieces);
            left.swap(pieces);
        }
        regions.insert(regions.end(), left.begin(), left.end());
    }
    return regions;
}

/// Joins the regions that cover little more together than apart, and then the closest ones, until few are left.
std::vector<SDL_Rect> Joined(std::vector<SDL_Rect> regions) {
    std::erase_if(regions, [](const SDL_Rect& region) { return SDL_RectEmpty(&region); });
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < regions.size() && !joined; ++a) {
            for (std::size_t b = a + 1; b < regions.size() && !joined; ++b) {
                const SDL_Rect both = Union(regions[a], regions[b]);
                if (Area(both) <= kMostGrowth * (Area(regions[a]) + Area(regions[b]))) {
                    regions[a] = both;
                    regions.erase(regions.begin() + std::ptrdiff_t(b));
                    joined = true;
                }
            }
        }
        if (!joined && regions.size() > kMostRegions) {
            std::pair<std::size_t, std::size_t> closest;
            double least = std::numeric_limits<double>::infinity();
            for (std::size_t a = 0; a < regions.size(); ++a) {
                for (std::size_t b = a + 1; b < regions.size(); ++b) {
                    const double growth = Area(Union(regions[a], regions[b])) - Area(regions[a]) - Area(regions[b]);
                    if (growth < least) least = growth, closest = {a, b};
                }
            }
            regions[closest.first] = Union(regions[closest.first], regions[closest.second]);
            regions.erase(regions.begin() + std::ptrdiff_t(closest.second));
            joined = true;
        }
    }
    return regions;
}

struct Kept {
    /// The held picture no longer stands for the window's. The texture stays for the next: one that has been drawn
    /// into is freed only once another of its size is drawn into, so that making a new one would hold two.
    void Forget() {
        whole = false;
        stale.clear();
    }

    void Release() {
        if (pixels) SDL_DestroyTexture(std::exchange(pixels, nullptr));
        Forget();
    }

    /// Holds the window's picture while `whole`.
    SDL_Texture* pixels = nullptr;
    Size made;
    /// Where the picture is shown.
    SDL_Texture* target = nullptr;
    /// Of the picture being drawn.
    Size size;
    bool whole = false;
    bool collecting = false;
    std::vector<Batch> last, now;
    /// Where the held picture differs from the last one shown.
    std::vector<SDL_Rect> stale;
    /// In the last picture, in pixels.
    double drawnArea = 0;
} kept;

/// Draws that region anew, from the last batch that covers all of it.
void Replay(const SDL_Rect& region) {
    std::size_t first = kept.now.size();
    while (first > 0) {
        const Batch& batch = kept.now[--first];
        SDL_Rect overlap;
        if (batch.hides && SDL_IntersectRect(&*batch.hides, &region, &overlap) && SDL_RectEquals(&overlap, &region))
            break;
    }
    for (std::size_t i = first; i < kept.now.size(); ++i) {
        if (SDL_HasIntersection(&kept.now[i].bounds, &region)) kept.now[i].Issue(&region);
    }
}

/// Shows the held picture on the window and draws over it, straight from the batches, the regions that changed
/// lately. The held picture is made good in those that have since stood still. False when there is no texture.
bool DrawKept(const std::vector<SDL_Rect>& changed) {
    SDL_Renderer* renderer = Window::Renderer();
    if (kept.pixels && kept.made != kept.size) kept.Release();
    if (!kept.pixels) {
        kept.made = kept.size;
        kept.pixels =
            SDL_CreateTexture(renderer, FormatOf(kept.target), SDL_TEXTUREACCESS_TARGET, kept.size.x, kept.size.y);
        if (!kept.pixels) return false;
        SDL_SetTextureBlendMode(kept.pixels, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(kept.pixels, SDL_ScaleModeNearest);
    }
    std::vector<SDL_Rect> settled;
    if (!kept.whole) {
        settled.push_back({0, 0, kept.size.x, kept.size.y});
        kept.stale.clear();
    } else {
        // The held picture is made good where it was stale and nothing changes now.
        std::vector<SDL_Rect> pieces;
        settled = std::move(kept.stale);
        for (const SDL_Rect& change : changed) {
            pieces.clear();
            for (const SDL_Rect& region : settled) Subtract(region, change, pieces);
            settled.swap(pieces);
        }
        settled = Joined(std::move(settled));
        kept.stale = changed;
    }
    kept.drawnArea = 0;
    for (const SDL_Rect& region : settled) kept.drawnArea += Area(region);
    for (const SDL_Rect& region : kept.stale) kept.drawnArea += Area(region);
    if (!settled.empty()) {
        SDL_SetRenderTarget(renderer, kept.pixels);
        for (const SDL_Rect& region : settled) Replay(region);
        SDL_SetRenderTarget(renderer, kept.target);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, kept.pixels, nullptr, nullptr);
    for (const SDL_Rect& region : kept.stale) Replay(region);
    kept.whole = true;
    return true;
}

}  // namespace

bool Batch::operator==(const Batch& other) const {
    return !changing && !other.changing && identity == other.identity && mode == other.mode &&
           filtered == other.filtered && Same(clip, other.clip) && Same(clear, other.clear) &&
           vertices.size() == other.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0) &&
           indices == other.indices;
}

void Batch::Issue(const SDL_Rect* within) const {
    SDL_Renderer* renderer = Window::Renderer();
    SDL_Rect narrowed;
    const SDL_Rect* shown = clip ? &*clip : nullptr;
    if (within) {
        if (shown && !SDL_IntersectRect(shown, within, &narrowed)) return;
        if (!shown) narrowed = *within;
        shown = &narrowed;
    }
    SDL_RenderSetClipRect(renderer, shown);
    if (clear) {
        SDL_SetRenderDrawColor(renderer, clear->r, clear->g, clear->b, clear->a);
        if (!within) {
            SDL_RenderClear(renderer);  // The whole target, whatever the clip.
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, within);
        return;
    }
    if (pixels) {
        SetFiltered(pixels, filtered);
        SDL_SetTextureBlendMode(pixels, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }
    SDL_RenderGeometry(renderer, pixels, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

void KeptPicture::Begin(SDL_Texture* target, Size size) {
    if (target != kept.target) kept.Release();
    kept.target = target;
    kept.collecting = true;
    kept.size = size;
    kept.now.clear();
}

bool KeptPicture::Add(Batch& batch) {
    if (!kept.collecting) return false;
    batch.identity = IdentityOf(batch.pixels);
    const SDL_Rect target{0, 0, kept.size.x, kept.size.y};
    if (batch.clear) {
        batch.bounds = target;
    } else {
        SDL_Rect seen = Reach(batch.vertices, target);
        if (!SDL_RectEmpty(&seen) && batch.clip) {
            const SDL_Rect visible = seen;
            if (!SDL_IntersectRect(&visible, &*batch.clip, &seen)) seen = {};
        }
        batch.bounds = seen;
        if (SDL_RectEmpty(&seen)) return true;  // Nothing of it is seen.
        batch.hides = Hidden(batch);
    }
    kept.now.push_back(std::move(batch));
    return true;
}

void KeptPicture::DrawNow() {
    if (!kept.collecting) return;
    SDL_Renderer* renderer = Window::Renderer();
    SDL_Texture* present = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, kept.target);
    for (const Batch& batch : kept.now) batch.Issue();
    SDL_SetRenderTarget(renderer, present);
    kept.collecting = false;
    kept.now.clear();
    kept.last.clear();
    kept.Forget();
    kept.drawnArea = Area({0, 0, kept.size.x, kept.size.y});
}

void KeptPicture::End() {
    if (!std::exchange(kept.collecting, false)) return;
    const std::vector<SDL_Rect> changed = Joined(Changes(kept.last, kept.now));
    double changedArea = 0, drawnArea = 0;
    for (const SDL_Rect& region : changed) changedArea += Area(region);
    for (const Batch& batch : kept.now) drawnArea += batch.clear ? 0 : Area(batch.bounds);
    const double screen = Area({0, 0, kept.size.x, kept.size.y});
    const bool cleared = !kept.now.empty() && kept.now.front().clear;
    // Drawing from a held picture costs what changed and its copy; the first time, a whole picture more.
    const bool worth = cleared && changedArea + kCopyCost * screen < drawnArea;
    if (!worth || !DrawKept(changed)) {
        kept.Forget();
        for (const Batch& batch : kept.now) batch.Issue();
        kept.drawnArea = screen;
    }
    kept.last = std::move(kept.now);
    kept.now.clear();
}

double KeptPicture::DrawnArea() {
    return kept.drawnArea;
}

void KeptPicture::Clear() {
    kept.Release();
    kept.collecting = false;
    kept.last.clear();
    kept.now.clear();
}
