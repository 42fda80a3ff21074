#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

// What the aim line, the hook and the character share.

/// Where a shot meets the level, and what it meets there. One that meets nothing goes to the world's origin.
struct Bite {
    Vec3 point;
    Ref<SceneObject> object;
};
Bite AimRay(Vec3 origin, Vec3 direction);

/// The z rotation, in degrees, that makes an object's up axis point from `from` at `to`.
float TiltTowards(Vec3 from, Vec3 to);

/// Gives the object's sprite renderer a picture, or logs `complaint` followed by the picture's name.
void SetSpriteOrLog(SceneObject* object, const std::string& folder, const std::string& name, const char* complaint);

/// Evenly spaced copies of one piece along its parent's up axis. Copies are made as needed and never destroyed.
class PieceRow {
public:
    explicit PieceRow(float spacing) : spacing(spacing) {}

    /// Makes a piece the first of the row, as well as the model for the rest.
    void Add(SceneObject& piece) { pieces.emplace_back(piece); }
    void Lay(SceneObject& model, float length);

private:
    const float spacing;
    std::vector<Ref<SceneObject>> pieces;
};
