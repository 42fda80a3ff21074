#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/assets/asset_value.h"

/// A value over time, written as [[time, values..., ease], ...]. A key's ease shapes the way to it; a text jumps.
template <class T, Ease kDefaultEase = Ease::inOutSine>
struct Track {
    struct Key {
        float time;
        T value;
        Ease ease = kDefaultEase;
    };

    /// Holds the first and the last value outside the keys; `rest` when there are none.
    T At(float time, const T& rest = {}) const {
        if (keys.empty()) return rest;
        const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
        if (next == keys.begin()) return next->value;
        const Key& previous = next[-1];
        if constexpr (!std::is_same_v<T, std::string>) {
            if (next != keys.end()) {
                const float share = Eased(next->ease, (time - previous.time) / (next->time - previous.time));
                return previous.value + (next->value - previous.value) * share;
            }
        }
        return previous.value;
    }

    /// Repeats the span of the keys for ever, in both directions.
    T Looped(float time) const {
        const float span = keys.empty() ? 0 : keys.back().time - keys.front().time;
        return At(span > 0 ? time - std::floor((time - keys.front().time) / span) * span : time);
    }

    std::vector<Key> keys;
};

/// A number that goes straight from key to key unless a key says otherwise.
using Curve = Track<float, Ease::linear>;

template <class T, Ease kDefaultEase>
void ReadValue(const AssetValue& from, Track<T, kDefaultEase>& to) {
    constexpr std::size_t kLength = std::is_same_v<T, Vec2> ? 3 : 2;
    to.keys.clear();
    for (const AssetValue& written : from.Items()) {
        const std::vector<AssetValue> items = written.Items();
        if (items.size() != kLength && items.size() != kLength + 1) written.Fail("has the wrong number of values");
        const float time = items[0].As<float>();
        if (!to.keys.empty() && time < to.keys.back().time) written.Fail("comes before the key above it");
        const Ease ease = items.size() > kLength ? items.back().As<Ease>() : kDefaultEase;
        if constexpr (std::is_same_v<T, Vec2>) {
            to.keys.push_back({time, {items[1].As<float>(), items[2].As<float>()}, ease});
        } else {
            to.keys.push_back({time, items[1].As<T>(), ease});
        }
    }
}
