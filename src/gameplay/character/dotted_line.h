#pragma once

#include <string>

#include "gameplay/character/aiming.h"

class PlayerEntity;

/// The aim line: it turns smoothly after the stick and lays dots up to whatever a shot would hit.
class DottedLine : public Component {
public:
    void Show();
    /// Takes the stick's offset; the first one makes the line visible.
    void Sight(Vec2 pos);
    void Close();

    Ref<PlayerEntity> own;
    /// The dots' picture.
    std::string imgRes;
    bool isShow = false;
    /// Where the stick points, and where the line has got to. A shot goes along the latter.
    Vec2 dir;
    Vec2 currentDir{50, 50};
    Vec3 targetPos;

private:
    static constexpr float spacing = 0.8f;

    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<SceneObject> group;
    Ref<SceneObject> point;
    PieceRow points{spacing};
    float speed = 2;  // The share of the gap to the stick that is closed in a second.
};
