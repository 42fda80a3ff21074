/*
 * Builds small scenes from JSON, lets the engine draw them and checks single pixels of the
 * captured picture, along with the bytes that its caches hold. In most tests the fixture's driver
 * starts the engine, `OnCanvas` adds objects, `Look` runs a frame and captures it, and `At` reads
 * from that capture, so a change shows up after the next `Look`. The kept picture is checked in
 * another way: one scene is painted on two targets, once kept and once whole, and the bytes are
 * compared step by step. The software renderer tests start their own driver, because the
 * environment has to be set before it.
 */
#include <atomic>
#include <deque>
#include <fstream>
#include <functional>

#include <SDL.h>
#include <gmock/gmock.h>

#include "engine/device/screen.h"
#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/render/kept_picture.h"
#include "engine/render/painter.h"
#include "engine/render/raster_cache.h"
#include "engine/render/svg_texture.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "support/driver.h"

namespace {

const Color kRed{1, 0, 0};
const Color kGreen{0, 1, 0};
const Color kBlue{0, 0, 1};
const Color kWhite{1, 1, 1};
const Color kBlack{0, 0, 0};

// The three differences are added up and alpha is ignored. A pixel that is off by 0.03 in each
// channel passes with 0.09, one that is off by 0.04 in each fails with 0.12.
MATCHER_P(Shows, expected, "") {
    *result_listener << fmt::format("({}, {}, {})", arg.r, arg.g, arg.b);
    return std::abs(arg.r - expected.r) + std::abs(arg.g - expected.g) + std::abs(arg.b - expected.b) < 0.1f;
}

/// Counts how often it is asked for its pixels.
struct WatchedTexture : BitmapTexture {
    // One pixel is enough, since the test looks at the count and not at what the texture shows.
    WatchedTexture() : BitmapTexture(Bitmap({1, 1})) {}

    const Raster* Prepare(float density) const override {
        // `Prepare` is const, so the counter has to be mutable. A count that is still 0 after a
        // frame means that the picture behind was left out.
        ++uses;
        return BitmapTexture::Prepare(density);
    }

    mutable int uses = 0;
};

// The sanitizers' allocators hold freed memory back for a while, and the thread sanitizer's shadow memory is resident
// too, so under them the resident size tells nothing of what the code holds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZELVANE_COUNTS_HEAP 1
#endif

#ifdef ZELVANE_COUNTS_HEAP
extern "C" {
// Declared by hand with C linkage, so the names and signatures must match those that the
// sanitizer's runtime defines.
std::size_t __sanitizer_get_current_allocated_bytes();
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                              void (*)(const volatile void*));
}

/// The most heap in use since the last reset.
std::atomic<std::int64_t> heapPeak = 0;

// Runs inside the allocator, on whichever thread allocates, so it must not allocate anything
// itself or it would call itself again.
void NoteAllocation(const volatile void* /*block*/, std::size_t /*size*/) {
    const auto now = std::int64_t(__sanitizer_get_current_allocated_bytes());
    // A failed exchange loads the newer peak into `peak`, so the loop ends once this value is
    // stored or another thread has stored one at least as high.
    for (std::int64_t peak = heapPeak; now > peak && !heapPeak.compare_exchange_weak(peak, now);) {
    }
}
#endif

/// How far the memory that the process holds rises above what it held at the start.
class MemoryPeak {
public:
#ifdef ZELVANE_COUNTS_HEAP
    MemoryPeak() : start(std::int64_t(__sanitizer_get_current_allocated_bytes())) {
        // Static, so the hooks go in once per process however many peaks are measured; later
        // objects just reset `heapPeak`. The runtime returns 0 when it could not install them.
        static const int installed =
            __sanitizer_install_malloc_and_free_hooks(NoteAllocation, [](const volatile void* /*block*/) {});
        EXPECT_NE(installed, 0);
        heapPeak = start;
    }
    std::int64_t Growth() const {
        return heapPeak - start;
    }
#else
    MemoryPeak() {
        // The temporary stream closes at the end of this statement, so the write has reached the
        // kernel before the next line reads the resident size.
        std::ofstream("/proc/self/clear_refs") << "5";  // Sets the peak to what is held now.
        start = Read("VmRSS:");
    }
    std::int64_t Growth() const {
        // The high-water mark also counts memory that was already given back by the time of this
        // call, such as buffers used on the way.
        return Read("VmHWM:") - start;
    }
#endif

private:
    // Goes through the file word by word and takes the number after the name, so the colon belongs
    // to the name. "VmRSS: 2048 kB" gives 2048 * 1024 = 2097152 bytes; a name that does not occur
    // gives 0.
    static std::int64_t Read(std::string_view name) {
        std::ifstream status("/proc/self/status");
        std::int64_t kibibytes = 0;
        for (std::string field; status >> field;) {
            if (field == name) status >> kibibytes;
        }
        return kibibytes * 1024;
    }

    std::int64_t start = 0;
};
/// What `PaintKept` draws, in the window's pixels.
struct KeptScene {
    // Shared pointers to textures that stay the same objects through all steps, so a step can
    // change a texture's pixels without changing which texture is drawn.
    std::shared_ptr<BitmapTexture> backdrop, panel, square;
    Vec2 at;
    bool veiled = false;
    bool covered = false;
    /// What is batched is drawn at once, as before the glyph atlas starts over.
    bool flushed = false;
    /// Two groups of many small pieces, in batches of their own at opposite corners, which move together.
    std::optional<Vec2> pieces;
};
// `PaintKept` takes nothing but the painter and finds its scene here, so this must point to a live
// scene before it is called.
const KeptScene* keptScene = nullptr;

