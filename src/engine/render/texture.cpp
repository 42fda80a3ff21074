/*
 * Loads textures by way of sprites, and keeps a bitmap's raster in the cache under density 1,
 * whatever density is asked for.
 */
#include "engine/render/texture.h"

#include "engine/render/raster_cache.h"
#include "engine/render/sprite.h"

std::shared_ptr<Texture> Texture::Read(const ResourceFile& file) {
    const auto sprite = Sprite::Read(file);
    return sprite ? sprite->texture : nullptr;
}

void BitmapTexture::SetPixels(Bitmap newPixels) {
    pixels = std::move(newPixels);
    // The cached raster shows the old pixels; without this, Prepare would go on finding it.
    RasterCache::Forget(*this);
}

const Raster* BitmapTexture::Prepare(float) const {
    if (const Raster* raster = RasterCache::Find(*this, 1)) return raster;
    return RasterCache::Upload(*this, 1, pixels);
}
