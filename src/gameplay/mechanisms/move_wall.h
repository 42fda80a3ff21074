#pragma once

#include "gameplay/origan_base.h"

/// Shuttles between walls. It carries a character who stands on it, and crushes one who touches a wall ahead.
class MoveWall : public OriganBase {
public:
    void Describe(Fields& fields) override;

    Dis direction = Dis::horizontal;
    float Speed = 10;
    /// To the right, or up.
    bool isForward = true;

private:
    void OnFrame() override;
    void OnContactBegin(const Contact& contact) override;
    void OnContactStay(const Contact& contact) override;

    Vec2 Heading() const;
    bool IsOnTop(const PlayerEntity& character) const;
    void TakeAboard(const PlayerEntity& character);

    float offX = 0;  // From its passenger to itself.
};
