/*
 * Checks how a texture takes in PNG bytes and how a render texture comes into being. The PNG input
 * is built in memory by Png(), so the failure tests can cut it, flip a byte or rewrite its header.
 * A refused load must leave the 2 x 2 texture it was called on unchanged.
 */
#include "engine/render/render_texture.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace engine {
namespace {

using RenderTextureTest = testing::EngineTest;

// A PNG file of the given size and RGBA rows, top row first as files keep them.
std::vector<std::uint8_t> Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer the call only stores the needed byte count in size; the second call
    // writes the file and sets size to what was used, hence the resize below. A row stride of 0
    // means tightly packed rows.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::vector<std::uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

TEST_F(RenderTextureTest, APngTakesItsSizeAndPixelsFromTheBottomRowUp) {
    // 3 x 2: top row red, green, blue; bottom row white, black, clear.
    const std::vector<std::uint8_t> rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                                            255, 255, 255, 255, 0, 0,   0, 255, 0, 0, 0,   0};
    // Starts at 2 x 2 so that the 3 x 2 result shows the load resizing it. The file's top row
    // lands at y = 1, so red is read at (0, 1).
    Texture2D texture(2, 2, TextureFormat::ARGB32, false);
    ASSERT_TRUE(texture.LoadImage(Png(3, 2, rgba)));
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.GetPixel(0, 0), Color32(255, 255, 255, 255));
    EXPECT_EQ(texture.GetPixel(2, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(texture.GetPixel(0, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(texture.GetPixel(2, 1), Color32(0, 0, 255, 255));
    EXPECT_EQ(texture.GetPixel(3, 1), Color32(0, 0, 0, 0)) << "outside";
    EXPECT_EQ(texture.format(), TextureFormat::ARGB32);
}

TEST_F(RenderTextureTest, BytesThatAreNoImageLeaveTheTextureAsItWas) {
    const std::vector<std::uint8_t> good = Png(1, 1, {1, 2, 3, 4});
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<std::uint8_t> corrupt = good;
    // The last 12 bytes are the IEND chunk and the 4 before them the previous chunk's CRC, so this
    // flips a byte of that chunk's data and its checksum no longer matches.
    corrupt[good.size() - 20] ^= 0xFF;
    const std::string text = "not an image at all";
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {text.begin(), text.end()}, cut, corrupt};
    for (const auto& bytes : cases) {
        Texture2D texture(2, 2);
        log.Clear();
        EXPECT_FALSE(texture.LoadImage(bytes));
        EXPECT_EQ(texture.width(), 2);
        EXPECT_EQ(texture.pixels().size(), 4u);
        EXPECT_TRUE(log.Contains("Texture2D.LoadImage: the image could not be read"));
    }
}

TEST_F(RenderTextureTest, AnImageBeyondTheLimitIsRefused) {
    // A small file whose header claims 5000 x 5000 pixels.
    std::vector<std::uint8_t> bytes = Png(1, 1, {1, 2, 3, 4});
    // Writes v big-endian, as PNG stores integers: 5000 becomes 00 00 13 88.
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put(16, 5000);  // IHDR width
    put(20, 5000);  // IHDR height
    // The CRC covers the 4 type bytes at 12 and the 13 data bytes after them. Without renewing it
    // the header would fail its checksum, whatever its size.
    put(29, static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17)));
    Texture2D texture(2, 2);
    EXPECT_FALSE(texture.LoadImage(bytes));
    EXPECT_TRUE(log.Contains("5000 x 5000 pixels is beyond the limit"));
    EXPECT_EQ(texture.width(), 2);
}

TEST_F(RenderTextureTest, ARenderTextureIsMadeOnItsFirstRender) {
    RenderTexture texture(256, 128, 16, "__WaterReflection1");
    EXPECT_FALSE(texture.IsCreated());
    texture.CountRender();
    EXPECT_TRUE(texture.IsCreated());
    EXPECT_EQ(texture.renderCount(), 1u);
    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    RenderTexture empty(0, 16, 16);
    EXPECT_FALSE(empty.Create()) << "no pixels, nothing to make";
}

}  // namespace
}  // namespace engine
