/*
 * Checks how assets are found, read and built into objects, and how files are read and written
 * when something is wrong with them. The tests put small assets into a running game, load them by
 * path, and look at the objects or at the log. A broken asset must cost one clear error, a missing
 * one none at all, and neither may stop the game. The file tests work on temporary folders without
 * a game.
 */
#include <future>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/anim/armature_data.h"
#include "engine/assets/prefab.h"
#include "engine/core/files.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/driver.h"
#include "support/nested.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(Prefab, PlacesAnotherAndOverridesItsFields) {
    Driver game;
    // The dialog below places this button twice. The first placement drops the image with null,
    // adds a child, and renames the label and sets its size through overrides. The second is left
    // as it is.
    game.AddAsset("Test/button.json", R"({"tag": "button", "components": {"Image": {}, "Button": {}}, "children": [
        {"name": "label", "components": {"Text": {"text": "OK", "size": 20}}}]})");
    game.AddAsset("Test/dialog.json", R"({"layer": "UI", "children": [
        {"name": "yes", "prefab": "Test/button", "components": {"Image": null}, "children": [{"name": "badge"}],
         "overrides": {"label": {"name": "txt_yes", "components": {"Text": {"size": 30}}}}},
        {"prefab": "Test/button"}]})");

    SceneObject& dialog = *Instantiate("Test/dialog");
    EXPECT_EQ(dialog.name, "dialog(Clone)");
    EXPECT_EQ(dialog.FindPath("yes")->tag, "button");
    EXPECT_EQ(dialog.FindPath("yes")->Get<Image>(), nullptr);
    // The badge names no layer, so it takes the one of the dialog's root.
    EXPECT_EQ(dialog.FindPath("yes/badge")->layer, Layer::UI);
    // An override replaces only the fields that it names: the size changes and the text stays.
    EXPECT_EQ(dialog.FindPath("yes/txt_yes")->Require<Text>().text, "OK");
    EXPECT_EQ(dialog.FindPath("yes/txt_yes")->Require<Text>().size, 30);
    // Placed without a name, the button is called after its prefab. Its size of 20 shows that the
    // override of the first placement did not change the shared prefab.
    EXPECT_EQ(dialog.FindPath("button/label")->Require<Text>().size, 20);
}

TEST(Prefab, BracketsInATextAreNoNesting) {
    Driver game;
    // More than the 64 levels of nesting that a prefab may have, so a depth check that counted
    // brackets inside texts would refuse this one.
    const std::string brackets(100, '[');
    // The escaped quote does not end the text.
    game.AddAsset("Test/label.json", R"({"components": {"Text": {"text": "\")" + brackets + R"("}}})");
    const SceneObject* label = Instantiate("Test/label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Require<Text>().text, '"' + brackets);
}

