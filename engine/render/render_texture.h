#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"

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

enum class TextureFormat { ARGB32, RGBA32, RGB24 };

// An image held in memory, its pixels row by row from the bottom left.
class Texture2D final : public Texture {
public:
    // Largest image LoadImage takes, in pixels: a small file can claim a huge image.
    static constexpr std::size_t kMaxPixels = 4096u * 4096u;

    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true, std::string name = {});

    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Out of the image: clear.
    Color32 GetPixel(int x, int y) const;

    // Decodes a PNG file's bytes into the texture, which takes the image's size. When the bytes
    // are no PNG the decoder can read (or the image is larger than kMaxPixels) it answers false
    // with the reason logged, and the texture is unchanged.
    bool LoadImage(std::span<const std::uint8_t> bytes);

private:
    TextureFormat format_;
    bool mipmaps_;
    std::vector<Color32> pixels_;
};

}  // namespace engine