Bitmap Filled(Size size, Color color) {
    Bitmap pixels(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) pixels.Set(x, y, color);
    }
    return pixels;
}

// Makes the same calls in the same order for the same scene, whether the painter keeps its picture
// or not. Otherwise the two results could not be compared.
void PaintKept(Painter& painter) {
    const KeptScene& scene = *keptScene;
    const Vec2 size = painter.TargetSize();
    // The y range is turned over, from the height to 0, with one unit to a pixel, so the
    // coordinates below are pixels of the target.
    painter.Show({{0, size.y}, {size.x, 0}});
    painter.Clear({0, 0, 0, 1});
    painter.Picture(scene.backdrop.get(), {}, {{}, size}, {});
    painter.Picture(scene.square.get(), {}, Rect::At(scene.at, {40, 30}), {});
    TextLayout("Held letters", Typeface::title, 30, 1000)
        .Draw(painter, {}, Rect::At({420, 40}, {300, 40}), {}, {kWhite});
    // Comes in the middle of the picture on purpose: the backdrop, the square and the letters are
    // out before the pieces, the veil and the cover are added.
    if (scene.flushed) painter.Flush();
    for (int i = 0; scene.pieces && i < 40; ++i) {
        // Eight pieces to a row, 12 apart: piece 13 is in column 5 of row 1 and so lies at (60,
        // 12) from the corner. The whole group is 92 wide and 56 high.
        const Vec2 step{float(i % 8) * 12, float(i / 8) * 12};
        painter.Picture(scene.square.get(), {}, Rect::At(*scene.pieces + step, {8, 8}), {});
    }
    for (int i = 0; scene.pieces && i < 40; ++i) {
        const Vec2 step{float(i % 8) * 12, float(i / 8) * 12};
        // Subtracting makes this group move against the other one: with `pieces` at (20, 20) it
        // starts at (660, 480), with (23, 25.5) at (657, 474.5). It stays inside the 800 by 600
        // target in both places.
        painter.Picture(scene.panel.get(), {}, Rect::At(Vec2{680, 500} - *scene.pieces + step, {8, 8}), {});
    }
    // Covers x 650 to 800 and y 400 to 480, where the square stands during the veiled steps. Its
    // 12000 pixels are 0.025 of the screen, just under the 0.03 that those steps allow.
    if (scene.veiled) painter.Picture(scene.panel.get(), {}, Rect::At({650, 400}, {150, 80}), {1, 1, 1, 0.5f});
    // Drawn last and opaque, so the square at (150, 150) or (200, 160) is wholly hidden. Its 60000
    // pixels are 0.125 of the screen.
    if (scene.covered) painter.Picture(scene.panel.get(), {}, Rect::At({100, 100}, {300, 200}), {});
}

/// Draws the steps of `PaintKept`'s scene on a target of that format, one picture each, kept and whole, and compares
/// them. Each step has the most that the kept picture may draw again for it, as a share of the screen.
void ExpectKeptPicturesAsWhole(SDL_PixelFormatEnum format) {
    // On a backdrop of a single colour, a patch that was restored from the wrong place would still
    // look right.
    Bitmap gradient({64, 64});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) gradient.Set(x, y, {x / 64.0f, y / 64.0f, 0.5f});
    }
    // The square is half clear, so painting it again without first restoring what lies beneath
    // would make it denser and show up in the comparison.
    KeptScene scene{std::make_shared<BitmapTexture>(gradient), std::make_shared<BitmapTexture>(Filled({8, 8}, kBlue)),
                    std::make_shared<BitmapTexture>(Filled({8, 8}, {1, 0, 0, 0.5f}))};
    keptScene = &scene;
    // The changes add up, since all of them work on the one `scene` by reference. Moving or
    // removing a step alters what the later ones draw.
    struct Step {
        std::function<void()> change;
        double mostDrawn;
    };
    // Drawn whole, then drawn whole into the held picture; still, moved, still, under a veil, under an opaque panel,
    // out from under it, changed in place; moved in a picture that is drawn at once, and twice whole after it; many
    // pieces that come, stand, and move more than it follows one by one, and twice whole after that.
    const Step kSteps[] = {
        {[&] {
             scene.at = {500.5f, 300.25f};
         },
         1},
        {[] {}, 1},
        {[] {}, 1},
        {[&] {
             // The square has 1200 pixels, so its old and its new place are 2400, or 0.005 of the
             // screen. The limit of 0.007 leaves room for edges on fractions of a pixel.
             scene.at = {700, 420.75f};
         },
         0.007},
        {[] {}, 0.007},
        {[&] { scene.veiled = true; }, 0.03},
        {[&] {
             scene.at = {710, 425};
         },
         0.03},
        {[&] {
             scene.at = {720, 430};
         },
         0.007},
        {[&] { scene.veiled = false; }, 0.03},
        {[&] {
             // Panel and move come in one step, so the redrawn part may take in the panel's 0.125
             // and the place that the square leaves.
             scene.covered = true, scene.at = {150, 150};
         },
         0.16},
        {[&] {
             scene.at = {200, 160};
         },
         0.14},
        {[&] { scene.covered = false; }, 0.14},
        {[&] {
             // Texture, place and tint stay as they were. Comparing the draw calls by those alone
             // would miss this change and leave the old red on the screen.
             scene.square->SetPixels(Filled({8, 8}, {0, 1, 0, 0.5f}));
         },
         0.14},
        {[] {}, 0.004},
        {[&] {
             scene.flushed = true, scene.at = {300, 200};
         },
         1},
        {[&] { scene.flushed = false; }, 1},
        {[] {}, 1},
        {[&] {
             scene.pieces = Vec2{20, 20};
         },
         0.025},
        {[] {}, 0.025},
        {[&] {
             // All 80 pieces move at once, so this step may draw the whole screen again, unlike
             // the step that made them appear.
             scene.pieces = Vec2{23, 25.5f};
         },
         1},
        {[] {}, 1},
    };
    const Size size{800, 600};
    using Target = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;
    // Takes the renderer from the window, so the caller needs a running driver. The deleter frees
    // the texture when the function ends, before the caller's driver goes.
    const auto makeTarget = [&] {
        return Target(SDL_CreateTexture(Window::Renderer(), format, SDL_TEXTUREACCESS_TARGET, size.x, size.y),
                      &SDL_DestroyTexture);
    };
    // Two separate targets, so that the whole picture never overwrites the one that carries over
    // from step to step.
    const Target kept = makeTarget(), plain = makeTarget();
    const auto paint = [&](SDL_Texture* target, bool keeps) {
        {
            // The painter's scope ends before the pixels are read, so whatever it still does in
            // its destructor is part of the result.
            Painter painter(target, size, keeps);
            PaintKept(painter);
        }
        Bitmap shown(size);
        // SDL reads from the current target, so it has to be this one for the read. Afterwards the
        // null target makes the window current again.
        SDL_SetRenderTarget(Window::Renderer(), target);
        // SDL converts to four bytes a pixel whatever the target's format, so the same comparison
        // serves targets with fewer bits. A row is 800 * 4 = 3200 bytes.
        SDL_RenderReadPixels(Window::Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shown.bytes.data(), size.x * 4);
        SDL_SetRenderTarget(Window::Renderer(), nullptr);
        return shown;
    };
    const double screen = double(size.x) * size.y;
    for (std::size_t step = 0; step < std::size(kSteps); ++step) {
        kSteps[step].change();
        const Bitmap shown = paint(kept.get(), true);
        // Read before the whole picture is painted, so that the number belongs to the kept one.
        const double drawn = KeptPicture::DrawnArea() / screen;
        const Bitmap whole = paint(plain.get(), false);
        // Once a step and after both paintings, so the cache takes the two for one picture.
        RasterCache::EndPicture();
        int wrong = 0;
        for (std::size_t i = 0; i < shown.bytes.size(); ++i) {
            // Every fourth byte is alpha and is skipped. A difference of one level passes as
            // rounding, and the count is of channels, not of pixels.
            wrong += i % 4 != 3 && std::abs(shown.bytes[i] - whole.bytes[i]) > 1;
        }
        EXPECT_EQ(wrong, 0) << "step " << step;
        EXPECT_LE(drawn, kSteps[step].mostDrawn) << "step " << step;
    }
    // The scene is a local of this function, so the pointer must not outlive it.
    keptScene = nullptr;
}

