#pragma once

#include <cstring>

#include "engine/math/matrix.h"

namespace game {

// The inverse of a matrix that seldom changes, such as an object's world matrix from frame to
// frame: taken again only when a bit of the matrix changes, so it is always the inverse of the
// matrix last given.
class KeptInverse {
public:
    const engine::Matrix4x4& Of(const engine::Matrix4x4& matrix) {
        if (!kept_ || std::memcmp(&matrix, &matrix_, sizeof matrix) != 0) {
            matrix_ = matrix;
            inverse_ = matrix.inverse();
            kept_ = true;
        }
        return inverse_;
    }

private:
    engine::Matrix4x4 matrix_;
    engine::Matrix4x4 inverse_;
    bool kept_ = false;
};

}  // namespace game
