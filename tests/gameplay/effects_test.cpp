/*
 * Checks the gameplay effects, where they draw something by reading single pixels back from small
 * scenes. The fixture owns the driver, three assets and a camera with a red background; a test
 * adds its own objects or assets and looks at colours, weights or materials. In the pictures red
 * means bare background, green the eye mesh, blue the blend texture and black the dark overlay.
 */
#include <gmock/gmock.h>

#include "engine/render/mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "gameplay/effects/circle_shader_controller.h"
#include "gameplay/effects/eye_blink.h"
#include "gameplay/effects/fix_shader.h"
#include "gameplay/effects/render_image.h"
#include "support/driver.h"

namespace {

using testing::ElementsAre;

/// At this size a canvas unit is one pixel, and a world unit a hundred.
class Effects : public testing::Test {
protected:
    Effects() {
        game.AddAsset("Test/blue.svg", R"(<svg width="8" height="8"><rect width="8" height="8" fill="#00f"/></svg>)");
        game.AddAsset("Test/blending.json", R"({"shader": "Blend"})");
        // The quad covers x from -100 to 100 and y from 0 to 100 pixels in the picture. Eight
        // empty shapes come first, so the one that lowers the two upper corners by 0.9 sits at
        // index 8.
        game.AddAsset("Test/eye.json", R"({
            "vertices": [[-1, 0], [1, 0], [1, 1], [-1, 1]], "triangles": [[0, 1, 2], [0, 2, 3]],
            "blendShapes": [[], [], [], [], [], [], [], [], [[0, 0], [0, 0], [0, -0.9], [0, -0.9]]]})");
    }

    /// From the middle of the screen, y up.
    static Color At(int x, int y) { return Engine::Capture().At(667 + x, 375 - y); }

    Driver game{{.windowSize = {1334, 750}}};
    SceneObject& camera = game.Build(
        R"({"position": [0, 0, -1], "components": {"Camera": {"orthographicSize": 3.75, "background": "#ff0000"}}})");
};

}  // namespace

TEST_F(Effects, TheSpotlightOpensWideThenShrinksOntoItsPointAndRests) {
    SceneObject& canvas = game.Build(R"({"layer": "UI", "components": {"Canvas": {}}, "children": [
        {"name": "dark", "rect": {"anchor": "fill"}, "components": {
            "Image": {"color": "#000000", "material": "Material/spotlight"}, "CircleShaderController": {}}}]})");
    auto& spotlight = canvas.Child(0).Require<CircleShaderController>();
    canvas.name = "overlay";
    spotlight.InitGuid("overlay");
    // 767 - 667 = 100 and 425 - 375 = 50: the result counts from the middle of the canvas, and the
    // depth of 9 has no part in it.
    EXPECT_EQ(spotlight.WorldToCanvasPos(*spotlight.canvas, {767, 425, 9}), Vec2(100, 50));

    spotlight.HightLight(200, -100, 600, 120, 0.3f);
    EXPECT_EQ(At(-300, -100).r, 1);
    game.Run(1.2s);
    // The two points lie 110 and 145 pixels from the centre of the light, so the edge of the hole
    // must by now be between them, close to 120.
    EXPECT_EQ(At(200, 10).r, 1);
    EXPECT_EQ(At(200, 45).r, 0);

    game.Run(5s);
    Material& material = canvas.Child(0).Require<Image>().OwnMaterial();
    EXPECT_NEAR(material.GetFloat("_Slider"), 120, 0.01f);
    // If the controller were still animating, the next frame would overwrite this 7.
    material.SetFloat("_Slider", 7);
    game.Step();
    EXPECT_EQ(material.GetFloat("_Slider"), 7);
}