/// At this size one canvas unit is one pixel.
class Drawing : public testing::Test {
protected:
    Drawing() {
        game.AddAsset("Test/white.svg",
                      R"(<svg width="64" height="64"><rect width="64" height="64" fill="#fff"/></svg>)");
        // Red all round in a border of 10, and a middle of 20 that is green on the left and blue
        // on the right. One pixel thus tells whether border, left or right half was drawn there.
        game.AddAsset("Test/framed.svg", R"(<svg width="40" height="40" data-border="10 10 10 10" data-ppu="1">
            <rect width="40" height="40" fill="#f00"/><rect x="10" y="10" width="10" height="20" fill="#0f0"/>
            <rect x="20" y="10" width="10" height="20" fill="#00f"/></svg>)");
    }

    // `children` is a JSON array, and `Child` finds its objects by their place in it. The canvas
    // stays in the scene, so tests that go through several cases deactivate it before the next
    // one.
    SceneObject& OnCanvas(std::string_view children) {
        return game.Build(
            fmt::format(R"({{"layer": "UI", "components": {{"Canvas": {{}}}}, "children": {}}})", children));
    }
    void Look() {
        game.Step();
        picture = Engine::Capture();
    }
    /// From the middle of the screen, y up.
    Color At(int x, int y) const { return picture.At(picture.size.x / 2 + x, picture.size.y / 2 - y); }

    // The middle of this window is pixel (667, 375), so `At` takes x from -667 to 666 and y from
    // -374 to 375.
    Driver game{{.windowSize = {1334, 750}}};
    Bitmap picture;
};

}  // namespace

TEST_F(Drawing, CamerasGoByLayerThenOrderAndSeeOnlyTheirOwnLayersAndDepths) {
    game.Build(R"({"children": [
        {"name": "camera", "position": [0, 0, -1], "components": {"Camera": {"orthographicSize": 3.75, "farClip": 3}}},
        {"name": "front", "scale": 1, "components": {"SpriteRenderer":
            {"sprite": "Test/white", "color": "#ff0000", "sortingLayer": "Actors", "order": -5}}},
        {"name": "middle", "scale": 2, "components": {"SpriteRenderer": {"sprite": "Test/white", "color": "#00ff00", "order": 1}}},
        {"name": "back", "scale": 3, "components": {"SpriteRenderer": {"sprite": "Test/white", "color": "#0000ff"}}},
        {"name": "far", "position": [3, 0, 5], "components": {"SpriteRenderer": {"sprite": "Test/white"}}},
        {"name": "other", "position": [-3, 0], "layer": "Backdrop", "components": {"SpriteRenderer": {"sprite": "Test/white"}}}]})");
    // The view is 7.5 units high on 750 pixels, so a unit is 100 pixels and the three squares
    // reach 50, 100 and 150 from the middle. Red is in front through its sorting layer despite its
    // order of -5. The far sprite is 6 from the camera, beyond the clip at 3.
    Look();
    // This point lies in all three squares. The next one is outside red, and the one after that is
    // outside green too.
    EXPECT_THAT(At(40, 40), Shows(kRed));
    EXPECT_THAT(At(60, 0), Shows(kGreen));
    EXPECT_THAT(At(0, 110), Shows(kBlue));
    // Nothing is drawn at (0, 300), so it gives the background's colour here and in later tests.
    EXPECT_EQ(At(300, 0), At(0, 300));
    EXPECT_EQ(At(-300, 0), At(0, 300));
}

