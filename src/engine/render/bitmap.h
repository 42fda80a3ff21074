#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

struct SDL_Surface;

inline std::uint8_t ChannelByte(float channel) {
    return std::uint8_t(glm::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f);
}

/// Whether every pixel of rows that lie `pitch` bytes apart is (almost) opaque.
bool OpaquePixels(const std::uint8_t* rows, Size size, std::size_t pitch);

/// The largest rectangle of wholly opaque pixels in a picture that comes a band of rows at a time, from the top.
class SolidFinder {
public:
    explicit SolidFinder(int width) : heights(std::size_t(width) + 1) {}

    /// `count` rows that lie `pitch` bytes apart, four bytes a pixel with alpha last.
    void AddRows(const std::uint8_t* rows, int count, std::size_t pitch);
    /// Rows from the top, as far as they came.
    Rect Result() const { return best; }

private:
    std::vector<int> heights;  // Of opaque pixels in each column, up to the last row; one more, always 0.
    std::vector<int> rising;
    Rect best;
    int y = 0;
};

/// Pixels in memory: rows from the top, four bytes (red, green, blue, alpha) each.
struct Bitmap {
    Bitmap() = default;
    /// Transparent black.
    explicit Bitmap(Size size) : size(size), bytes(std::size_t(size.x) * size.y * 4) {}

    /// Reads a PNG or JPEG file's content. None for anything else, or for a picture too large to show.
    static std::optional<Bitmap> Decode(std::string_view content);
    /// Copies and frees a surface; throws SDL's last error for null.
    static Bitmap Take(SDL_Surface* surface);
    std::string EncodePng() const;

    /// Counted from the upper left corner; throws outside the picture.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);

    bool Opaque() const;
    /// The largest rectangle of wholly opaque pixels.
    Rect Solid() const;
    /// The smallest rectangle around everything that is not transparent.
    Rect Covered() const;

    Size size;
    std::vector<std::uint8_t> bytes;
};
