/*
 * Turns the XML of a Tiled map into the same kind of JSON tree that a prefab file describes.
 * MapReader starts from the theme's room, makes each layer a child of it and each object a copy of
 * its type's prefab, with place and properties filled in. It goes over the layers twice:
 * NameObjects gathers names and paths and refuses duplicates, then ReadLayers builds the tree and
 * resolves links through those paths. Faults are thrown as AssetError, with the object's id in
 * front when they lie in an object.
 */
#include "engine/assets/tiled_map.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/assets/prefab.h"
#include "engine/core/json_depth.h"

namespace {

constexpr std::string_view kFolder = "Prefabs/Props/";
/// Tiled's own maps nest a few; the reader follows the nesting on the stack.
constexpr int kMostLayerLevels = 32;
/// What may follow a type after a dot: where the prefab's top points, in quarter turns anticlockwise.
constexpr std::string_view kFacings[] = {"up", "left", "down", "right"};
/// A map is one room on one screen, of 40 x 22.5 units at most: what lies beyond is never seen or reached.
constexpr float kMostWidth = 1280;
constexpr float kMostHeight = 720;
constexpr float kMostTurn = 360;

/// Where an object lies in the map, in pixels with y down; the turn is clockwise.
struct Placement {
    // The centre is taken after the object's turn about its corner, so it can lie outside the
    // unturned rectangle.
    Vec2 center, size;
    float turn = 0;
};

/// Tiled has called this attribute both.
std::string TypeOf(pugi::xml_node node) {
    // The fallback for a missing "type" is "class"; when both are missing the result is empty.
    return node.attribute("type").as_string(node.attribute("class").value());
}

/// 0 when it is absent.
double Number(pugi::xml_node node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    // JSON's grammar takes the whole text or nothing, so "12px" is refused and not read as 12.
    // With exceptions off, a bad text gives a discarded value, which is not a number and fails the
    // next check.
    const auto value = AssetJson::parse(attribute.as_string("0"), nullptr, false);
    if (!value.is_number()) throw AssetError(fmt::format("{}: expected a number", name));
    return value.get<double>();
}

float Within(double value, const char* name, double least, double most) {
    // Negated as a whole, so that a NaN, for which every comparison is false, would be refused
    // too.
    if (!(value >= least && value <= most)) {
        throw AssetError(fmt::format("{}: expected a number from {} to {}", name, least, most));
    }
    return float(value);
}

float Number(pugi::xml_node node, const char* name, double least, double most) {
    return Within(Number(node, name), name, least, most);
}

/// A size that is given is more than nothing.
float SideOf(pugi::xml_node node, const char* name, double most) {
    // An absent side is allowed and means 0, as for a point or a line; a side written as 0 is
    // refused below.
    if (!node.attribute(name)) return 0;
    const double value = Number(node, name);
    if (!(value > 0 && value <= most)) {
        throw AssetError(fmt::format("{}: expected a number above 0, up to {}", name, most));
    }
    return float(value);
}

/// In pixels.
Vec2 ExtentOf(pugi::xml_node map) {
    const auto tiles = [&](const char* count, const char* side, double most) {
        const double size = Number(map, side);
        // At least 1, which also keeps the division below from dividing by 0.
        if (!(size >= 1 && size <= most && size == std::floor(size))) {
            throw AssetError(fmt::format("map: {}: expected a whole number from 1 to {}", side, most));
        }
        const double tileCount = Number(map, count);
        // With tiles of 32 pixels a width of 1280 allows 40 of them, so the product returned below
        // cannot exceed `most`.
        const double mostTiles = std::floor(most / size);
        if (!(tileCount >= 1 && tileCount <= mostTiles && tileCount == std::floor(tileCount))) {
            throw AssetError(fmt::format("map: {}: expected a whole number of tiles from 1 to {}", count, mostTiles));
        }
        return float(tileCount * size);
    };
    return {tiles("width", "tilewidth", kMostWidth), tiles("height", "tileheight", kMostHeight)};
}

/// A rectangle, a point, or a line, which is a rectangle without height from its first point to its second. Each
/// number lies within the map.
Placement PlacementOf(pugi::xml_node object, Vec2 extent) {
    Placement own{.size = {SideOf(object, "width", extent.x), SideOf(object, "height", extent.y)}};
    own.center = own.size / 2.0f;
    if (const pugi::xml_node line = object.child("polyline")) {
        std::istringstream points(line.attribute("points").value());
        Vec2 from, to;
        char comma;
        // Reads a text such as "0,0 64,-32". The last extraction succeeds only if something is
        // left over, which refuses a third point.
        if (!(points >> from.x >> comma >> from.y >> to.x >> comma >> to.y) || points >> comma) {
            throw AssetError("polyline: expected two points");
        }
        for (const Vec2& point : {from, to}) {
            // Points are relative to the object's corner, so they may be negative.
            Within(point.x, "polyline", -extent.x, extent.x);
            Within(point.y, "polyline", -extent.y, extent.y);
        }
        // A line from (0, 0) to (64, 64) gets the centre (32, 32), a length of about 90.5 and a
        // turn of 45, which is clockwise because y points down.
        own = {
            (from + to) / 2.0f, {glm::distance(from, to), 0}, glm::degrees(std::atan2(to.y - from.y, to.x - from.x))};
    }
    const float turn = Number(object, "rotation", -kMostTurn, kMostTurn);
    const Vec2 corner{Number(object, "x", 0, extent.x), Number(object, "y", 0, extent.y)};
    // Tiled turns an object about its x, y corner, and the centre goes round with it: for 64 x 32
    // turned by 90, (32, 16) becomes (-16, 32) from the corner. A line adds its own slope to the
    // turn.
    return {corner + Affine::Rotation(turn)(own.center), own.size, own.turn + turn};
}

/// The first field of that name that the prefab spells out, parents before children.
AssetJson* FindField(AssetJson& tree, const std::string& name) {
    if (tree.contains("components")) {
        for (AssetJson& fields : tree["components"]) {
            if (fields.contains(name)) return &fields[name];
        }
    }
    if (tree.contains("children")) {
        for (AssetJson& child : tree["children"]) {
            if (AssetJson* field = FindField(child, name)) return field;
        }
    }
    return nullptr;
}

class MapReader {
public:
    explicit MapReader(pugi::xml_node map)
        : map(map),
          theme(map.child("properties").find_child_by_attribute("name", "theme").attribute("value").value()),
          extent(ExtentOf(map)) {
        // Checked at once, because Load falls back to the common folder and would let a misspelt
        // theme pass.
        if (!Resources::Load<Prefab>(ThemedPath("room"))) throw AssetError("theme: there is none named " + theme);
    }