TEST_F(Drawing, ANarrowerWindowNeverCropsACameraThatKeepsItsWidth) {
    const auto& camera = game.Build(R"({"components": {"Camera": {"keepWidth": true}}})").Require<Camera>();
    const Rect before = camera.View();
    // The window starts at about 1.78 to 1. These are narrower at 1.33, wider at 2.33, and upright
    // at 0.56; the view may grow in either direction but must not shrink.
    for (const Size& size : {Size{800, 600}, {2100, 900}, {500, 900}}) {
        Screen::Resize(size);
        EXPECT_GE(camera.View().Width(), before.Width() - 1e-4f);
        EXPECT_GE(camera.View().Height(), before.Height() - 1e-4f);
    }
}

TEST_F(Drawing, BordersKeepTheirSizeWhileTheMiddleStretchesRepeatsOrIsCutOff) {
    OnCanvas(R"([
        {"name": "sliced", "rect": {"at": [0, 100], "size": [220, 60]}, "components": {"Image": {"sprite": "Test/framed"}}},
        {"name": "tiled", "rect": {"size": [220, 60]}, "components": {"Image": {"sprite": "Test/framed", "mode": "tiled"}}},
        {"name": "filled", "rect": {"at": [0, -100], "size": [220, 60]},
         "components": {"Image": {"sprite": "Test/framed", "fillAmount": 0.25}}}])");
    Look();
    // The picture reaches from -110 to 110 with borders of 10, so -105 is still border. The middle
    // is stretched to 200, which puts -85 in its green half and 85 in its blue one.
    EXPECT_THAT(At(-105, 100), Shows(kRed));
    EXPECT_THAT(At(-85, 100), Shows(kGreen));
    EXPECT_THAT(At(85, 100), Shows(kBlue));
    // The middle part is 20 wide and fits ten times into the 200 between the borders, each time
    // green and then blue.
    for (int tile = -100; tile < 100; tile += 20) {
        EXPECT_THAT(At(tile + 5, 0), Shows(kGreen));
        EXPECT_THAT(At(tile + 15, 0), Shows(kBlue));
    }
    // A quarter of 220 is 55, so the picture is cut off at -110 + 55 = -55: shown at -60, gone at
    // -50.
    EXPECT_THAT(At(-60, -100), Shows(kGreen));
    EXPECT_EQ(At(-50, -100), At(0, 300));
}

TEST_F(Drawing, MasksClipAndTheSpotlightLeavesAHole) {
    game.AddAsset("Test/spot.json",
                  R"({"shader": "Spotlight", "properties": {"_Center": [60, 0, 0, 0], "_Slider": 30}})");
    OnCanvas(R"([
        {"name": "paper", "rect": {"anchor": "fill"}, "components": {"Image": {}}},
        {"name": "mask", "rect": {"size": [300, 100]}, "components": {"Mask": {}}, "children": [
            {"name": "dark", "rect": {"size": [900, 700]}, "components": {"Image": {"color": "#0000ff", "material": "Test/spot"}}}]}])");
    Look();
    // The hole has a radius of 30 around (60, 0). This point is 120 away and stays dark, while
    // (80, 0) is 20 away and lets the paper through. At (0, 60) the dark image would reach, but
    // the mask ends at 50.
    EXPECT_THAT(At(-60, 0), Shows(kBlue));
    EXPECT_THAT(At(80, 0), Shows(kWhite));
    EXPECT_THAT(At(0, 60), Shows(kWhite));
}

TEST_F(Drawing, ADialShowsItsShareClockwiseFromTheTop) {
    game.AddAsset("Test/dial.json", R"({"shader": "Dial", "properties": {"_Fill": 0.3}})");
    OnCanvas(R"([
        {"name": "paper", "rect": {"anchor": "fill"}, "components": {"Image": {}}},
        {"name": "dial", "rect": {"size": [200, 200]}, "components": {
            "Image": {"sprite": "Test/white", "color": "#0000ff", "material": "Test/dial"}}}])");
    Look();
    // A share of 0.3 is 108 degrees from the top. This point is at 45 degrees; (90, -20) is at
    // about 103 and still filled, (90, -40) at about 114 and empty, and (-10, 90) lies just short
    // of a full turn.
    EXPECT_THAT(At(90, 90), Shows(kBlue));
    EXPECT_THAT(At(90, -20), Shows(kBlue));
    EXPECT_THAT(At(90, -40), Shows(kWhite));
    EXPECT_THAT(At(-10, 90), Shows(kWhite));
}

