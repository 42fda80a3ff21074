#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/bitmap.h"

struct Raster;

/// Something that can be drawn on a surface. It takes video memory only once it is drawn.
class Texture : public Referable {
public:
    static constexpr std::string_view kExtensions[] = {".svg", ".png"};
    static std::shared_ptr<Texture> Read(const struct ResourceFile& file);

    virtual ~Texture() = default;

    /// In the picture's own pixels.
    virtual Vec2 Extent() const = 0;

    /// For the painter: the pixels to draw when one of the picture's own covers `density` on the screen. Null when
    /// there is nothing to show.
    virtual const Raster* Prepare(float density) const = 0;
};

/// A texture of fixed pixels: a photo, or something computed.
class BitmapTexture : public Texture {
public:
    explicit BitmapTexture(Bitmap pixels) : pixels(std::move(pixels)) {}

    const Bitmap& Pixels() const { return pixels; }
    void SetPixels(Bitmap newPixels);

    Vec2 Extent() const override { return pixels.size; }
    const Raster* Prepare(float density) const override;

private:
    Bitmap pixels;
};