    AssetJson Read() {
        // Must come before ReadLayers, where ReadObject looks up each object's path and SetField
        // those of link targets.
        NameObjects(map, "", 0);
        AssetJson root = Load("room");
        ReadLayers(map, root);
        return root;
    }

private:
    std::string ThemedPath(std::string_view type) const { return fmt::format("{}{}/{}", kFolder, theme, type); }

    AssetJson Load(std::string_view type) const {
        auto prefab = Resources::Load<Prefab>(ThemedPath(type));
        // A theme need only hold the prefabs that differ from the common ones.
        if (!prefab) prefab = Resources::Load<Prefab>(fmt::format("{}{}", kFolder, type));
        if (!prefab) throw AssetError(fmt::format("type: there is no prefab for \"{}\"", type));
        return prefab->Tree();
    }

    AssetJson LoadFor(pugi::xml_node object) const {
        const std::string type = TypeOf(object);
        // "door.left" loads "door". Without a dot, find gives npos and the whole type is kept.
        return Load(type.substr(0, type.find('.')));
    }

    template <class Action>
    static void ForObjects(pugi::xml_node layer, Action action) {
        for (const pugi::xml_node object : layer.children("object")) {
            try {
                action(object);
            } catch (const AssetError& error) {
                // Puts the id in front, by which the author can find the object in the map.
                throw AssetError(fmt::format("object {}: {}", object.attribute("id").value(), error.what()));
            }
        }
    }