TEST_F(Drawing, AModelUnderACanvasShowsOnlyThroughItsCameraWhichTakesMemoryOnlyWhileShown) {
    SceneObject& canvas = OnCanvas(R"([
        {"name": "card", "rect": {"at": [300, 0], "size": [100, 100]}, "components": {"RawImage": {}}},
        {"name": "model", "layer": "Actors", "scale": 50, "components": {
            "SpriteRenderer": {"sprite": "Test/white", "color": "#00ff00"}, "Camera": {"orthographicSize": 50}}}])");
    // Far larger than the card that shows it, so the byte limit below tells whether the target
    // follows the size on screen or this one.
    const auto film = std::make_shared<RenderTexture>(Size{2000, 2000});
    canvas.Child(1).Require<Camera>().SetTarget(film);
    canvas.Child(0).Require<RawImage>().texture = film;
    EXPECT_EQ(RasterCache::TargetBytes(), 0u);

    Look();
    EXPECT_THAT(At(300, 0), Shows(kGreen));
    // The camera sees 100 units in height and the model is 50 wide, so it fills the middle 50
    // pixels of the card, from 275 to 325. This point is on the card but beside the model.
    EXPECT_EQ(At(340, 0), At(0, 300));
    // The model itself stands here, and must not be drawn by way of the canvas.
    EXPECT_EQ(At(0, 0), At(0, 300));
    // One pixel more than the card each way, 40804 bytes, where the full film would take 16000000.
    EXPECT_LE(RasterCache::TargetBytes(), 101u * 101 * 4);

    canvas.SetActive(false);
    Look();
    EXPECT_EQ(RasterCache::TargetBytes(), 0u);
}

TEST_F(Drawing, TextIsDrawnInsideItsBoxInEveryScriptAndSurvivesAPng) {
    auto& text = OnCanvas(R"([{"name": "text", "rect": {"size": [400, 100]},
        "components": {"Text": {"size": 40, "align": "top-right"}}}])")
                     .Child(0)
                     .Require<Text>();
    for (const char* words : {"Größe", "系统提示"}) {
        text.text = words;
        Look();
        picture = Bitmap::Decode(picture.EncodePng()).value();
        // Starts inside out, so that the first inked pixel sets all four sides.
        Rect inked{Vec2{1000}, Vec2{-1000}};
        // The scan goes beyond the box of 400 by 100, so ink that leaves the box would push the
        // bounds out and fail below.
        for (int y = -100; y < 100; ++y) {
            for (int x = -250; x < 250; ++x) {
                if (At(x, y).g > 0.8f) inked = inked.Union({{x, y}, {x, y}});
            }
        }
        // The box ends at 200, and the 3 pixels are for the gap beside the last letter. The line
        // is 48 high at size 40, so its middle lies 24 under the box's top at 50, which gives 26.
        EXPECT_NEAR(inked.max.x, 197, 4) << words;
        EXPECT_NEAR(inked.min.x, 203 - text.PreferredSize().x, 4) << words;
        EXPECT_NEAR(inked.Center().y, 26, 4) << words;
    }
}

TEST_F(Drawing, TheGlyphAtlasGrowsWithTheTextOnScreenAndStartsSmallOnANewScene) {
    for (const auto& [scene, words] :
         {std::pair{"Wordy", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"}, {"Short", "ok"}}) {
        game.AddAsset(fmt::format("Scenes/{}.json", scene),
                      fmt::format(R"({{"children": [{{"name": "canvas", "layer": "UI", "components": {{"Canvas": {{}}}},
                          "children": [{{"name": "text", "rect": {{"size": [1300, 740]}},
                          "components": {{"Text": {{"text": "{}", "size": 150, "shrinkTo": 1}}}}}}]}}]}})",
                                  words));
    }
    SceneLoader::Load("Wordy");
    Look();
    const Bitmap first = picture;
    // The long text must need more than the size to which the atlas returns below; otherwise that
    // check would prove nothing.
    EXPECT_GT(Fonts::AtlasBytes(), 1u << 20);
    Look();  // Now every glyph is found where the first picture left it.
    EXPECT_EQ(picture.bytes, first.bytes);

    SceneLoader::Load("Short");
    Look();
    // Exactly the starting size: the new scene must not keep the room that the old one's letters
    // needed.
    EXPECT_EQ(Fonts::AtlasBytes(), 1u << 20);
}

TEST_F(Drawing, ScaledLettersLightNoPixelOutsideThemWhateverTheAtlasHeldBefore) {
    // A text that is shown a little larger than it is rasterised, and so filtered; and a screen before it that fills
    // the atlas with ink where the letters' neighbours will be.
    for (const auto& [scene, text] :
         {std::pair{"Letters", R"("text": "fdGT", "size": 40)"}, {"Blocks", R"("text": "█", "size": 150)"}}) {
        game.AddAsset(fmt::format("Scenes/{}.json", scene),
                      fmt::format(R"({{"children": [{{"name": "canvas", "layer": "UI", "components": {{"Canvas": {{}}}},
                          "children": [{{"name": "black", "rect": {{"anchor": "fill"}}, "components": {{"Image": {{"color": "#000000"}}}}}},
                          {{"name": "text", "rect": {{"size": [400, 200]}}, "scale": 1.03,
                          "components": {{"Text": {{{}}}}}}}]}}]}})",
                                  text));
    }
    // Without a glyph for the block, the second scene would not fill the atlas with ink and the
    // test would pass for nothing.
    ASSERT_TRUE(Fonts::Has(Typeface::title, U'█'));
    SceneLoader::Load("Letters");
    Look();
    const Bitmap letters = picture;  // On an atlas that held nothing before.
    SceneLoader::Load("Blocks");
    Look();
    SceneLoader::Load("Letters");
    Look();

    int inked = 0, stray = 0;
    for (int y = 0; y < picture.size.y; ++y) {
        for (int x = 0; x < picture.size.x; ++x) {
            // Black paper lies behind the text, so a pixel that is not black was touched by a
            // letter. A stray one was black in the first picture and is lit in the last.
            const bool clear = letters.At(x, y) == kBlack;
            inked += !clear;
            stray += clear && picture.At(x, y) != kBlack;
        }
    }
    // Keeps two empty pictures from passing as equal.
    EXPECT_GT(inked, 500);
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(picture.bytes, letters.bytes);
}

