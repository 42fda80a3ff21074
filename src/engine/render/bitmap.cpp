/*
 * Turns PNG and JPEG content or SDL surfaces into tightly packed RGBA bytes, writes them back as
 * PNG, and examines their pixels. Decoding ends in `Take`, which brings whatever format SDL
 * delivers to the one layout the rest relies on: `size.x * 4` bytes a row, without padding. The
 * alpha scans walk that layout directly, while access to single pixels passes a bounds check.
 * `SolidFinder` carries its state from one band of rows to the next.
 */
#include "engine/render/bitmap.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include <SDL_image.h>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr int kLargestSide = 8192;

std::size_t Offset(const Bitmap& bitmap, int x, int y) {
    if (x < 0 || y < 0 || x >= bitmap.size.x || y >= bitmap.size.y)
        throw std::out_of_range("pixel outside the picture");
    // In a picture 10 wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48.
    return (std::size_t(y) * bitmap.size.x + x) * 4;
}

std::size_t AppendToString(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not of bytes; fewer than `count` would mean a
    // failed write.
    return count;
}

}  // namespace

std::optional<Bitmap> Bitmap::Decode(std::string_view content) {
    if (!content.starts_with("\x89PNG") && !content.starts_with("\xff\xd8")) return std::nullopt;
    Surface surface(IMG_Load_RW(SDL_RWFromConstMem(content.data(), int(content.size())), 1), &SDL_FreeSurface);
    if (!surface || surface->w > kLargestSide || surface->h > kLargestSide) return std::nullopt;
    return Take(surface.release());
}

Bitmap Bitmap::Take(SDL_Surface* taken) {
    Surface surface(taken, &SDL_FreeSurface);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The converted copy is made before `reset` frees the original. A failed conversion leaves
        // null, which the check below turns into an exception.
        surface.reset(SDL_ConvertSurfaceFormat(taken, SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) throw std::runtime_error(SDL_GetError());
    Bitmap bitmap({surface->w, surface->h});
    // Rows of a surface may be padded up to `pitch`; this copy drops the padding.
    SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, bitmap.bytes.data(), surface->w * 4);
    return bitmap;
}

std::string Bitmap::EncodePng() const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes.data()), size.x, size.y,
                                                             32, size.x * 4, SDL_PIXELFORMAT_RGBA32),
                          &SDL_FreeSurface);
    std::string png;
    SDL_RWops stream{};
    stream.write = AppendToString;
    stream.hidden.unknown.data1 = &png;
    // The stream lives on the stack and has no `close` callback, so the 0 tells SDL_image to leave
    // it open.
    if (!surface || IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) throw std::runtime_error(SDL_GetError());
    return png;
}

Color Bitmap::At(int x, int y) const {
    const std::uint8_t* pixel = &bytes[Offset(*this, x, y)];
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Bitmap::Set(int x, int y, Color color) {
    std::size_t offset = Offset(*this, x, y);
    for (const float channel : {color.r, color.g, color.b, color.a}) bytes[offset++] = ChannelByte(channel);
}

bool OpaquePixels(const std::uint8_t* rows, Size size, std::size_t pitch) {
    for (int y = 0; y < size.y; ++y, rows += pitch) {
        for (std::size_t alpha = 3; alpha < std::size_t(size.x) * 4; alpha += 4) {
            // Alpha 250 to 254 passes here, but `SolidFinder` accepts 255 alone.
            if (rows[alpha] < 250) return false;
        }
    }
    return true;
}

bool Bitmap::Opaque() const {
    return OpaquePixels(bytes.data(), size, std::size_t(size.x) * 4);
}

void SolidFinder::AddRows(const std::uint8_t* rows, int count, std::size_t pitch) {
    // Row by row, how many opaque pixels each column has up to that row; the largest rectangle under each such
    // skyline is found with a stack of columns of rising height.
    const int width = int(heights.size()) - 1;
    for (int row = 0; row < count; ++row, ++y, rows += pitch) {
        for (int x = 0; x < width; ++x) heights[x] = rows[std::size_t(x) * 4 + 3] == 255 ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            // A column is popped once a lower or equal one ends its rectangle. With heights 2, 1
            // and the closing 0, column 0 gives 1 by 2 at x = 1, and column 1 gives 2 by 1 at x =
            // 2, reaching back to the left edge. The areas tie, so the first stays.
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                const int height = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const Rect found{{left, y + 1 - height}, {x, y + 1}};
                if (found.Width() * found.Height() > best.Width() * best.Height()) best = found;
            }
            rising.push_back(x);
        }
    }
}

Rect Bitmap::Solid() const {
    SolidFinder finder(size.x);
    finder.AddRows(bytes.data(), size.y, std::size_t(size.x) * 4);
    return finder.Result();
}

Rect Bitmap::Covered() const {
    // The bounds start inside out, so the first visible pixel sets both. `max` is exclusive: a
    // lone pixel at (3, 2) gives (3, 2) to (4, 3).
    Size min = size;
    Size max{0};
    const std::uint8_t* pixel = bytes.data();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x, pixel += 4) {
            if (pixel[3] == 0) continue;
            min = glm::min(min, {x, y});
            max = glm::max(max, {x + 1, y + 1});
        }
    }
    return max.x > 0 ? Rect{min, max} : Rect{};
}