TEST(Resources, ABrokenAssetIsOneErrorThatNamesTheFileAndTheField) {
    struct Case {
        std::function<bool(const std::string&)> load;
        const char* extension;
        const char* content;
        const char* field;
    };
    const auto prefab = [](const std::string& path) { return Instantiate(path) != nullptr; };
    const auto picture = [](const std::string& path) { return Resources::Load<Sprite>(path) != nullptr; };
    const auto armature = [](const std::string& path) { return Resources::Load<ArmatureData>(path) != nullptr; };
    // Must outlive the table, which keeps only a pointer to its characters.
    const std::string deepChildren = Nested(20000, R"({"name": "a", "children": [)", "]}");
    // A row's index becomes its path, counted from 0. The prefab that places itself is row 7 and
    // names Test/broken7, so a row added before it or removed there means a change to that number.
    const Case cases[] = {
        {prefab, ".json", R"({"tag": )", "line 1"},
        {prefab, ".json", R"({"postion": [1, 2]})", "postion"},
        {prefab, ".json", R"({"children": [{"name": "a", "components": {"Txet": {}}}]})",
         "children[a].components.Txet"},
        {prefab, ".json", R"({"components": {"Text": {"size": "big"}}})", "Text.size"},
        {prefab, ".json", R"({"components": {"Image": {"sprite": "Texture/none"}}})", "Image.sprite"},
        {prefab, ".json", R"({"components": {"Slider": {"fill": "gone"}}})", "Slider.fill"},
        {prefab, ".json", R"({"overrides": {"gone": {}}})", "overrides.gone"},
        {prefab, ".json", R"({"prefab": "Test/broken7"})", "prefab: cannot load"},  // Places itself.
        {prefab, ".json", deepChildren.c_str(), "nests deeper than 64"},
        {picture, ".svg", R"(<svg height="4"/>)", "width"},
        {picture, ".svg", R"(<svg width="4" height="4" data-border="1 2"/>)", "data-border"},
        {picture, ".png", "\x89PNG and then nothing", "is not a picture"},
        {armature, ".json", R"({"sheet": "Test/dot", "bones": [{"name": "a", "parent": "b", "at": [0, 0]}]})",
         "bones[a].parent"},
        {armature, ".json", R"({"sheet": "Test/dot", "bones": [], "slots": [{"name": "ear"}]})", "slots[ear]"},
    };

    Driver game;
    // An intact sheet for the armatures, so that only their bones and slots can be at fault.
    game.AddAsset("Test/dot.svg", R"(<svg width="4" height="4"/>)");
    for (int number = 0; const Case& broken : cases) {
        SCOPED_TRACE(broken.content);
        const std::string path = fmt::format("Test/broken{}", number++);
        game.AddAsset(path + broken.extension, broken.content);
        // Leaves only the lines of this case in the log. The asset is loaded twice, and the single
        // line expected shows that the failure is remembered and not reported again.
        game.ClearLog();
        EXPECT_FALSE(broken.load(path));
        EXPECT_FALSE(broken.load(path));
        EXPECT_THAT(game.LogLines(), ElementsAre(AllOf(HasSubstr(path + broken.extension), HasSubstr(broken.field))));
    }
    // A prefab that fails halfway must leave no objects in the scene.
    EXPECT_EQ(Scene::ObjectCount(), 0);
}

TEST(Resources, AMissingOneIsNoneAndNoPathLeavesTheAssets) {
    Driver game;
    game.AddAsset("Test/here.json", "{}");
    // Really exists outside the assets, so the refusals below cannot be put down to a missing
    // file.
    game.AddAsset("../secret.json", "{}");
    // Without its extension, as Load() takes paths, so that only its being absolute can make it
    // fail.
    const std::string absolute = Resources::Locate("Test/here.json")->replace_extension();

    // Steps up and down again but ends inside the assets, which is allowed.
    EXPECT_TRUE(Resources::Load<Prefab>("Test/../Test/here"));
    for (const std::string& path : {std::string("Test/absent"), std::string("../secret"),
                                    std::string("Test/../../secret"), absolute, std::string()}) {
        EXPECT_FALSE(Resources::Load<Prefab>(path)) << path;
    }
    EXPECT_THAT(game.LogLines(), IsEmpty());
}

TEST(Files, AFailedWriteSaysSoAndLeavesNothingBehind) {
    const TempFolder folder;
    Files::Write(folder.Path() / "deep/file", "old");
    Files::Write(folder.Path() / "deep/file", "new");
    EXPECT_EQ(Files::Read(folder.Path() / "deep/file"), "new");

    // The target is a folder, so the write has to fail.
    EXPECT_THROW(Files::Write(folder.Path() / "deep", "a folder is in the way"), std::system_error);
    // Just the folder and its file: the failed write left no temporary file behind.
    EXPECT_EQ(std::ranges::distance(std::filesystem::recursive_directory_iterator(folder.Path())), 2);
    EXPECT_EQ(Files::Read(folder.Path() / "deep"), std::nullopt);
}

// Everything that the game reads from its folders comes through here, cached pictures and sounds among them.
TEST(Files, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    const TempFolder folder;
    const std::filesystem::path pipe = folder.Path() / "pipe";
    // Opening a pipe for reading normally waits until someone opens it for writing, and here
    // nobody does.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The null device would open at once and read as empty, so only a check of the kind of file
    // gives std::nullopt.
    for (const std::filesystem::path& file : {pipe, std::filesystem::path("/dev/null")}) {
        auto read = std::async(std::launch::async, [&] { return Files::Read(file); });
        // Far longer than a refusal takes; a reader that waits for a writer is let go, so that the test can end.
        if (read.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << file << " is still being opened";
            // Opening the other end frees the waiting reader. Otherwise get() would wait for ever.
            close(open(pipe.c_str(), O_WRONLY));
        }
        EXPECT_EQ(read.get(), std::nullopt) << file;
    }
}
