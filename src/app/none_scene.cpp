#include "engine/scene/fields.h"
#include "engine/scene/scene_loader.h"

namespace {

/// All that the first scene holds: it goes on to the sign-in scene.
class NoneScene : public Component {
    void OnWake() override { SceneLoader::Load("SignIn"); }
};

const ComponentType<NoneScene> kType{"NoneScene"};

}  // namespace
