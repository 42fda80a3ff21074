/*
 * Keeps a draft beside the pixels that are drawn. Painting and reading the screen change the draft
 * through Put, which applies the format and turns rows counted from the bottom into the bitmap's
 * rows from the top.
 */
#include "engine/render/writable_texture.h"

#include <stdexcept>

#include "engine/engine.h"

WritableTexture::WritableTexture(Size size, TextureFormat format)
    : BitmapTexture(Bitmap(size)), format(format), draft(size) {
    // Goes through Put so that the format holds from the start: rgb24 begins as opaque black,
    // alpha8 as clear white.
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) Put(x, y, {0, 0, 0, 0});
    }
}

void WritableTexture::Paint(std::span<const Color> colors) {
    const Size size = draft.size;
    if (colors.size() < std::size_t(size.x) * size.y) throw std::out_of_range("too few colours for the texture");
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) Put(x, y, colors[std::size_t(y) * size.x + x]);
    }
}

void WritableTexture::ReadScreen(Size corner, Size size) {
    const Bitmap screen = Engine::Capture();
    // A corner of -5 starts at pixel 5; the ones before it keep what they had.
    const Size first = glm::max(-corner, 0);
    const Size end = glm::min(glm::min(size, draft.size), screen.size - corner);
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) Put(x, y, screen.At(corner.x + x, screen.size.y - 1 - corner.y - y));
    }
}

void WritableTexture::Put(int x, int y, Color color) {
    if (format == TextureFormat::rgb24) color.a = 1;
    if (format == TextureFormat::alpha8) color = {1, 1, 1, color.a};
    draft.Set(x, draft.size.y - 1 - y, color);
}
