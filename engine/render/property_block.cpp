/*
 * Holds per-renderer overrides in three separate lists of id and value, one for each kind. Setters
 * replace or append through Put, and getters search through Get and fall back to a default. Unlike
 * in Material, one id can hold a color, a float and a vector at once.
 */
#include "engine/render/property_block.h"

#include <algorithm>

namespace engine {

namespace {
// Overwriting in place keeps each id at most once per list, so Get can stop at the first match.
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

// The pointer is into the list and lasts only until that list is changed.
template <class T>
const T* Get(const std::vector<std::pair<int, T>>& list, int id) {
    for (const auto& [key, held] : list) {
        if (key == id) return &held;
    }
    return nullptr;
}
}  // namespace

void MaterialPropertyBlock::Clear() {
    colors_.clear();
    floats_.clear();
    vectors_.clear();
}

void MaterialPropertyBlock::SetColor(int id, Color value) {
    Put(colors_, id, value);
}
void MaterialPropertyBlock::SetFloat(int id, float value) {
    Put(floats_, id, value);
}
Color MaterialPropertyBlock::GetColor(int id) const {
    const Color* c = Get(colors_, id);
    return c ? *c : Color::clear();
}
float MaterialPropertyBlock::GetFloat(int id) const {
    const float* f = Get(floats_, id);
    return f ? *f : 0.0f;
}
void MaterialPropertyBlock::SetVector(int id, Vector4 value) {
    Put(vectors_, id, value);
}
Vector4 MaterialPropertyBlock::GetVector(int id) const {
    const Vector4* v = Get(vectors_, id);
    return v ? *v : Vector4();
}
bool MaterialPropertyBlock::HasProperty(int id) const {
    return Get(colors_, id) || Get(floats_, id) || Get(vectors_, id);
}

}  // namespace engine
