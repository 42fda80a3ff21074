#pragma once

#include <array>

#include "engine/scene/component.h"

class SkinnedMeshRenderer;

/// Blinks a face every three or four seconds.
class EyeBlink : public Component {
public:
    /// The eyelids' blend shape, and its weights from shut to open.
    static constexpr int kEyelids = 8;
    static constexpr std::array<float, 5> Weights{100, 75, 50, 25, 0};

    void Describe(Fields& fields) override;
    void OnFrame() override;

    bool Enable() const { return m_enable; }
    /// Switching it off opens the eyes; switching it on blinks.
    void SetEnable(bool enable);
    void ToBlink();
    /// Shows `Weights[index]`.
    void SetShape(int index);

    Ref<SkinnedMeshRenderer> Face;

private:
    bool m_enable = true;
    bool m_blinking = false;
    float m_timer = 0;
    int m_index = 0;
};
