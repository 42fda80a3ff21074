#include "gameplay/traps/thunderball.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "gameplay/entity_base.h"

namespace {

const ComponentType<Thunderball> kType{"Thunderball"};

/// Whole units from the contact, from `least` up to but without `beyond`.
struct Bounce {
    float Draw() const { return float(Random::Range(least, beyond)); }

    int least, beyond;
};

constexpr Bounce kSideways{5, 30};
constexpr Bounce kUpwards{10, 50};
constexpr Bounce kDownwards{10, 30};
constexpr float kArrivalDistance = 0.1f;
constexpr float kLevelDistance = 0.01f;

}  // namespace

void Thunderball::Describe(Fields& fields) {
    fields("speed", speed);
}

void Thunderball::OnFirstFrame() {
    entity = Owner().Add<EntityBase>();
    rig = Owner().Require<Body>();
    PlaySound("thunderball");
    entity->PlayAni("action", EntityBase::kOnce, [this] {
        entity->PlayAni("operation", EntityBase::kForever);
        isMove = true;
        rig->gravityScale = 1;
    });
    Owner().SetLocalScale(Owner().LocalScale() * Vec3{CounterStretch(), 1, 0});
}

void Thunderball::OnFrame() {
    if (!isMove || !LevelIsRunning()) return;
    if (glm::distance(Owner().Position(), targetPos) > kArrivalDistance) {
        Owner().SetPosition(MoveTowards(Owner().Position(), targetPos, speed * Time::Delta()));
    } else {
        isMove = false;
        rig->gravityScale = 1;
    }
}

void Thunderball::OnContactBegin(const Contact& contact) {
    rig->gravityScale = 0;
    isMove = true;
    const Vec3 ball = Owner().Position();
    // On a flat face the ball is level with the contact along one axis, and there it keeps its heading. Were a tie
    // always left and down, it would never leave the lower left corner.
    const auto goesOn = [&](int axis) {
        const float away = ball[axis] - contact.point[axis];
        return std::abs(away) > kLevelDistance ? away > 0 : targetPos[axis] > ball[axis];
    };
    targetPos.x = contact.point.x + (goesOn(0) ? 1 : -1) * kSideways.Draw();
    targetPos.y = contact.point.y + (goesOn(1) ? kUpwards.Draw() : -kDownwards.Draw());
    KillIfCharacter(contact.other);
}
