#pragma once

#include <ostream>

#include "game/tables/stage_data.h"

namespace game {

// Readable failures for formations.
inline void PrintTo(const StageItem& item, std::ostream* out) {
    *out << engine::ToText(item.type) << " (" << item.x << ", " << item.y << ") level "
         << static_cast<int>(item.level);
}

}  // namespace game
