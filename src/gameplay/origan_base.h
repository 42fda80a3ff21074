#pragma once

#include <string>

#include "engine/scene/scene_object.h"

class AssetValue;
class EntityBase;
class Hook;
class PlayerEntity;

/// The axis along which something slides.
enum class Dis { horizontal, vertical };

void ReadValue(const AssetValue& from, Dis& to);

// Level objects know each other by tags and names.
bool IsCharacter(const Collider& collider);
bool NameContains(const Collider& collider, std::string_view word);
/// Null for anything else.
Hook* AsHook(const Collider& collider);

/// Base of every trap and mechanism.
class OriganBase : public Component {
protected:
    /// Null while the level has none.
    static PlayerEntity* Character();
    static bool CharacterIsDead();
    /// Kills the character if that is what was touched, and says whether it was.
    static bool KillIfCharacter(const Collider& touched);
    /// False during a tutorial step, and outside a level.
    static bool LevelIsRunning();
    /// The scale along x that undoes, nearly, the level's stretch.
    static float CounterStretch();
    static void PlaySound(const std::string& name, float volume = 1);

    /// Gives a descendant that the asset must have an `EntityBase`.
    EntityBase& Animate(std::string_view child) const;
};

/// A trap that the hook can bite. A pull stops just short of the hook, but nobody hangs from such a thing and lives.
class BiteableTrap : public OriganBase {
    void OnTriggerStay(Collider& other) override;
};
