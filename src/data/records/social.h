/*
 * Gives `ReadJson` the shape of a social profile, whose image address lies two records down, at
 * `picture.data.url`.
 */
#pragma once

#include <string>

struct PictureData {
    int height = 0;
    // Has to be a JSON true or false; 1 or "true" fails the whole profile.
    bool is_silhouette = false;
    std::string url;
    int width = 0;

    void Keys(auto& key) { key("height", height)("is_silhouette", is_silhouette)("url", url)("width", width); }
};

struct Picture {
    PictureData data;

    void Keys(auto& key) { key("data", data); }
};

/// The profile of a social account.
struct FBUserInfo {
    std::string id;
    std::string name;
    Picture picture;

    void Keys(auto& key) { key("id", id)("name", name)("picture", picture); }
};
