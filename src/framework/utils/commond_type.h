#pragma once

/// Command codes.
namespace CommondType {

constexpr int CONNECT = 1;
constexpr int JUMP = 2;
constexpr int DOWN = 3;
constexpr int MOVE = 4;

}  // namespace CommondType
