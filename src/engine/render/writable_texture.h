#pragma once

#include <span>
#include <string>

#include "engine/render/texture.h"

/// Which channels a writable texture keeps. One that it lacks reads as 1.
enum class TextureFormat { argb32, rgb24, alpha8 };

/// A texture that the game paints. Pixels are counted from the lower left corner, and show once they are applied.
class WritableTexture : public BitmapTexture {
public:
    explicit WritableTexture(Size size, TextureFormat format = TextureFormat::argb32);

    Size PixelSize() const { return draft.size; }
    Color Pixel(int x, int y) const { return draft.At(x, draft.size.y - 1 - y); }
    /// Row by row from the bottom. Throws when there are too few; any beyond the last row are ignored.
    void Paint(std::span<const Color> colors);
    /// Copies a part of the screen into the lower left corner. What lies outside either is left out.
    void ReadScreen(Size corner, Size size);

    void Apply() { SetPixels(draft); }
    std::string EncodePng() const { return draft.EncodePng(); }

    const TextureFormat format;

private:
    void Put(int x, int y, Color color);

    Bitmap draft;
};