TEST_F(Drawing, TextHasArialsAdvancesWrapsAtWordsAndShrinksToFit) {
    // At this size the widths come out in units of 2048 to the em: 1933 for W and 455 for i. The
    // Chinese characters below are one em wide each, so two of them at size 25 take 50.
    EXPECT_NEAR(Fonts::Width(Typeface::body, "Wi", 2048), 1933 + 455, 1);
    EXPECT_NEAR(Fonts::Width(Typeface::title, "中文", 25), 50, 0.1);
    EXPECT_FALSE(Fonts::Has(Typeface::title, U'\U000e0100'));

    // A line is 12 high at size 10, so the rounded quotient is the number of lines.
    const auto lines = [](const char* text, float width) {
        return std::round(TextLayout(text, Typeface::body, 10, width).Extent().y / 12);
    };
    EXPECT_EQ(lines("one two three", 100), 1);
    // "one two" takes about 35 and fits in 40, and the third word goes to a line of its own. In
    // the cases below, an empty line counts as one, and 21 holds two characters of 10, so five of
    // them need three lines.
    EXPECT_EQ(lines("one two three", 40), 2);
    EXPECT_EQ(lines("one\n\ntwo", 100), 3);
    EXPECT_EQ(lines("一二三四五", 21), 3);

    auto& text = OnCanvas(R"([{"name": "text", "rect": {"size": [200, 80]}, "components": {"Text": {"size": 30}}}])")
                     .Child(0)
                     .Require<Text>();
    // One word without a space, about 240 wide at size 30 in a box of 200. It has to shrink to
    // fit, and once `shrinkTo` is 1 it may not, so it overflows.
    text.text = "Wiederherstellung";
    EXPECT_FALSE(text.Overflows());
    EXPECT_LT(text.Layout().TextSize(), 30);
    text.shrinkTo = 1;
    EXPECT_TRUE(text.Overflows());
}

TEST_F(Drawing, OnlyAnOpaqueImageOverTheWholeScreenSparesWhatLiesBehindIt) {
    game.AddAsset("Test/round.svg", R"(<svg width="64" height="64"><circle cx="32" cy="32" r="32"/></svg>)");
    const auto watched = std::make_shared<WatchedTexture>();
    OnCanvas(R"([{"name": "behind", "rect": {"size": [50, 50]}, "components": {"RawImage": {}}}])")
        .Child(0)
        .Require<RawImage>()
        .texture = watched;

    // Each case pairs a cover with whether it hides everything behind it. The ones that do not are
    // four pixels too narrow, turned, clear in places or as a whole, kept square, partly filled,
    // or cut by a mask.
    const std::pair<const char*, bool> kCases[] = {
        {R"("rect": {"anchor": "fill"}, "components": {"Image": {}})", true},
        {R"("rect": {"size": [1400, 800]}, "components": {"Image": {"sprite": "Test/white"}})", true},
        {R"("rect": {"size": [1330, 800]}, "components": {"Image": {}})", false},
        {R"("rect": {"size": [1400, 800]}, "rotation": 30, "components": {"Image": {}})", false},
        {R"("rect": {"anchor": "fill"}, "components": {"Image": {"sprite": "Test/round"}})", false},
        {R"("rect": {"anchor": "fill"}, "components": {"Image": {"sprite": "Test/white", "keepAspect": true}})", false},
        {R"("rect": {"anchor": "fill"}, "components": {"Image": {"color": "#fffffff0"}})", false},
        {R"("rect": {"anchor": "fill"}, "components": {"Image": {"fillAmount": 0.5}})", false},
        {R"("rect": {"anchor": "fill"}, "components": {"Image": {}, "UiGroup": {"opacity": 0.9}})", false},
        {R"("rect": {"size": [20, 20]}, "components": {"Mask": {}},
            "children": [{"name": "inner", "rect": {"size": [1400, 800]}, "components": {"Image": {}}}])",
         false},
    };
    for (const auto& [cover, hides] : kCases) {
        SceneObject& canvas = OnCanvas(fmt::format(R"([{{"name": "cover", {}}},
            {{"name": "above", "rect": {{"size": [9, 9]}}, "components": {{"Image": {{"color": "#ff0000"}}}}}}])",
                                                   cover));
        // Cleared before each frame, so the count belongs to this cover alone.
        watched->uses = 0;
        Look();
        EXPECT_EQ(watched->uses == 0, hides) << cover;
        // What lies above the cover must still be drawn, also when the things behind are left out.
        EXPECT_THAT(At(0, 0), Shows(kRed)) << cover;
        if (hides) {
            // A point near the corner, where a cover that fell short of the edges would show the
            // ground.
            EXPECT_THAT(At(-660, 370), Shows(kWhite)) << cover;
        }
        canvas.SetActive(false);
    }
}

TEST_F(Drawing, APictureWithinAPixelOfItsSizeIsShownPixelForPixelOnWholePixels) {
    // Stripes one pixel wide turn purple at the slightest filtering or shift by part of a pixel,
    // and purple matches neither colour.
    Bitmap stripes({40, 20});
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) stripes.Set(x, y, x % 2 ? kBlue : kRed);
    }
    const auto texture = std::make_shared<BitmapTexture>(stripes);
    // A little larger than the picture, and a little smaller, each on fractions of a pixel.
    const char* const kCases[] = {
        R"("rect": {"at": [0.4, 0.3], "size": [40.6, 20.5]}, "components": {"RawImage": {}})",
        R"("rect": {"at": [-0.3, 0.6], "size": [39.3, 19.6]}, "components": {"RawImage": {}})",
    };
    for (const char* image : kCases) {
        SceneObject& canvas = OnCanvas(fmt::format(R"([{{"name": "stripes", {}}}])", image));
        canvas.Child(0).Require<RawImage>().texture = texture;
        Look();
        // Goes right from a point that is surely background until the colour changes, which finds
        // the first column of the picture. It should be within a pixel of -20.
        int left = -30;
        while (left < 0 && At(left, 0) == At(-30, 0)) ++left;
        EXPECT_LE(std::abs(left + 20), 1) << image;
        // Either colour may come first; after that the two have to alternate without a break for
        // 40 columns, with background right behind them.
        const bool blueFirst = At(left, 0).b > 0.5f;
        for (int x = left; x < left + 40; ++x) {
            const bool blue = ((x - left) % 2 == 1) != blueFirst;
            ASSERT_THAT(At(x, 0), Shows(blue ? kBlue : kRed)) << image << " at " << x - left;
        }
        EXPECT_EQ(At(left + 40, 0), At(-30, 0)) << image;
        canvas.SetActive(false);
    }
}