TEST_F(Effects, AFaceBlinksInFiveStepsRestsForSecondsAndOpensWhenSwitchedOff) {
    SceneObject& head = game.Build(
        R"({"components": {"SkinnedMeshRenderer": {"mesh": "Test/eye", "color": "#00ff00"}, "EyeBlink": {"Face": "."}}})");
    auto& blink = head.Require<EyeBlink>();
    const auto weight = [&] { return blink.Face->BlendShapeWeight(EyeBlink::kEyelids); };
    EXPECT_EQ(At(0, 50).g, 1);

    std::vector<float> seen;
    for (float last = 0; seen.size() < 5; last = weight()) {
        ASSERT_TRUE(game.RunUntil([&] { return weight() != last; }, 0.1s));
        seen.push_back(weight());
        // The upper edge stands at 100 - 0.9 * weight pixels: 55 at weight 50, which uncovers the
        // background at 60, and 77.5 at weight 25, which covers it again.
        EXPECT_EQ(At(0, 60).g, weight() >= 50 ? 0 : 1);
    }
    EXPECT_THAT(seen, ElementsAre(100, 75, 50, 25, 0));
    // Together with the next check this puts the pause between 3 and 4.2 s; the 6 s below outlast
    // it.
    EXPECT_FALSE(game.RunUntil([&] { return weight() > 0; }, 3s));
    ASSERT_TRUE(game.RunUntil([&] { return weight() > 0; }, 1.2s));

    blink.SetEnable(false);
    EXPECT_FALSE(game.RunUntil([&] { return weight() > 0; }, 6s));
    blink.SetEnable(true);
    game.Step();
    EXPECT_EQ(weight(), 100);
}

TEST_F(Effects, AMeshWithAStrayCornerIsRefused) {
    game.AddAsset("Test/torn.json", R"({"vertices": [[0, 0], [1, 0], [0, 1]], "triangles": [[0, 1, 3]]})");
    EXPECT_FALSE(Resources::Load<Mesh>("Test/torn"));
    EXPECT_TRUE(game.Logged("is not three vertices"));
}

TEST_F(Effects, ATextureIsBlendedOverTheCamerasPicture) {
    game.Build(R"({"components": {"MeshRenderer": {"mesh": "Test/eye", "color": "#00ff00"}}})");
    auto& effect = camera.Add<RenderImage>();
    effect.blendTexture = Resources::Load<Texture>("Test/blue");
    game.Step();
    EXPECT_EQ(At(0, 50), (Color{0, 1, 0}));
    EXPECT_EQ(At(0, -50), (Color{1, 0, 0}));

    effect.curShader = Shader::Find("Blend");
    effect.blendOpacity = 0.25f;
    EXPECT_NEAR(At(0, 50).g, 0.75f, 0.02f);
    EXPECT_NEAR(At(0, 50).b, 0.25f, 0.02f);
    // Out of range: the step brings it back to 1, and at 1 the texture replaces the picture
    // entirely.
    effect.blendOpacity = 3;
    game.Step();
    EXPECT_EQ(effect.blendOpacity, 1);
    EXPECT_EQ(At(0, 50), (Color{0, 0, 1}));

    effect.SetEnabled(false);
    EXPECT_EQ(At(0, 50), (Color{0, 1, 0}));
    EXPECT_EQ(effect.material().GetTexture("_BlendTex"), nullptr);
}

TEST_F(Effects, ActiveMeshesGetTheirOwnMaterialsBoundByNamePlainOnesFirst) {
    SceneObject& model = game.Build(R"({"components": {"FixShader": {}}, "children": [
        {"name": "face", "components": {"SkinnedMeshRenderer": {"material": "Test/blending"}}},
        {"name": "hat", "active": false, "components": {"MeshRenderer": {"material": "Test/blending"}}},
        {"name": "body", "components": {"MeshRenderer": {"material": "Material/spotlight"}}}]})");
    game.Step();
    // The body's material comes first although the face precedes it among the children, and the
    // inactive hat adds no entry.
    EXPECT_THAT(model.Require<FixShader>().shaders, ElementsAre("Spotlight", "Blend"));
    const auto face = model.Child(0).Require<Renderer>().material;
    EXPECT_EQ(face->shader, Shader::Find("Blend"));
    // Both name the same material asset, so a difference proves that the active face got a copy of
    // its own.
    EXPECT_NE(face, model.Child(1).Require<Renderer>().material);
}
