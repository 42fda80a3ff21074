#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"

namespace {

/// In the scene "EngineTest": its button throws every body into the air.
class TossButton : public Component {
    void OnWake() override {
        Owner().Require<Button>().onClick.Add([] {
            for (Body* body : Scene::AllRunning<Body>()) {
                body->velocity = {Random::Range(-3.0f, 3.0f), Random::Range(6.0f, 10.0f)};
            }
        });
    }
};

const ComponentType<TossButton> kType{"TossButton"};

}  // namespace
