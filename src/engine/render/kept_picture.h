#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/core/math.h"

/// One batch of triangles, or a clear, as it reaches SDL.
struct Batch {
    /// Whether two batches leave the same pixels. One whose texture is drawn anew in each picture never does.
    bool operator==(const Batch& other) const;

    /// Hands it to SDL, into the present target. `within`, when given, narrows the clip.
    void Issue(const SDL_Rect* within = nullptr) const;

    SDL_Texture* pixels = nullptr;
    bool changing = false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    bool filtered = false;
    std::optional<SDL_Rect> clip;
    std::optional<SDL_Color> clear;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    /// Set by `KeptPicture::Add`. Of the texture: one made later at the same address has another.
    std::uintptr_t identity = 0;
    /// Set by `KeptPicture::Add`: every pixel that it may touch.
    SDL_Rect bounds{};
    /// Set by `KeptPicture::Add`: pixels whose colour it sets, whatever was there.
    std::optional<SDL_Rect> hides;
};

/// The picture of a target that shows the same scene over and over, as the window does, held between pictures in a
/// texture so that only the parts that changed are drawn again: where few things move, as on a menu, that is a small
/// share of the screen. Where much of it changes, the batches go straight to the target and nothing is held.
namespace KeptPicture {

/// From now to `End` the batches for that target are collected. Null is the window.
void Begin(SDL_Texture* target, Size size);
/// False when batches are not being collected.
bool Add(Batch& batch);
/// What was collected is drawn now, before a texture that it shows changes, and the rest of the picture goes
/// straight to the target.
void DrawNow();
/// Draws the collected picture on the target.
void End();
/// How many pixels the last picture drew from its batches, into the held picture and over it: the target's area when
/// it was drawn whole.
double DrawnArea();
/// Frees the texture; the next picture is drawn whole.
void Clear();

}  // namespace KeptPicture
