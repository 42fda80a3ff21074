/*
 * Films one model at a time into a texture that layouts can show. The constructor points the
 * camera at the texture once; `Show` then swaps only the model below the holder.
 */
#include "screens/shared/model_studio.h"

#include "engine/assets/prefab.h"
#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "framework/utils/obj_utils.h"

namespace {

const Size kPictureSize{1334, 750};

}  // namespace

ModelStudio::ModelStudio(SceneObject& element)
    : trs_model(ObjUtils::RequireChild(element, "trs_model")),
      trs_camitem(ObjUtils::RequireChild(element, "trs_camitem")) {
    const auto target = std::make_shared<RenderTexture>(kPictureSize);
    trs_camitem->Require<Camera>().SetTarget(target);
    picture = target;
}

// Clears first, so a missing prefab leaves the holder empty, not showing the old model.
SceneObject* ModelStudio::Show(const std::string& prefab) {
    Clear();
    SceneObject* model = Instantiate(prefab, trs_model.Get());
    if (!model) return nullptr;
    model->SetLocalPosition({});
    if (auto* body = model->Get<Body>()) body->gravityScale = 0;
    return model;
}

void ModelStudio::Clear() {
    for (SceneObject* model : trs_model->Children()) model->Destroy();
}

// Holder and camera shift by the same amount, which keeps the model in view. Offsets of repeated
// calls add up.
void ModelStudio::MoveOut(SceneObject& parent, float offset) {
    for (const Ref<SceneObject>& part : {trs_model, trs_camitem}) {
        part->SetParentKeepingWorld(&parent);
        part->SetLocalPosition(part->LocalPosition() + Vec3{offset});
    }
}