TEST_F(Drawing, TheOpaqueMiddleOfAPictureLooksAsIfItWereBlended) {
    // Half-clear red, with an opaque blue middle.
    game.AddAsset("Test/window.svg", R"(<svg width="100" height="100">
        <rect width="100" height="100" fill="#f00" fill-opacity="0.5"/><rect x="20" y="20" width="60" height="60" fill="#00f"/></svg>)");
    // Red at half strength over the green grass leaves half of each. In the tinted case everything
    // is halved again: the middle becomes half blue on half green, the edge a quarter red on three
    // quarters green.
    const Color kRedOnGreen{0.5f, 0.5f, 0};
    const std::tuple<const char*, Color, Color> kCases[] = {
        {R"("rect": {"size": [100, 100]}, "components": {"Image": {"sprite": "Test/window"}})", kBlue, kRedOnGreen},
        {R"("rect": {"size": [163, 131]}, "components": {"Image": {"sprite": "Test/window"}})", kBlue, kRedOnGreen},
        {R"("rect": {"size": [100, 100]}, "rotation": 10, "components": {"Image": {"sprite": "Test/window"}})", kBlue,
         kRedOnGreen},
        {R"("rect": {"size": [100, 100]}, "components": {"Image": {"sprite": "Test/window", "color": "#ffffff80"}})",
         Color{0, 0.5f, 0.5f}, Color{0.25f, 0.75f, 0}},
    };
    for (const auto& [image, middle, edge] : kCases) {
        SceneObject& canvas = OnCanvas(fmt::format(R"([
            {{"name": "grass", "rect": {{"anchor": "fill"}}, "components": {{"Image": {{"color": "#00ff00"}}}}}},
            {{"name": "window", {}}}])",
                                                   image));
        Look();
        EXPECT_THAT(At(0, 0), Shows(middle)) << image;
        EXPECT_THAT(At(25, 25), Shows(middle)) << image;
        // The opaque part reaches 0.3 of the size from the middle and the picture 0.5, so 0.45 is
        // in the half-clear edge however the picture is stretched: at 58 for a height of 131.
        const Vec2 size = canvas.Child(1).Require<UiRect>().Area().Size();
        EXPECT_THAT(At(0, int(0.45f * size.y)), Shows(edge)) << image;
        EXPECT_THAT(At(int(-0.45f * size.x), 0), Shows(edge)) << image;
        EXPECT_THAT(At(0, 90), Shows(kGreen)) << image;
        canvas.SetActive(false);
    }
}

TEST_F(Drawing, TheWindowKeepsItsPictureAndRedrawsOnlyWhatChanged) {
    ExpectKeptPicturesAsWhole(SDL_PIXELFORMAT_RGBA32);
}