    // Other children of a map or group, such as properties and tile layers, are passed over.
    static bool IsLayer(pugi::xml_node node) {
        return node.name() == std::string_view("group") || node.name() == std::string_view("objectgroup");
    }

    /// Before anything is built, since a link may point forwards. The game tells objects apart by their names, and
    /// by words in them: so a name starts with the prefab's, where a "#" in that stands for the rest.
    void NameObjects(pugi::xml_node parent, const std::string& parentPath, int levels) {
        for (const pugi::xml_node layer : parent.children()) {
            if (!IsLayer(layer)) continue;
            // `levels` counts the layers around this one, so 32 nested layers pass and the 33rd is
            // refused. ReadLayers recurses in the same way without a check, as it runs only after
            // this pass.
            if (levels == kMostLayerLevels) {
                throw AssetError(fmt::format("{}: layers nest deeper than {}", layer.name(), kMostLayerLevels));
            }
            const std::string path = parentPath + layer.attribute("name").value() + '/';
            NameObjects(layer, path, levels + 1);
            ForObjects(layer, [&](pugi::xml_node object) {
                const std::string id = object.attribute("id").value();
                const std::string type = TypeOf(object);
                // A prefab without a name gets its type and "_#": a "door.left" with the id 7 and
                // no name of its own ends up as "door_7".
                std::string name = LoadFor(object).value("name", type.substr(0, type.find('.')) + "_#");
                if (const auto mark = name.find('#'); mark != std::string::npos) {
                    name.replace(mark, 1, object.attribute("name").as_string(id.c_str()));
                }
                // Stores the path from the root, layers included, such as "Doors/door_7".
                if (id.empty() || !paths.emplace(id, path + name).second) throw AssetError("id: must be unique");
                // Unique in the whole map, not just within a layer.
                if (!names.insert(name).second) throw AssetError("there is already an object named " + name);
            });
        }
    }

    void ReadLayers(pugi::xml_node parent, AssetJson& tree) const {
        for (const pugi::xml_node layer : parent.children()) {
            if (!IsLayer(layer)) continue;
            const std::string name = layer.attribute("name").value();
            // A missing "children" becomes null here, which is empty to the search and turns into
            // a list at push_back.
            AssetJson& siblings = tree["children"];
            // A layer named like a child that is already there adds its objects to that child.
            // Otherwise it becomes a new child, empty or made from the layer's own type.
            auto child = std::ranges::find_if(siblings, [&](AssetJson& other) { return other["name"] == name; });
            if (child == siblings.end()) {
                siblings.push_back(TypeOf(layer).empty() ? AssetJson::object() : Load(TypeOf(layer)));
                // Looked up again, since push_back may have moved the elements.
                child = std::prev(siblings.end());
                (*child)["name"] = name;
            }
            ForObjects(layer, [&](pugi::xml_node object) { (*child)["children"].push_back(ReadObject(object)); });
            ReadLayers(layer, *child);
        }
    }

    AssetJson ReadObject(pugi::xml_node object) const {
        AssetJson tree = LoadFor(object);
        const std::string& path = paths.at(object.attribute("id").value());
        tree["name"] = path.substr(path.rfind('/') + 1);
        Place(tree, object);
        for (const pugi::xml_node property : object.child("properties").children("property")) {
            SetField(tree, property, path);
        }
        return tree;
    }

