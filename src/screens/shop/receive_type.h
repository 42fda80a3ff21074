#pragma once

/// What the reward popup announces. It is opened with `Gold` and an amount, or with one of the others, the id of its
/// row and its picture as a `std::shared_ptr<Texture>`.
enum class ReceiveType { Gold, Charactor, Smear };
