#include "engine/render/property_block.h"

namespace engine {

namespace {
template <class T>
void Put(std::vector<std::pair<int, T>>& list, int id, T value) {
    for (auto& [key, held] : list) {
        if (key == id) {
            held = value;
            return;
        }
    }
    list.emplace_back(id, value);
}

template <class T>
const T* Get(const std::vector<std::pair<int, T>>& list, int id) {
    for (const auto& [key, held] : list) {
        if (key == id) return &held;
    }
    return nullptr;
}
}  // namespace

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    vectors_.clear();
}

void MaterialPropertyBlock::SetFloat(int id, float value) {
    Put(floats_, id, value);
}
void MaterialPropertyBlock::SetVector(int id, Vector4 value) {
    Put(vectors_, id, value);
}
float MaterialPropertyBlock::GetFloat(int id) const {
    const float* f = Get(floats_, id);
    return f ? *f : 0.0f;
}
Vector4 MaterialPropertyBlock::GetVector(int id) const {
    const Vector4* v = Get(vectors_, id);
    return v ? *v : Vector4();
}
bool MaterialPropertyBlock::HasProperty(int id) const {
    return Get(floats_, id) || Get(vectors_, id);
}

}  // namespace engine
