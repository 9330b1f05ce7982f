#include "engine/scene/object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object(std::string name)
    : name_(std::move(name)), id_(nextInstanceId++), life_(std::make_shared<detail::Life>()) {
    life_->object = this;
}

Object::~Object() {
    MarkDead();
}

namespace detail {
std::vector<const Object*>& Deaths() {
    static std::vector<const Object*> deaths;
    return deaths;
}
}  // namespace detail

}  // namespace engine
