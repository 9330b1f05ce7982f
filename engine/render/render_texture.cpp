/*
 * Implements textures that hold no real GPU surface: a render texture tracks only its created flag
 * and render count, while a Texture2D keeps its pixels in memory. Pixels are stored row by row
 * from the bottom, and LoadImage replaces them with a decoded PNG.
 */
#include "engine/render/render_texture.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/runtime/log.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth, std::string name)
    : Texture(std::move(name), std::max(width, 0), std::max(height, 0)), depth_(depth) {}

// A texture with a zero side can't be created; negative sizes were clamped to zero by the
// constructor.
bool RenderTexture::Create() {
    created_ = width_ > 0 && height_ > 0;
    return created_;
}

void RenderTexture::Release() {
    created_ = false;
}

void RenderTexture::CountRender() {
    if (!created_) Create();
    ++renders_;
}

// The pixel count uses the base's clamped sizes, which are set before the members.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, std::string name)
    : Texture(std::move(name), std::max(width, 0), std::max(height, 0)),
      format_(format),
      mipmaps_(mipChain),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Row by row: at width 4, (1, 2) is entry 9.
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

// Size and pixels change only after decoding succeeds, so a failed load leaves the texture as it
// was.
bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&](const std::string& why) {
        png_image_free(&image);
        Log::Warning("Texture2D.LoadImage: the image could not be read (" + why + ")");
        return false;
    };
    if (bytes.empty()) return fail("no bytes");
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return fail(image.message);
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    // Checked from the header alone, before any buffer is allocated for the pixels.
    if (image.width == 0 || image.height == 0 || count > kMaxPixels)
        return fail(std::to_string(image.width) + " x " + std::to_string(image.height) +
                    " pixels is beyond the limit");
    // Must come before the size and stride macros, which read the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // Rows from the bottom up, as textures keep them: a negative stride (libpng starts at the
    // buffer's end itself).
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), -stride, nullptr)) {
        return fail(image.message);
    }
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    pixels_.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        pixels_[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]};
    png_image_free(&image);
    return true;
}

}  // namespace engine
