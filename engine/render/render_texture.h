#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/object.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// An image the renderers may sample. Headless it is its size and sampling settings.
class Texture : public Object {
public:
    explicit Texture(std::string name = {}, int width = 0, int height = 0)
        : Object(std::move(name)), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

protected:
    int width_;
    int height_;
};

// What a camera renders into instead of the screen. Headless: its size, depth buffer and
// whether it exists on the device; every render into it counts.
class RenderTexture final : public Texture {
public:
    // `depth`: bits of the depth buffer (0, 16 or 24).
    RenderTexture(int width, int height, int depth, std::string name = {});

    int depth() const { return depth_; }
    bool isPowerOfTwo = false;

    // Makes it on the device (headless: marks it made); true when it exists afterwards.
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // Renders made into it.
    std::uint64_t renderCount() const { return renders_; }
    // A camera rendered into it: made on first use, as a device does.
    void CountRender();

private:
    int depth_;
    bool created_ = false;
    std::uint64_t renders_ = 0;
};

}  // namespace engine