TEST_F(Drawing, ALargeDrawingHasNoSeams) {
    // A triangle with its slope along the diagonal: pixels to the left of it are inside, those to
    // the right outside.
    const SvgTexture slope(R"(<path d="M0 0L1000 1000H0Z" fill="#fff"/>)", {{0, 0}, {1000, 1000}});
    const Bitmap pixels = slope.Rasterise(1);
    // Two pixels to either side keep clear of the smoothed slope, and the range keeps both inside
    // the raster. An alpha below 1 on the inside would be a seam.
    for (int y = 2; y < 998; ++y) {
        ASSERT_EQ(pixels.At(y - 2, y).a, 1) << y;
        ASSERT_EQ(pixels.At(y + 2, y).a, 0) << y;
    }
}

TEST_F(Drawing, ANewSceneFreesTheOldOnesRastersBeforeMakingItsOwn) {
    // Three translucent drawings of the screen's size: more than the budget, which holds what is on the screen.
    for (const std::string scene : {"First", "Second"}) {
        std::string images;
        for (int i = 0; i < 3; ++i) {
            const std::string name = fmt::format("Test/{}{}", scene, i);
            game.AddAsset(name + ".svg", R"(<svg width="1334" height="750"><rect width="1334" height="750"
                fill="#fff" fill-opacity="0.3"/></svg>)");
            images += fmt::format(
                R"({}{{"name": "{}", "rect": {{"anchor": "fill"}}, "components": {{"Image": {{"sprite": "{}"}}}}}})",
                i ? "," : "", i, name);
        }
        game.AddAsset(
            fmt::format("Scenes/{}.json", scene),
            fmt::format(
                R"({{"children": [{{"name": "canvas", "layer": "UI", "components": {{"Canvas": {{}}}}, "children": [{}]}}]}})",
                images));
    }
    // Four bytes a pixel, which makes 4002000 for a window of 1334 by 750.
    const std::size_t screenBytes = std::size_t(Screen::PixelSize().x) * Screen::PixelSize().y * 4;

    SceneLoader::Load("First");
    Look();
    EXPECT_GE(RasterCache::Bytes(), 3 * screenBytes);
    SceneLoader::Load("Second");
    Look();
    // Three rasters and a tenth of one to spare. If the first scene's were still held there would
    // be about six.
    EXPECT_LE(RasterCache::Bytes(), 3 * screenBytes + screenBytes / 10);
    // Three layers at 0.3 let 0.7 * 0.7 * 0.7 = 0.343 of the background through and add 0.657 of
    // white, which is why a little of its blue remains.
    EXPECT_THAT(At(0, 0), Shows(Color{0.69f, 0.69f, 0.72f}));
}

TEST_F(Drawing, ALargeDrawingGoesToVideoMemoryWithoutAWholeCopyOnTheWay) {
    const Size size{4000, 2000};
    const SvgTexture large(
        fmt::format(R"(<rect width="{}" height="{}" fill="#0f0" fill-opacity="0.5"/>)", size.x, size.y),
        {{0, 0}, size});
    Look();  // The renderer starts.
    // Made after the drawing and the renderer, so that the memory of neither counts as growth.
    const MemoryPeak peak;
    ASSERT_NE(large.Prepare(1), nullptr);
    // The raster itself, and no more than half of the picture in strips on their way to it.
    EXPECT_LT(peak.Growth(), std::int64_t(size.x) * size.y * 4 * 7 / 4);
}

TEST_F(Drawing, AZoomThatOutgrowsManyRastersEndsSharp) {
    // A deque builds its elements in place and never moves them when it grows at the end.
    std::deque<SvgTexture> drawings;
    for (int i = 0; i < 20; ++i) drawings.emplace_back(R"(<circle cx="20" cy="20" r="20"/>)", Rect{{0, 0}, {40, 40}});
    // Stands for one picture: asks for all drawings at that density and counts those that got a
    // coarser raster for now. `EndPicture` closes it, so each call is a new picture to the cache.
    const auto blurredAt = [&](float density) {
        RasterCache::Hurry();
        const auto count = std::ranges::count_if(
            drawings, [&](const SvgTexture& drawing) { return drawing.Prepare(density)->density < density; });
        RasterCache::EndPicture();
        return count;
    };
    EXPECT_EQ(blurredAt(1), 0);
    // Each picture remakes at least one.
    for (std::size_t i = 1; i < drawings.size(); ++i) blurredAt(8);
    // The loop drew 19 pictures and this is the twentieth, so with at least one raster remade in
    // each, all 20 drawings are sharp by now.
    EXPECT_EQ(blurredAt(8), 0);
}

TEST(SoftwareDrawing, ALargeTurnedPictureOrLoneTriangleIsShownWhole) {
    // Turned, or as a triangle alone, a picture as large as the screen once made the software rasteriser read far
    // outside its pixels.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Both variables must be set before the driver starts SDL, which is why this test does without
    // the fixture, whose driver would already be running.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Driver game{{.windowSize = {1334, 750}}};
    // Static, so that the painting function below can use it without a capture.
    static std::shared_ptr<BitmapTexture> texture;
    Bitmap halves({864, 864});
    for (int y = 0; y < 864; ++y) {
        for (int x = 0; x < 864; ++x) halves.Set(x, y, x < 432 ? kRed : kBlue);
    }
    SceneObject& canvas = game.Build(R"({"layer": "UI", "components": {"Canvas": {}}, "children": [
        {"name": "wheel", "rect": {"size": [864, 864]}, "rotation": 10, "components": {"RawImage": {}}}]})");
    texture = std::make_shared<BitmapTexture>(halves);
    canvas.Child(0).Require<RawImage>().texture = texture;
    game.Step();
    const Bitmap picture = Engine::Capture();
    const auto at = [&](int x, int y) { return picture.At(picture.size.x / 2 + x, picture.size.y / 2 - y); };
    // At 300 from the middle the turned border between the colours has moved by 300 * tan(10°),
    // about 53, so 200 to either side is clearly in one colour.
    for (const int y : {-300, -100, 0, 100, 300}) {
        EXPECT_THAT(at(-200, y), Shows(kRed)) << y;
        EXPECT_THAT(at(200, y), Shows(kBlue)) << y;
    }

    const Bitmap lone = Painter::PaintOffscreen(picture.size, [](Painter& painter) {
        painter.Clear({0, 0, 0, 1});
        ASSERT_TRUE(painter.Bind(texture.get()));
        // In pixels from the top left: (208, -72), (1072, -72), (1072, 792).
        const Painter::Corner corners[] = {
            {{208, 822}, {0, 1}, kWhite}, {{1072, 822}, {1, 1}, kWhite}, {{1072, -42}, {1, 0}, kWhite}};
        painter.Polygon({}, corners);
    });
    // The long side runs along y = x - 280, and these first two points lie to the right of it.
    // Across the texture they are at (600 - 208) / 864 = 0.45, in the red half, and at 0.8, in the
    // blue one. The third point is to the left of that side and stays black.
    EXPECT_THAT(lone.At(600, 100), Shows(kRed));
    EXPECT_THAT(lone.At(900, 300), Shows(kBlue));
    EXPECT_THAT(lone.At(300, 600), Shows(Color{0, 0, 0}));
    // Lets go of the texture while the driver still runs; as a static it would otherwise last
    // until the process ends.
    texture.reset();
}

TEST(SoftwareDrawing, TheKeptPictureBlendsAsItsTargetWouldOnOneOfFewerBits) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Driver game{{.windowSize = {1334, 750}}};
    // With 5 or 6 bits a channel, each blended layer is rounded to steps of 4 to 8 levels.
    // Blending at a finer depth and converting at the end would differ by more than the one level
    // that the comparison allows.
    ExpectKeptPicturesAsWhole(SDL_PIXELFORMAT_RGB565);
}
