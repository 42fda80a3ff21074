#pragma once

#include "ads/ad_network.h"
#include "engine/scene/scene_object.h"

class Cover;
class Image;
class Text;

/// The stand-in network's "video": a card over the whole window that counts down three seconds and then closes.
class AdCard : public Component {
public:
    /// The card that is showing, or null.
    static AdCard* Current();
    /// False when the card's layout cannot be loaded.
    static bool Open(VideoAd ad);

    void Describe(Fields& fields) override;

private:
    enum class Download { idle, active, paused };

    void OnWake() override;
    void OnFrame() override;
    void Animate();
    void Complete();
    void Close();
    void TapBar();

    VideoAd ad;
    int frame = 0;  // Its own clock, since the game's stands still.
    Download download = Download::idle;

    Ref<Text> badge, title, hint, countdown;
    Ref<Image> progress;
    Ref<SceneObject> rays, emblem, tick, bar, closeButton;
};