    void Place(AssetJson& tree, pugi::xml_node object) const {
        const std::string type = TypeOf(object);
        const std::size_t dot = type.find('.');
        // Wrapped as JSON so that Choice can check it and complain under "type". The position in
        // kFacings is the number of quarter turns, so "left" gives 1.
        const AssetJson facing = dot == std::string::npos ? kFacings[0] : type.substr(dot + 1);
        const int quarters = AssetValue(facing, "type").Choice(kFacings);

        const Placement placement = PlacementOf(object, extent);
        // Facings count anticlockwise and Tiled's turn clockwise, hence the minus: "door.left"
        // turned by 30 gives 90 - 30 = 60.
        const float rotation = 90 * float(quarters) - placement.turn;
        // The prefab's own position is its offset from the place in the map: it stands a thing on its foot.
        const Vec2 offset = Affine::Rotation(rotation)(Vec2(AssetValue(tree).Get("position", Vec3{})));
        // Moves the origin to the middle of the map and flips y: in a map of 1280 x 720, the top
        // right pixel (1280, 0) is (640, -360) from the centre, and the negative divisor makes its
        // y point up.
        const Vec2 position = (placement.center - extent / 2.0f) / Vec2{kMapPixelsPerUnit, -kMapPixelsPerUnit} + offset;
        tree["position"] = {position.x, position.y};
        tree["rotation"] = rotation;

        Vec2 size = placement.size / kMapPixelsPerUnit;
        // A prefab that faces left or right lies on its side, so its own width runs along the
        // map's height: an area of 3 x 1 needs a footprint of 1 x 3.
        if (quarters % 2 == 1) std::swap(size.x, size.y);
        // A point has no size and leaves the footprint at what the prefab says.
        if (size != Vec2{} && tree.contains("components") && tree["components"].contains("Footprint")) {
            tree["components"]["Footprint"]["size"] = {size.x, size.y};
        }
    }

    void SetField(AssetJson& tree, pugi::xml_node property, const std::string& ownPath) const {
        const std::string name = property.attribute("name").value();
        const std::string text = property.attribute("value").value();
        AssetJson* field = FindField(tree, name);
        // Only fields that the prefab spells out can be set, which catches a misspelt name.
        if (!field) throw AssetError(name + ": is not a known property");

        if (TypeOf(property) == "object") {
            const auto target = paths.find(text);
            if (target == paths.end()) throw AssetError(fmt::format("{}: there is no object {}", name, text));
            std::string link;
            // One step up for each slash and one more: from "Doors/door_7" the depths 1 and 0 give
            // "../../", past the layer to the root, where the target's path begins.
            for (auto depth = std::ranges::count(ownPath, '/'); depth >= 0; --depth) link += "../";
            *field = link + target->second;
        } else if (field->is_string()) {
            *field = text;
        } else {
            // A field that is not a text in the prefab takes its value as JSON, so "[1, 2]"
            // becomes a list. The depth is checked before the parser sees the text.
            if (NestsTooDeeply(text)) {
                throw AssetError(fmt::format("{}: nests deeper than {} levels", name, kMostJsonLevels));
            }
            *field = AssetJson::parse(text, nullptr, false);
            if (field->is_discarded()) throw AssetError(fmt::format("{}: cannot read \"{}\"", name, text));
        }
    }

    const pugi::xml_node map;
    const std::string theme;
    const Vec2 extent;                         // In pixels.
    std::map<std::string, std::string> paths;  // From the root, by object id.
    std::set<std::string> names;
};

}  // namespace

AssetJson ReadTiledMap(std::string_view xml) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size()); !parsed) {
        // The parser reports an offset, so the line is one more than the line breaks before it.
        const auto line = 1 + std::ranges::count(xml.substr(0, parsed.offset), '\n');
        throw AssetError(fmt::format("line {}: {}", line, parsed.description()));
    }
    // Without a map element the node is null and its attributes read as absent, so ExtentOf
    // refuses the tile width of 0.
    return MapReader(document.child("map")).Read();
}
