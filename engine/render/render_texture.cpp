#include "engine/render/render_texture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth, std::string name)
    : Texture(std::move(name), std::max(width, 0), std::max(height, 0)), depth_(depth) {}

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

}  // namespace engine
