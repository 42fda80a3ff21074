// Renders a scene, a prefab, a picture or the animations of an armature to a PNG, with the game's own renderer.

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/assets/prefab.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/screen.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace {

// Both the first and the last moment count among these, which leaves seven intervals between eight
// poses.
constexpr int kPosesPerAnimation = 8;

/// One row for each animation, from its first moment to its last. Returns the area covered.
Rect ShowAnimations(const std::shared_ptr<ArmatureData>& data) {
    const Rect cell = data->sheet->Whole()->Area();
    // Cells lie 15 percent further apart than their size. The negative y makes later rows go
    // downwards, in the order in which their names are printed.
    const Vec2 pitch = cell.Size() * Vec2{1.15f, -1.15f};
    Rect all = cell;
    for (int row = 0; const ArmatureData::Animation& animation : data->animations) {
        std::cout << "row " << row + 1 << ": " << animation.name << '\n';
        for (int column = 0; column < kPosesPerAnimation; ++column) {
            auto& armature = SceneObject::Create(animation.name).Add<Armature>();
            armature.Owner().SetPosition({pitch * Vec2(column, row), 0});
            armature.data = data;
            // The pose is to stay at the moment passed to `Play`, however many frames run before
            // the capture.
            armature.speed = 0;
            // Column 0 is the start and column 7 the full duration; for an animation of 0.7 s,
            // column 3 shows it at 0.3 s.
            armature.Play(animation.name, 1, animation.duration * float(column) / (kPosesPerAnimation - 1));
            all = all.Union(Affine::Translation(armature.Owner().Position())(cell));
        }
        ++row;
    }
    return all;
}

Rect ShowObject(SceneObject& object) {
    // A prefab may be stored inactive, and its picture is wanted all the same.
    object.SetActive(true);
    const auto renderers = object.GetAllInChildren<Renderer>();
    // With nothing to draw, a small box at the origin stands in, so `Film` still has an area to
    // fit.
    Rect all = renderers.empty() ? Rect::Around({}, {1, 1}) : renderers.front()->WorldBounds();
    for (const Renderer* renderer : renderers) all = all.Union(renderer->WorldBounds());
    return all;
}

/// Puts the resource into the scene and returns the part of the world that it covers.
Rect Show(const std::string& path) {
    // The prefix decides for armatures, and one that does not load goes straight to the throw. Any
    // other path is tried as a sprite and then as a prefab.
    if (path.starts_with("Armature/")) {
        if (const auto data = Resources::Load<ArmatureData>(path)) return ShowAnimations(data);
    } else if (const auto sprite = Resources::Load<Sprite>(path)) {
        SceneObject::Create(path).Add<SpriteRenderer>().sprite = sprite;
        return sprite->Area();
    } else if (SceneObject* object = Instantiate(path)) {
        // Interface objects are laid out under a canvas, so one is made to be their parent; other
        // prefabs stay at the root.
        if (object->layer == Layer::UI) object->SetParent(&SceneObject::Create("canvas").Add<Canvas>().Owner());
        return ShowObject(*object);
    }
    throw std::runtime_error("cannot load " + path);
}

void Film(Rect area, float halfHeight, Color background) {
    auto& camera = SceneObject::Create("camera").Add<Camera>();
    // Half the height that must fit, with 8 percent to spare. An area 32 wide and 9 high on a
    // 1280x720 screen needs 32 * 720 / 1280 = 18, which beats 9, so the half height becomes 9.72.
    const float fitted =
        0.54f * std::max(area.Height(), area.Width() * float(Screen::Height()) / float(Screen::Width()));
    // A half height given by the user also moves the view from the area's center to the origin.
    camera.Owner().SetPosition({halfHeight > 0 ? Vec2{} : area.Center(), -1});
    camera.orthographicSize = halfHeight > 0 ? halfHeight : fitted;
    camera.background = background;
    camera.layers.push_back(Layer::Backdrop);
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    std::string output = "preview.png";
    std::string background = "#7f9aa8";
    std::pair size{1280, 720};
    std::vector<std::filesystem::path> extraAssets;
    float halfHeight = 0;
    int frames = 1;

    CLI::App app{"Renders a resource to a PNG"};
    app.add_option("resource", path, "Scenes/..., Prefabs/..., Texture/... or Armature/...")->required();
    app.add_option("-o,--output", output)->capture_default_str();
    app.add_option("--size", size, "WxH")->delimiter('x');
    app.add_option("--half-height", halfHeight, "Look at the origin with this camera size (a level: 11.25)");
    app.add_option("--frames", frames, "Frames to run first")->capture_default_str();
    app.add_option("--background", background)->capture_default_str();
    app.add_option("--assets", extraAssets, "Another folder to search first");
    CLI11_PARSE(app, argc, argv);

    try {
        EngineOptions options{.windowSize = {size.first, size.second}, .headless = true};
        options.assetRoots = extraAssets;
        options.assetRoots.insert(options.assetRoots.begin(), Files::ProgramFolder() / "assets");
        options.dataFolder = std::filesystem::temp_directory_path() / "zelvane-preview";
        Engine engine(options);
        // A scene is loaded as it is, without `Film`, so the half height and the background have
        // no effect on it.
        if (path.starts_with("Scenes/")) {
            SceneLoader::Load(path.substr(path.find('/') + 1));
        } else {
            // `Show` has to run first, since its result is the area to film. A background that
            // cannot be parsed becomes the default color.
            Film(Show(path), halfHeight, Color::Parse(background).value_or(Color{}));
        }
        while (frames-- > 0) engine.Step();
        Files::Write(output, Engine::Capture().EncodePng());
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
