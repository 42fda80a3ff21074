#pragma once

class AssetValue;

enum class Ease { linear, step, inOutSine, inQuad, outQuad, inBack, outBack, outElastic, outBounce };

void ReadValue(const AssetValue& from, Ease& to);

/// Shapes a progress from 0 to 1. Both ends are exact; between them some eases overshoot.
float Eased(Ease ease, float t);
