/*
 * Writes maps as text into the driver's assets, instantiates them and checks either the objects
 * that result or the one line in the log. The fixture supplies the prefabs that the types in a map
 * refer to, and Open wraps the given layers in a map with the theme `attic`. A map with a fault
 * yields null and a single error with the file's name and the place, so the tables of faults pair
 * a piece of map with a part of that message.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/assets/prefab.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "support/driver.h"
#include "support/nested.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct Lamp : Component {
    // A property in a map is matched to a field by the name given here; `volts` is not among them
    // and is refused.
    void Describe(Fields& fields) override { fields("watts", watts)("fuse", fuse); }

    float watts = 0;
    Ref<BoxCollider> fuse;
};
const ComponentType<Lamp> kLampType{"Lamp"};

struct TiledMap : testing::Test {
    TiledMap() {
        // The tag shows that a map's group called `Props` ends up as this object and not as a new
        // one beside it.
        driver.AddAsset("Prefabs/Props/attic/room.json", R"({"children": [{"name": "Props", "tag": "own"}]})");
        driver.AddAsset("Prefabs/Props/shelf.json", R"({"tag": "shelf"})");
        driver.AddAsset("Prefabs/Props/lamp.json",
                        R"({"position": [0, 1], "components": {"Lamp": {"watts": 40, "fuse": ""}}})");
        driver.AddAsset("Prefabs/Props/beam.json", R"({"tag": "common"})");
        // The theme's beam is used before the common one. Its collider grows by the object's size,
        // and its tip sits half that size from the middle. The `#` gives way to the object's name
        // or, without one, to its id.
        driver.AddAsset("Prefabs/Props/attic/beam.json", R"({"name": "oak_#", "children": [{"name": "tip"}],
            "components": {"BoxCollider": {"size": [0, 0.5]},
                "Footprint": {"parts": [{"span": [1, 1]}, {"path": "tip", "anchor": [0.5, 0]}]}}})");
    }

    SceneObject* Open(std::string_view layers,
                      std::string_view size = R"(width="80" height="45" tilewidth="16" tileheight="16")") {
        // A new name for each call keeps the maps of one test apart.
        const std::string name = fmt::format("map{}", ++maps);
        driver.AddAsset(name + ".tmx", fmt::format(R"(<map {}>
            <properties><property name="theme" value="attic"/></properties>{}</map>)",
                                                   size, layers));
        return Instantiate(name);
    }

    Driver driver;
    int maps = 0;
};

}  // namespace

TEST_F(TiledMap, RectanglesLinesRotationsAndFacingsGivePlaceAndSize) {
    // Pixel (640, 360) is the origin, 32 pixels make a unit and y points up. A beam of 128 by 32
    // is thus 4 by 1 units, its collider 4 by 1.5 around (2, -0.5), and its tip at (4, -0.5). A
    // map turns clockwise, so its 90 reads back as 270. `beam.left` is turned within its area of 1
    // by 4, which stays in place. The polyline runs from (-19, 0) to (-19, 2) and gives a length
    // but no thickness.
    const struct {
        // Includes the bracket that ends the opening tag, so a case can add a polyline as a child.
        const char* object;
        Rect bounds;
        float rotation;
        Vec2 tip;
    } cases[] = {
        {R"(type="beam" x="640" y="360" width="128" height="32">)", {{0, -1.25f}, {4, 0.25f}}, 0, {4, -0.5f}},
        {R"(class="beam" x="640" y="360" width="128" height="32" rotation="90">)",
         {{-1.25f, -4}, {0.25f, 0}},
         270,
         {-0.5f, -4}},
        {R"(type="beam.left" x="640" y="360" width="32" height="128">)", {{-0.25f, -4}, {1.25f, 0}}, 90, {0.5f, 0}},
        {R"(type="beam" x="0" y="360"><polyline points="32,0 32,-64"/>)", {{-19.25f, 0}, {-18.75f, 2}}, 90, {-19, 2}},
    };
    for (const auto& [object, bounds, rotation, tip] : cases) {
        SCOPED_TRACE(object);
        SceneObject* map =
            Open(fmt::format(R"(<objectgroup name="a"><object id="7" {}</object></objectgroup>)", object));
        ASSERT_TRUE(map);
        SceneObject* beam = map->FindPath("a/oak_7");
        ASSERT_TRUE(beam);
        EXPECT_LT(glm::distance(beam->Require<Collider>().WorldBounds().min, bounds.min), 1e-4f);
        EXPECT_LT(glm::distance(beam->Require<Collider>().WorldBounds().max, bounds.max), 1e-4f);
        EXPECT_EQ(beam->EulerAngles().z, rotation);
        EXPECT_LT(glm::distance(Vec2(beam->Child(0).Position()), tip), 1e-4f);
    }
}

TEST_F(TiledMap, LayersNestAndPropertiesSetFieldsAndLinks) {
    // The fuse names object 3, which stands in a later layer, so a link must not depend on the
    // order of objects.
    SceneObject* map = Open(R"(<group name="Props"><objectgroup name="top" class="shelf">
        <object id="1" type="lamp.down" x="640" y="360"><properties><property name="watts" value="7.5"/>
        <property name="fuse" type="object" value="3"/></properties></object><object id="2" type="lamp"/></objectgroup></group>
        <objectgroup name="walls"><object id="3" name="main" type="beam"/></objectgroup>)");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->FindPath("Props")->tag, "own");
    EXPECT_EQ(map->FindPath("Props/top")->tag, "shelf");
    const SceneObject& lamp = *map->FindPath("Props/top/lamp_1");
    // The prefab sits 1 above its origin; facing down turns that into 1 below.
    EXPECT_NEAR(lamp.Position().y, -1, 1e-5);
    EXPECT_EQ(lamp.Require<Lamp>().watts, 7.5f);
    EXPECT_EQ(lamp.Require<Lamp>().fuse->Owner().name, "oak_main");
    EXPECT_FALSE(map->FindPath("Props/top/lamp_2")->Require<Lamp>().fuse);
}

TEST_F(TiledMap, AFaultIsOneErrorThatNamesTheFileAndTheField) {
    const auto lampWith = [](std::string_view property) {
        return fmt::format(R"(<object id="4" type="lamp"><properties><property {}/></properties></object>)", property);
    };
    // The last two cases nest groups 5000 deep and brackets 100000 deep: these must end as an
    // ordinary error and not exhaust the stack.
    const std::pair<std::string, const char*> cases[] = {
        {R"(<object id="4" type="sofa"/>)", "object 4: type"},
        {R"(<object id="4" type="lamp.sideways"/>)", "object 4: type"},
        {R"(<object id="4" type="lamp" x="1O"/>)", "object 4: x"},
        {R"(<object id="4" type="lamp"/><object id="4" type="beam"/>)", "object 4: id"},
        {R"(<object id="4" type="beam"><polyline points="0,0 1,1 2,2"/></object>)", "object 4: polyline"},
        {lampWith(R"(name="volts" value="1")"), "object 4: volts"},
        {lampWith(R"(name="watts" value="true")"), "[lamp_4].components.Lamp.watts"},
        {lampWith(R"(name="fuse" type="object" value="9")"), "object 4: fuse"},
        {"<object", "line 2"},
        {Nested(5000, R"(<group name="g">)", "</group>"), "layers nest deeper than 32"},
        {lampWith(fmt::format(R"(name="watts" value="{}")", Nested(100000, "[", "]"))), "object 4: watts"},
    };
    for (const auto& [objects, complaint] : cases) {
        // Emptied for each case, since the check below demands exactly one line.
        driver.ClearLog();
        EXPECT_FALSE(Open(fmt::format(R"(<objectgroup name="a">{}</objectgroup>)", objects)));
        EXPECT_THAT(driver.LogLines(), ElementsAre(AllOf(HasSubstr(".tmx"), HasSubstr(complaint))));
    }
}

// A room is 1280 x 720. Beyond it an object would never be seen or reached, and far beyond it the numbers of the
// physics and of the pictures fail: a map of 2147483647 tiles put everything at -1.7e10.
TEST_F(TiledMap, NumbersBeyondTheRoomAreOneErrorThatNamesTheFileAndTheField) {
    // The placeholder stands inside the opening tag. The polyline case closes that tag itself and
    // leaves the bracket of its own last tag to this text.
    constexpr std::string_view kWall =
        R"(<objectgroup name="walls"><object id="4" type="beam" {}></object></objectgroup>)";
    const struct {
        // Null stands for Open's default, a full room of 80 by 45 tiles of 16. One row more, 46 *
        // 16 = 736, is already beyond 720.
        const char* size;
        const char* wall;
        const char* complaint;
    } cases[] = {
        {R"(width="2147483647" height="2147483647" tilewidth="16" tileheight="16")", "", "map: width"},
        {R"(width="80" height="46" tilewidth="16" tileheight="16")", "", "map: height"},
        {R"(width="80" height="45" tilewidth="0" tileheight="16")", "", "map: tilewidth"},
        {R"(width="80" height="45" tilewidth="16" tileheight="-16")", "", "map: tileheight"},
        {R"(width="1e300" height="45" tilewidth="16" tileheight="16")", "", "map: width"},
        {R"(width="80.5" height="45" tilewidth="16" tileheight="16")", "", "map: width"},
        {nullptr, R"(x="32" y="32" width="0" height="64")", "object 4: width"},
        {nullptr, R"(x="32" y="32" width="-64" height="64")", "object 4: width"},
        {nullptr, R"(x="32" y="32" width="64" height="1e300")", "object 4: height"},
        {nullptr, R"(x="-5" y="32")", "object 4: x"},
        {nullptr, R"(x="32" y="1e300")", "object 4: y"},
        {nullptr, R"(x="32" y="32" rotation="1e300")", "object 4: rotation"},
        {nullptr, R"(x="32" y="32"><polyline points="0,0 2147483647,0"/)", "object 4: polyline"},
    };
    for (const auto& [size, wall, complaint] : cases) {
        SCOPED_TRACE(complaint);
        driver.ClearLog();
        const std::string layers = fmt::format(kWall, wall);
        EXPECT_FALSE(size ? Open(layers, size) : Open(layers));
        EXPECT_THAT(driver.LogLines(), ElementsAre(AllOf(HasSubstr(".tmx"), HasSubstr(complaint))));
    }

    // A smaller map lies in the middle of the room, and an object may lie on its edge.
    driver.ClearLog();
    // Here 40 tiles of 32 and 30 tiles of 24 come to exactly 1280 by 720. The wall ends at 640 +
    // 640 = 1280, on the right edge, and starts at the upper one.
    EXPECT_TRUE(Open(fmt::format(kWall, R"(x="640" y="0" width="640" height="32")"),
                     R"(width="40" height="30" tilewidth="32" tileheight="24")"));
    EXPECT_THAT(driver.LogLines(), testing::IsEmpty());
}
