/*
 * Moves at a steady speed along one axis, and turns round when it meets something with "wall" in
 * its name. The first contact with the character records their distance along x, and each later
 * contact step either restores it, to carry the character, or records it anew. The same step then
 * checks whether the character is being crushed.
 */
#include "gameplay/mechanisms/move_wall.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "gameplay/character/hook.h"
#include "gameplay/character/player_entity.h"

namespace {

const ComponentType<MoveWall> kType{"MoveWall"};

}  // namespace

void MoveWall::Describe(Fields& fields) {
    fields("direction", direction)("Speed", Speed)("isForward", isForward);
}

void MoveWall::OnFrame() {
    // A Speed of zero or less means standing still, not going backwards; isForward alone picks the
    // way.
    if (!LevelIsRunning() || Speed <= 0) return;
    Owner().SetPosition({Vec2(Owner().Position()) + Heading() * Speed * Time::Delta(), 0});
}

void MoveWall::OnContactBegin(const Contact& contact) {
    // Turns at the beginning of a contact only, so a touch that lasts does not flip it back and
    // forth.
    if (NameContains(contact.other, "wall")) isForward = !isForward;
    if (IsCharacter(contact.other) && Character()) TakeAboard(*Character());
}

void MoveWall::OnContactStay(const Contact& contact) {
    if (!IsCharacter(contact.other) || !Character()) return;
    PlayerEntity& character = *Character();
    if (!character.hook->isEmission && IsOnTop(character)) {
        // Only x follows the wall; y stays the character's own. With the wall at 5 and the
        // character at 4, offX is 1, so a wall at 5.2 puts the character at 4.2.
        character.Owner().SetPosition({Owner().Position().x - offX, character.Owner().Position().y, 0});
    } else {
        // Wherever the hook leaves it is its new place; it must not jump back to an old one.
        TakeAboard(character);
    }

    for (const Ref<SceneObject>& wall : character.walls) {
        if (!wall || wall == &Owner()) continue;
        // A positive dot product means that the wall lies ahead: for a heading of (1, 0), an
        // offset of (2, 1) gives 2 and kills, while (-2, 1) gives -2 and does not.
        if (glm::dot(Vec2(wall->Position() - character.Owner().Position()), Heading()) > 0) character.Death();
    }
}

Vec2 MoveWall::Heading() const {
    return (direction == Dis::horizontal ? Vec2{1, 0} : Vec2{0, 1}) * (isForward ? 1.0f : -1.0f);
}

bool MoveWall::IsOnTop(const PlayerEntity& character) const {
    return character.Owner().Position().y >= Owner().Position().y + character.Height() / 2;
}

void MoveWall::TakeAboard(const PlayerEntity& character) {
    offX = Owner().Position().x - character.Owner().Position().x;
}
