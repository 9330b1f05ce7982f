/*
 * Keeps a grid of tiles that records which actors stand where, and answers range, target,
 * next-step and path questions from it. Enter and OnComeout are the pair through which actors come
 * onto and leave tiles; together they keep the side masks, row and column bits, row counters and
 * block flags in step with the tile lists. The target searches read those compact tables before
 * any tile, so a list changed outside that pair would give wrong answers. Build sizes all the
 * tables and has to run first. Moves update listings and tile coordinates, while the new world
 * position goes back to the caller.
 */
#include "game/battle/world_manager.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>

#include "engine/assets/field_codec.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "game/battle/game_pawn.h"

namespace game {

namespace {

// The number of steps between two tiles when a diagonal step counts as one: from (2, 3) to (5, 4)
// it is 3. Rings, ranges and path estimates all use this measure.
std::int32_t Chebyshev(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    return std::max(std::abs(x0 - x1), std::abs(y0 - y1));
}

// Serves to break ties between tiles equally far by Chebyshev distance, favouring the straighter
// one: from (2, 3) to (5, 4) it is 4, to (5, 3) only 3.
std::int32_t Manhattan(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    return std::abs(x0 - x1) + std::abs(y0 - y1);
}

// Asks for a tile's lines ahead of their first read: a step reads the tile it leaves and the
// one it enters, scattered over a grid larger than the cache, at the end of a chain of tests.
void PrefetchTile(const Tile* tile) {
    __builtin_prefetch(tile);
    __builtin_prefetch(reinterpret_cast<const char*>(tile) + sizeof(Tile) - 1);
}

bool Lists(const TileList& list, const GameActor* actor) {
    return std::find(list.begin(), list.end(), actor) != list.end();
}

// The bit of a side in a tile's mask; none for a value outside the enumeration.
std::uint8_t SideBit(ActorSide side) {
    const auto value = static_cast<std::uint32_t>(side);
    return value < 3 ? static_cast<std::uint8_t>(1u << value) : 0;
}

// The bit inside one 64-bit word; the caller picks the word with a shift by 6. Row 70 is bit 6 of
// word 1. Columns are packed in the same way and use this too.
std::uint64_t RowBit(std::uint8_t row) {
    return std::uint64_t{1} << (row & 63);
}

// The first row from `from` on whose bit is set, or one past `last` when none is up to it.
std::int64_t NextListedRow(const std::array<std::uint64_t, WorldManager::kMaxTiles / 64>& rows,
                           std::int64_t from, std::int64_t last) {
    // Needs a `from` of at least 0, as it indexes the words directly. A set bit beyond `last` in
    // the same word is returned as found, so callers compare the result with `last` and do not
    // expect exactly one past it.
    while (from <= last) {
        // The shift drops the rows before `from`, so the count of trailing zeros is the distance
        // to the next set row. From 70, word 1 moves down by 6; if row 73 is set, the count is 3.
        const std::uint64_t word = rows[static_cast<std::size_t>(from >> 6)] >> (from & 63);
        if (word) return from + std::countr_zero(word);
        // Goes to the first row of the next word: from 70 to 128.
        from = (from | 63) + 1;
    }
    return last + 1;
}

// The last row down from `from` whose bit is set, or -1 when none is.
std::int64_t PreviousListedRow(const std::array<std::uint64_t, WorldManager::kMaxTiles / 64>& rows,
                               std::int64_t from) {
    while (from >= 0) {
        // The mirror of the upward scan: `from` is moved to the top bit, rows above it fall out,
        // and the leading zeros count the rows down. From 70 the shift is 57, and if row 66 is set
        // the count is 4.
        const std::uint64_t word = rows[static_cast<std::size_t>(from >> 6)] << (63 - (from & 63));
        if (word) return from - std::countl_zero(word);
        // Goes to the last row of the word before: from 70 to 63. From a row below 64 it gives -1,
        // which ends the loop.
        from = (from & ~std::int64_t{63}) - 1;
    }
    return -1;
}

// The neighbour order: the four edges (up, left, right, down), then the four corners.
constexpr std::int32_t kNeighbourOffsets[8][2] = {{0, -1},  {-1, 0}, {1, 0},  {0, 1},
                                                  {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Per axis, the offsets (bit o + 1 for o in -1, 0, 1) that leave the distance `d` along it
// below the start's Chebyshev distance `c` (|d| <= c, c >= 1).
std::uint32_t NearerOffsets(std::int32_t d, std::int32_t c) {
    const std::int32_t magnitude = std::abs(d);
    // With c = 3 and d = 1, even a step away leaves 2 along this axis, which is still below 3, so
    // all three offsets qualify.
    if (magnitude <= c - 2) return 0b111;
    const std::uint32_t toward = d > 0 ? 0b100 : 0b001;
    // This axis alone sets the start's distance, so it has to shrink: with c = 3 and d = 3, only
    // the step of +1 gets below 3.
    if (magnitude == c) return toward;
    // One short of the distance: staying is nearer, and so is moving toward unless it is 0.
    return d == 0 ? 0b010 : 0b010 | toward;
}

// Per pair of axis sets (x set * 8 + y set), the neighbours, as bits in neighbour order,
// whose offsets lie in both.
constexpr std::array<std::uint8_t, 64> kNearerNeighbours = [] {
    // Worked out once at compile time, so finding the nearer neighbours is a single lookup. For dx
    // = 3, dy = 1 and c = 3 the x set is 0b100 and the y set 0b111, giving entry 39. It holds the
    // bits 2, 5 and 7: right, upper right and lower right.
    std::array<std::uint8_t, 64> table{};
    for (std::uint32_t xs = 0; xs < 8; ++xs) {
        for (std::uint32_t ys = 0; ys < 8; ++ys) {
            std::uint32_t bits = 0;
            for (std::uint32_t n = 0; n < 8; ++n) {
                if ((xs >> (kNeighbourOffsets[n][0] + 1) & 1) &&
                    (ys >> (kNeighbourOffsets[n][1] + 1) & 1))
                    bits |= 1u << n;
            }
            table[xs * 8 + ys] = static_cast<std::uint8_t>(bits);
        }
    }
    return table;
}();

bool IsInterceptor(const GamePawn* pawn) {
    return pawn->PawnType == PawnKind::Interceptor1 || pawn->PawnType == PawnKind::Interceptor2;
}

}  // namespace

TileList::TileList(const TileList& other) {
    *this = other;
}

TileList& TileList::operator=(const TileList& other) {
    if (this == &other) return *this;
    // Emptied before growing, so Grow has no old items to carry over; they are about to be
    // replaced anyway.
    size_ = 0;
    while (capacity_ < other.size_)
        Grow();
    std::copy(other.begin(), other.end(), items_);
    size_ = other.size_;
    return *this;
}

// Doubles the room and moves the items over in order. Starting at a capacity of 4, a copy of 9
// items grows twice, to 8 and then 16.
void TileList::Grow() {
    const std::uint32_t capacity = capacity_ * 2;
    auto* grown = new GameActor*[capacity];
    std::copy(begin(), end(), grown);
    // The first storage lies inside the list object itself and must not be deleted; only blocks
    // made by an earlier Grow are.
    if (items_ != inPlace_) delete[] items_;
    items_ = grown;
    capacity_ = capacity;
}

// Closes the gap by shifting the later items down, so the rest keep their order, on which searches
// that take the first match depend. `at` must point at an item of this list; pointers to later
// items no longer match afterwards.
void TileList::erase(GameActor* const* at) {
    const std::ptrdiff_t index = at - items_;
    std::copy(items_ + index + 1, items_ + size_, items_ + index);
    --size_;
}

bool Tile::Contains(const GameActor* actor) const {
    return Lists(groundActors, actor) || Lists(airActors, actor);
}

void WorldManager::Register(engine::TypeBuilder<WorldManager>& t) {
    t.Field("tileXCount", &WorldManager::tileXCount)
        .Field("tileYCount", &WorldManager::tileYCount)
        .Field("offsetX", &WorldManager::offsetX)
        .Field("offsetY", &WorldManager::offsetY);
}

// The grid is built before it is published, so whoever finds it through WorldMgr finds its tiles
// in place.
void WorldManager::OnCreate() {
    Build();
    WorldMgr = this;
}

void WorldManager::Build() {
    // Tile coordinates are 8-bit: a grid larger than 256 a side could not be addressed.
    const std::int32_t columns = std::clamp(tileXCount, 0, kMaxTiles);
    const std::int32_t rows = std::clamp(tileYCount, 0, kMaxTiles);
    if (columns != tileXCount || rows != tileYCount) {
        engine::Log::Error(engine::Format(
            "WorldManager: a grid of {0} x {1} tiles is out of range (0 to 256 a side); {2} x {3} "
            "is built",
            tileXCount, tileYCount, columns, rows));
        tileXCount = columns;
        tileYCount = rows;
    }
    // Made in place rather than copied from a blank one: grids run to tens of thousands of tiles.
    tiles.clear();
    // Every table below is sized from the same clamped counts. Tiles, side masks, block flags and
    // path marks share one row by row index, while the row counters and column bits have one entry
    // per row for each side.
    tiles.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    sideMask.assign(tiles.size(), 0);
    blockedTiles.assign(tiles.size(), 0);
    for (auto& counts : rowListings)
        counts.assign(static_cast<std::size_t>(rows), 0);
    for (auto& columns : listedColumns)
        columns.assign(static_cast<std::size_t>(rows), {});
    listedRows = {};
    marks.clear();
    marks.resize(tiles.size());
    // Locals, not members, in the loop: the byte stores into a tile could alias any of them.
    Tile* const grid = tiles.data();
    const std::int32_t firstX = offsetX;
    const std::int32_t firstY = offsetY;
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            Tile& tile = grid[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
                              static_cast<std::size_t>(x)];
            tile.X = static_cast<std::uint8_t>(x);
            tile.Y = static_cast<std::uint8_t>(y);
            // Row by row: on a grid 100 wide, the tile at x = 5, y = 3 has index 305. Listings,
            // masks and marks refer to tiles by this number.
            tile.index = y * columns + x;
            // The grid's y runs along the world's z. With an offsetX of 10, column 12 lies at x =
            // 2; TileOf adds the same offset back.
            tile.Position = {static_cast<float>(x - firstX), 0.0f, static_cast<float>(y - firstY)};
        }
    }
}

// Gives the neighbours on the grid in the fixed order of kNeighbourOffsets: eight inside a grid of
// at least 3 by 3, five on its edges, three in its corners. FindDetour keeps the first of equal
// candidates, so this order decides its ties.
TileNeighbours WorldManager::Neighbours(const Tile& tile) {
    TileNeighbours out;
    for (const auto& offset : kNeighbourOffsets) {
        const std::int32_t nx = tile.X + offset[0];
        const std::int32_t ny = tile.Y + offset[1];
        if (nx < 0 || ny < 0 || nx >= tileXCount || ny >= tileYCount) continue;
        out.items[out.count++] =
            &tiles[static_cast<std::size_t>(ny) * static_cast<std::size_t>(tileXCount) +
                   static_cast<std::size_t>(nx)];
    }
    return out;
}

std::optional<std::pair<std::int32_t, std::int32_t>> WorldManager::TileOf(
    engine::Vector3 position) const {
    const float sx = position.x + static_cast<float>(offsetX);
    const float sz = position.z + static_cast<float>(offsetY);
    // Comparisons are false for NaN; the bounds keep the conversion defined.
    constexpr float kLimit = 2147483648.0f;
    if (!(sx > -kLimit && sx < kLimit && sz > -kLimit && sz < kLimit)) return std::nullopt;
    // The conversion drops the fraction. With an offset of 10, a position of 2.7 becomes column
    // 12, and a sum between -1 and 0 becomes column 0.
    const auto x = static_cast<std::int32_t>(sx);
    const auto y = static_cast<std::int32_t>(sz);
    if (x < 0 || y < 0 || x >= tileXCount || y >= tileYCount) return std::nullopt;
    return std::pair{x, y};
}

bool WorldManager::CheckCovers(float minX, float maxX, float minZ, float maxZ,
                               const std::string& what) const {
    // The grid is a rectangle along the axes, so two opposite corners on it put the whole area on
    // it.
    if (Covers({minX, 0, minZ}) && Covers({maxX, 0, maxZ})) return true;
    engine::Log::Error(engine::Format(
        "WorldManager: the grid of {0} x {1} tiles (offsets {2}, {3}) does not cover {4} (x {5} "
        "to {6}, z {7} to {8}); units there stand on no tile",
        tileXCount, tileYCount, offsetX, offsetY, what, minX, maxX, minZ, maxZ));
    return false;
}

// ---- registration ----

void WorldManager::Enter(Tile& tile, GameActor* actor) {
    // Runs once per tile, so an actor with a footprint of two by two gets four entries in
    // comeout_, each holding the index of a tile to leave later. Whatever is recorded here has to
    // be undone by OnComeout.
    if (actor->grid_.get() != this) actor->grid_ = this;
    actor->comeout_.push_back(tile.index);
    (actor->IsAir ? tile.airActors : tile.groundActors).push_back(actor);
    // Only ground actors block a tile; those in the air share it with whoever stands below.
    if (!actor->IsAir) blockedTiles[static_cast<std::size_t>(tile.index)] = 1;
    if (const std::uint8_t bit = SideBit(actor->ActorType)) {
        sideMask[static_cast<std::size_t>(tile.index)] |= bit;
        const auto side = static_cast<std::size_t>(actor->ActorType);
        listedColumns[side][tile.Y][tile.X >> 6] |= RowBit(tile.X);
        // Counts listings, not tiles: two actors of a side on one tile make 2. The row's bit is
        // set when the count leaves zero and cleared only when it returns there.
        if (++rowListings[side][tile.Y] == 1) listedRows[side][tile.Y >> 6] |= RowBit(tile.Y);
    }
}

// Called after an actor has been taken from the tile's lists. The side's bit cannot simply be
// cleared, as another actor of that side may still be there, so the mask is rebuilt from both
// lists.
void WorldManager::Recount(const Tile& tile, std::size_t side) {
    std::uint8_t mask = 0;
    for (const GameActor* other : tile.groundActors)
        mask |= SideBit(other->ActorType);
    for (const GameActor* other : tile.airActors)
        mask |= SideBit(other->ActorType);
    sideMask[static_cast<std::size_t>(tile.index)] = mask;
    // One actor of the side left: the other sides' bits are what they were.
    std::uint64_t& word = listedColumns[side][tile.Y][tile.X >> 6];
    if (mask & (1u << side)) {
        word |= RowBit(tile.X);
    } else {
        word &= ~RowBit(tile.X);
    }
}

// Undoes one Enter. IsAir and ActorType must still be what they were then: IsAir picks the list to
// search, and ActorType picks the counter and bits to take back.
void WorldManager::OnComeout(Tile& tile, GameActor* actor) {
    if (!actor) return;
    auto& list = actor->IsAir ? tile.airActors : tile.groundActors;
    const auto it = std::find(list.begin(), list.end(), actor);
    // An actor that is not listed here changes nothing, so a repeated call cannot lower the row
    // counter twice.
    if (it == list.end()) return;
    auto& handlers = actor->comeout_;
    const auto handler = std::find(handlers.begin(), handlers.end(), tile.index);
    if (handler != handlers.end()) handlers.erase(handler);
    list.erase(it);
    // The flag falls only with the last ground actor, since forced placement can put several on
    // one tile.
    if (!actor->IsAir && list.empty()) blockedTiles[static_cast<std::size_t>(tile.index)] = 0;
    if (SideBit(actor->ActorType)) {
        const auto side = static_cast<std::size_t>(actor->ActorType);
        // Done per listing, while the column bit is settled by Recount, which looks at who is left
        // on the tile.
        if (--rowListings[side][tile.Y] == 0) listedRows[side][tile.Y >> 6] &= ~RowBit(tile.Y);
        Recount(tile, side);
    }
}

// Leaves every tile held so far and enters just this one. The footprint sizes are not used, so an
// actor that stood on several tiles is listed on one afterwards.
void WorldManager::MoveOnto(Tile& tile, GameActor* actor) {
    // A unit on one tile of this grid, as a walking unit is, leaves it without its handler list
    // going out and back: the handler is gone from the list before it runs, as in CallComeout.
    std::vector<std::int32_t>& handlers = actor->comeout_;
    if (handlers.size() == 1 && actor->grid_.get() == this) {
        const std::int32_t left = handlers.front();
        handlers.clear();
        // The index may date from before a rebuild with fewer tiles, so it is checked before use.
        if (left >= 0 && static_cast<std::size_t>(left) < tiles.size())
            OnComeout(tiles[static_cast<std::size_t>(left)], actor);
    } else {
        actor->CallComeout();
    }
    Enter(tile, actor);
}

// Lists the actor on all tiles of its footprint around the tile it stands on. With `force`,
// occupied tiles are accepted, and a place off the grid still returns true though the actor is
// then on no tile. Without it, both cases return false.
bool WorldManager::AddActor(GameActor* actor, bool force) {
    if (!actor) return false;
    const engine::Transform* place = actor->tf ? actor->tf : actor->transform();
    const auto anchor = TileOf(place->position());
    if (!anchor) {
        if (!force) return false;
        // Off the grid: on no tile, and no tile coordinates to use.
        actor->CallComeout();
        actor->onGrid_ = false;
        return true;
    }
    const auto [x, y] = *anchor;
    // Tested before the old listings are dropped, so a refused actor stays where it was listed.
    if (!force && !IsAddActor(actor, x, y)) return false;
    actor->CallComeout();
    // Only the part of the footprint that lies on the grid is visited.
    const std::int64_t firstRow = std::max<std::int64_t>(actor->sizeMinY, -y);
    // On a grid of 100 rows, an actor at y = 99 with a sizeMaxY of 1 gets min(1, 0) = 0, and the
    // row past the edge is left out. The 64-bit type keeps extreme sizes from overflowing.
    const std::int64_t lastRow = std::min<std::int64_t>(actor->sizeMaxY, tileYCount - 1 - y);
    const std::int64_t firstColumn = std::max<std::int64_t>(actor->sizeMinX, -x);
    const std::int64_t lastColumn = std::min<std::int64_t>(actor->sizeMaxX, tileXCount - 1 - x);
    for (std::int64_t dy = firstRow; dy <= lastRow; ++dy) {
        for (std::int64_t dx = firstColumn; dx <= lastColumn; ++dx)
            Enter(*GetTile(x + static_cast<std::int32_t>(dx), y + static_cast<std::int32_t>(dy)),
                  actor);
    }
    // Fits in 8 bits, because TileOf accepts only tiles on the grid and Build allows no more than
    // 256 a side.
    actor->TileX = static_cast<std::uint8_t>(x);
    actor->TileY = static_cast<std::uint8_t>(y);
    actor->onGrid_ = true;
    return true;
}

// Asks whether the whole footprint would fit with its anchor at (x, y), changing nothing. A forced
// AddActor cuts the footprint at the edge; here a single tile off the grid is a refusal.
bool WorldManager::IsAddActor(GameActor* actor, std::int32_t x, std::int32_t y) {
    if (!actor) return false;
    for (std::int64_t dy = actor->sizeMinY; dy <= actor->sizeMaxY; ++dy) {
        for (std::int64_t dx = actor->sizeMinX; dx <= actor->sizeMaxX; ++dx) {
            const std::int64_t column = x + dx;
            const std::int64_t row = y + dy;
            if (column < 0 || row < 0 || column >= tileXCount || row >= tileYCount) return false;
            const Tile& tile =
                *GetTile(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row));
            const auto& list = actor->IsAir ? tile.airActors : tile.groundActors;
            // Only the actor's own layer counts, ground or air. A tile that already lists the
            // actor passes, so it can be tested against the place it occupies now.
            if (!list.empty() && !Lists(list, actor)) return false;
        }
    }
    return true;
}

bool WorldManager::IsAddActor(GameActor* actor) {
    if (!actor) return false;
    const engine::Transform* place = actor->tf ? actor->tf : actor->transform();
    const auto anchor = TileOf(place->position());
    return anchor && IsAddActor(actor, anchor->first, anchor->second);
}

void WorldManager::RemoveActor(GameActor* actor) {
    if (actor) actor->CallComeout();
}

// Puts the actor on a given tile if that is not blocked. `position` is written only on success,
// and the transform is not moved here: that is left to the caller.
bool WorldManager::GoTile(GameActor* actor, Tile* tile, engine::Vector3& position) {
    if (!actor || !tile || tile->IsBlocked()) return false;
    position = tile->Position;
    MoveOnto(*tile, actor);
    actor->TileX = tile->X;
    actor->TileY = tile->Y;
    actor->onGrid_ = true;
    return true;
}

bool WorldManager::IsBlock(std::int32_t x, std::int32_t y) {
    const Tile* tile = GetTile(x, y);
    return tile && tile->IsBlocked();
}

engine::Vector3 WorldManager::GetCenterPosition(std::int32_t x, std::int32_t y) {
    const Tile* tile = GetTile(x, y);
    return tile ? tile->Position : engine::Vector3{};
}

// ---- searches ----

bool WorldManager::IsRange(const GameActor* a, const GameActor* b, std::int32_t range) {
    // Compares the tiles kept in TileX and TileY, not whole footprints. The range is a square: 2
    // reaches the 5 by 5 tiles around the actor. An actor off the grid has no valid tile
    // coordinates, so it is never in range.
    if (!a || !b || !a->onGrid_ || !b->onGrid_) return false;
    return Chebyshev(a->TileX, a->TileY, b->TileX, b->TileY) <= range;
}

// The greatest distance from (x, y) to a side of the grid; rings beyond it hold no tile. On a 10
// by 10 grid, (2, 7) gives the largest of 2, 7, 7 and 2, which is 7. Searches cap their range with
// it, so a huge range costs no empty rings.
std::int32_t WorldManager::LastRing(std::int32_t x, std::int32_t y) const {
    const std::int64_t reach =
        std::max({std::llabs(std::int64_t{x}), std::llabs(std::int64_t{tileXCount} - 1 - x),
                  std::llabs(std::int64_t{y}), std::llabs(std::int64_t{tileYCount} - 1 - y)});
    return static_cast<std::int32_t>(std::min<std::int64_t>(reach, INT32_MAX));
}

// Visits the tiles at Chebyshev distance i that list the side, from the top row down and left to
// right, each once. Around (5, 5) with i = 2, rows 3 and 7 are walked from column 3 to 7, and rows
// 4 to 6 only at columns 3 and 7. Ring 0 is the centre alone. A visited tile may list other sides
// too, so visitors have to check each actor.
template <class Visit>
void WorldManager::VisitRing(std::int32_t x, std::int32_t y, std::int32_t i, ActorSide side,
                             Visit&& visit) {
    const std::uint8_t bit = SideBit(side);
    if (!bit) return;
    const auto& listed = listedRows[static_cast<std::size_t>(side)];
    const std::uint8_t* masks = sideMask.data();
    const std::int64_t top = std::int64_t{y} - i;
    const std::int64_t bottom = std::int64_t{y} + i;
    const std::int64_t left = std::int64_t{x} - i;
    const std::int64_t right = std::int64_t{x} + i;
    const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(bottom, tileYCount - 1);
    const std::int64_t firstColumn = std::max<std::int64_t>(left, 0);
    const std::int64_t lastColumn = std::min<std::int64_t>(right, tileXCount - 1);
    for (std::int64_t row = NextListedRow(listed, firstRow, lastRow); row <= lastRow;
         row = NextListedRow(listed, row + 1, lastRow)) {
        const std::int64_t start = row * tileXCount;
        Tile* line = &tiles[static_cast<std::size_t>(start)];
        const std::uint8_t* lineMasks = masks + start;
        if (row == top || row == bottom) {
            const auto& columns =
                listedColumns[static_cast<std::size_t>(side)][static_cast<std::size_t>(row)];
            for (std::int64_t column = NextListedRow(columns, firstColumn, lastColumn);
                 column <= lastColumn; column = NextListedRow(columns, column + 1, lastColumn))
                visit(line[column]);
        } else {
            // A ring column past either edge is no tile of this row.
            if (left >= 0 && left < tileXCount && (lineMasks[left] & bit)) visit(line[left]);
            if (right >= 0 && right < tileXCount && (lineMasks[right] & bit)) visit(line[right]);
        }
    }
}

// Looks at this one tile and its ground actors only, and returns the one listed first when several
// of the side stand there.
GameActor* WorldManager::FindActor(std::int32_t x, std::int32_t y, ActorSide side) {
    const Tile* tile = GetTile(x, y);
    if (!tile) return nullptr;
    for (GameActor* actor : tile->groundActors) {
        if (actor->ActorType == side) return actor;
    }
    return nullptr;
}

// Finds the smallest ring from 1 up with a tile listing the side, or last + 1 when there is none
// up to `last`. From (5, 5) with `last` at 6, a listing at (9, 5) gives 4, then one at (4, 7)
// gives max(2, 1) = 2. The next row, at least 2 away, cannot improve on that, and the walk ends.
std::int64_t WorldManager::FirstListedRing(std::int32_t x, std::int32_t y, ActorSide side,
                                           std::int64_t last) const {
    if (!SideBit(side)) return last + 1;
    const auto& listed = listedRows[static_cast<std::size_t>(side)];
    const auto& columns = listedColumns[static_cast<std::size_t>(side)];
    const std::int64_t lastColumn = std::int64_t{tileXCount} - 1;
    std::int64_t best = last + 1;
    // Rows outward from y, the nearer first, until no row can come closer than the best.
    std::int64_t down = NextListedRow(listed, std::max<std::int64_t>(y, 0), tileYCount - 1);
    std::int64_t up =
        PreviousListedRow(listed, std::min<std::int64_t>(std::int64_t{y} - 1, tileYCount - 1));
    while (true) {
        const std::int64_t downDistance = down < tileYCount ? down - y : INT64_MAX;
        const std::int64_t upDistance = up >= 0 ? std::int64_t{y} - up : INT64_MAX;
        const bool takeDown = downDistance <= upDistance;
        const std::int64_t row = takeDown ? down : up;
        const std::int64_t rowDistance = takeDown ? downDistance : upDistance;
        // Also ends the walk when both directions have run out: their distances are then
        // INT64_MAX, above any best.
        if (rowDistance >= best) break;
        // The centre tile is ring 0, never visited.
        const std::int64_t skip = row == y ? 1 : 0;
        const auto& line = columns[static_cast<std::size_t>(row)];
        std::int64_t columnDistance = INT64_MAX;
        const std::int64_t right =
            NextListedRow(line, std::max<std::int64_t>(std::int64_t{x} + skip, 0), lastColumn);
        if (right <= lastColumn) columnDistance = right - x;
        const std::int64_t left =
            PreviousListedRow(line, std::min<std::int64_t>(std::int64_t{x} - skip, lastColumn));
        if (left >= 0) columnDistance = std::min(columnDistance, std::int64_t{x} - left);
        // A tile's ring is the larger of its two distances. A row whose only listing is the centre
        // tile has no column distance and leaves the best as it is.
        best = std::min(best, std::max(rowDistance, columnDistance));
        if (takeDown) {
            down = NextListedRow(listed, down + 1, tileYCount - 1);
        } else {
            up = PreviousListedRow(listed, up - 1);
        }
    }
    return best;
}

// Returns a unit from the nearest ring that has a suitable one, and within that ring the one with
// the smallest Manhattan distance. The centre tile is not searched, so a range below 1 finds
// nothing.
GamePawn* WorldManager::FindNearest(std::int32_t x, std::int32_t y, ActorSide side,
                                    std::int32_t range, bool skipGroundInterceptors) {
    if (range < 1 || !SideBit(side)) return nullptr;
    // Most searches find no row within reach that lists the side at all; one bounded scan tells
    // them. Every row of the grid lies within LastRing, so the range bounds the rows as well.
    const std::int64_t nearestRow = std::max<std::int64_t>(std::int64_t{y} - range, 0);
    const std::int64_t furthestRow =
        std::min<std::int64_t>(std::int64_t{y} + range, tileYCount - 1);
    if (NextListedRow(listedRows[static_cast<std::size_t>(side)], nearestRow, furthestRow) >
        furthestRow)
        return nullptr;
    const std::int32_t last = std::min(range, LastRing(x, y));
    // Rings nearer than the first listed tile visit nothing.
    const std::int64_t first = FirstListedRing(x, y, side, last);
    if (first > last) return nullptr;
    // The first listed ring may still yield no one, as its actors may not be units or may be
    // interceptors to skip, so the search goes on outward.
    for (auto i = static_cast<std::int32_t>(first); i <= last; ++i) {
        GamePawn* best = nullptr;
        std::int32_t bestDistance = 0;
        auto consider = [&](GameActor* actor, bool ground) {
            if (actor->ActorType != side) return;
            GamePawn* pawn = actor->AsPawn();
            if (!pawn || (ground && skipGroundInterceptors && IsInterceptor(pawn))) return;
            // Measured to the unit's own tile, not the visited one, which may be just a part of
            // its footprint. On ring 3, a unit straight to the right at distance 3 beats one in
            // the corner at 6; on a tie the first one met stays.
            const std::int32_t distance = Manhattan(x, y, actor->TileX, actor->TileY);
            if (!best || distance < bestDistance) {
                best = pawn;
                bestDistance = distance;
            }
        };
        VisitRing(x, y, i, side, [&](Tile& tile) {
            for (GameActor* actor : tile.groundActors)
                consider(actor, true);
            for (GameActor* actor : tile.airActors)
                consider(actor, false);
        });
        if (best) return best;
    }
    return nullptr;
}

GamePawn* WorldManager::FindActor(std::int32_t x, std::int32_t y, ActorSide side,
                                  std::int32_t range) {
    return FindNearest(x, y, side, range, false);
}

GamePawn* WorldManager::FindActorNoIntercepter(std::int32_t x, std::int32_t y, ActorSide side,
                                               std::int32_t range) {
    return FindNearest(x, y, side, range, true);
}

std::vector<GamePawn*> WorldManager::FindActors(std::int32_t x, std::int32_t y, ActorSide side,
                                                std::int32_t range) {
    std::vector<GamePawn*> found;
    FindActors(x, y, side, range, found);
    return found;
}

// Collects every unit of the side within range into the caller's vector, nearer rings first,
// clearing it before the search. A negative range leaves it empty.
void WorldManager::FindActors(std::int32_t x, std::int32_t y, ActorSide side, std::int32_t range,
                              std::vector<GamePawn*>& out) {
    out.clear();
    const std::int32_t last = std::min(range, LastRing(x, y));
    // Starts at ring 0, so unlike FindNearest it includes units on the centre tile.
    for (std::int32_t i = 0; i <= last; ++i) {
        VisitRing(x, y, i, side, [&](Tile& tile) {
            for (auto* list : {&tile.groundActors, &tile.airActors}) {
                for (GameActor* actor : *list) {
                    if (actor->ActorType != side) continue;
                    // Runs once per listing, so a unit whose footprint covers several visited
                    // tiles is added once for each of them.
                    if (GamePawn* pawn = actor->AsPawn()) out.push_back(pawn);
                }
            }
        });
    }
}

// Moves the actor's listing one tile towards the target. On true the actor is already listed on
// the new tile and `position` holds its world position; on false neither the listing nor
// `position` has changed. An actor already on the target tile gets false.
bool WorldManager::TargetNextPosition(GameActor* actor, std::uint8_t targetX, std::uint8_t targetY,
                                      engine::Vector3& position, bool tieBreak) {
    if (!actor || !actor->onGrid_) return false;
    // The start's neighbours in their order, read from the compact masks: tiles are touched
    // only where a ground list must be searched and for the tile chosen.
    const std::int32_t x = actor->TileX;
    const std::int32_t y = actor->TileY;
    Tile* start = GetTile(x, y);
    if (!start || (x == targetX && y == targetY)) return false;
    PrefetchTile(start);
    const std::int32_t startCheb = Chebyshev(x, y, targetX, targetY);
    // The free tile of the neighbour at (nx, ny), or none off the grid or blocked by another.
    auto freeTile = [&](std::int32_t nx, std::int32_t ny) -> Tile* {
        if (nx < 0 || ny < 0 || nx >= tileXCount || ny >= tileYCount) return nullptr;
        const auto index = static_cast<std::size_t>(ny) * static_cast<std::size_t>(tileXCount) +
                           static_cast<std::size_t>(nx);
        // The actor's own listing does not count as a block, since one with a larger footprint may
        // step onto a tile it already covers.
        if (blockedTiles[index] && !Lists(tiles[index].groundActors, actor)) return nullptr;
        return &tiles[index];
    };
    Tile* choice = nullptr;
    // A neighbour that would not be taken is passed over before its block is read: skipping it
    // as blocked would leave the choice the same.
    if (!tieBreak) {
        // Only a nearer neighbour wins, and a step changes the distance by one at most: the first
        // free neighbour one step nearer is the choice, and no later one can beat it. The nearer
        // ones follow from the distances along each axis.
        const std::int32_t dx = static_cast<std::int32_t>(targetX) - x;
        const std::int32_t dy = static_cast<std::int32_t>(targetY) - y;
        // Takes the set bits from the lowest up, which is the neighbour order. For dx = 3 and dy =
        // 1 these are right, upper right, lower right: if the right tile is blocked, the upper
        // right one is tried next.
        for (std::uint32_t nearer =
                 kNearerNeighbours[NearerOffsets(dx, startCheb) * 8 + NearerOffsets(dy, startCheb)];
             nearer; nearer &= nearer - 1) {
            const auto& offset = kNeighbourOffsets[std::countr_zero(nearer)];
            choice = freeTile(x + offset[0], y + offset[1]);
            if (choice) break;
        }
    } else {
        std::int32_t bestCheb = startCheb;
        // Larger than any Manhattan distance on a grid of 256 a side, so the first free neighbour
        // no farther than the start is accepted, even one that is only equally near.
        std::int32_t bestMan = 10000;
        for (const auto& offset : kNeighbourOffsets) {
            const std::int32_t nx = x + offset[0];
            const std::int32_t ny = y + offset[1];
            const std::int32_t cheb = Chebyshev(nx, ny, targetX, targetY);
            if (cheb > bestCheb) continue;
            const std::int32_t man = Manhattan(nx, ny, targetX, targetY);
            // From (5, 5) to (8, 5), the tiles (6, 5) and (6, 4) both leave a distance of 2. Their
            // Manhattan distances are 2 and 3, so the straight step is kept.
            if (cheb == bestCheb && man >= bestMan) continue;
            Tile* tile = freeTile(nx, ny);
            if (!tile) continue;
            choice = tile;
            // The target itself is the nearest there can be.
            if (cheb == 0) break;
            bestCheb = cheb;
            bestMan = man;
        }
    }
    if (!choice) {
        // Reached when no neighbour was acceptable. The detour may go sideways twice before a step
        // that gets nearer, and only its first tile is taken now; the next call decides afresh.
        const auto detour = FindDetour(start, targetX, targetY, 2);
        if (!detour || !detour->Item1()) return false;
        choice = detour->Item1();
    }
    PrefetchTile(choice);
    position = choice->Position;
    MoveOnto(*choice, actor);
    actor->TileX = choice->X;
    actor->TileY = choice->Y;
    return true;
}

// Finds the first tile of a short way round, with a cost where less is better. At depth 2 a nearer
// neighbour costs 3, one sideways step and then a nearer one 3 + 2 = 5, and two sideways steps 3 +
// 2 + 1 = 6. Tiles with ground actors are passed over, and a way that never gets nearer gives
// nothing.
std::optional<Tuple<Tile*, std::int32_t>> WorldManager::FindDetour(Tile* tile, std::uint8_t targetX,
                                                                   std::uint8_t targetY,
                                                                   std::int32_t depth) {
    if (!tile) return std::nullopt;
    const std::int32_t a = Chebyshev(tile->X, tile->Y, targetX, targetY);
    Tile* best = nullptr;
    std::int32_t bestCost = 0;
    for (Tile* neighbour : Neighbours(*tile)) {
        if (!neighbour->groundActors.empty()) continue;
        const std::int32_t b = Chebyshev(neighbour->X, neighbour->Y, targetX, targetY);
        std::int32_t cost;
        if (b < a) {
            cost = depth + 1;
        } else if (depth >= 1 && b == a) {
            const auto further = FindDetour(neighbour, targetX, targetY, depth - 1);
            if (!further) continue;
            cost = depth + 1 + further->Item2();
        } else {
            continue;
        }
        if (!best || cost < bestCost) {
            best = neighbour;
            bestCost = cost;
        }
    }
    if (!best) return std::nullopt;
    return Tuple<Tile*, std::int32_t>(best, bestCost);
}

// ---- path search ----

void WorldManager::NextSearch() {
    // Starts a search without touching the marks: a mark counts only when it equals the current
    // searchId, so those of earlier searches lapse by themselves.
    openList.clear();
    if (++searchId > kMaxSearchId) {
        // Once the numbers start over, old marks could match a new search, so this is the one time
        // all of them are cleared.
        searchId = 1;
        for (TileMarks& mark : marks) {
            mark.openMark = 0;
            mark.closeMark = 0;
            mark.Parent = nullptr;
        }
    }
}

// Follows the Parent links back from the last tile and reverses them, so the first step comes
// first. The start is left out, and a search that ended on the start gives an empty path.
std::optional<std::vector<Tile*>> WorldManager::BuildPath(Tile* found, Tile* start) {
    std::vector<Tile*> path;
    // Bounded by the grid, so a stale link can never loop.
    for (Tile* tile = found; tile && tile != start && path.size() <= tiles.size();
         tile = MarksOf(tile).Parent)
        path.push_back(tile);
    std::reverse(path.begin(), path.end());
    return path;
}

// Finds a way to a tile. The search stops beside the goal without testing whether it is occupied,
// and the goal is then added as the last step. From a tile next to the goal the path is the goal
// alone.
std::optional<std::vector<Tile*>> WorldManager::AStar(std::int32_t targetX, std::int32_t targetY,
                                                      std::int32_t fromX, std::int32_t fromY,
                                                      std::int32_t range) {
    Tile* goal = GetTile(targetX, targetY);
    Tile* start = GetTile(fromX, fromY);
    if (!goal || !start) return std::nullopt;
    NextSearch();
    Tile* found = SearchPath(start, targetX, targetY, 1, range, nullptr);
    if (!found) return std::nullopt;
    auto path = BuildPath(found, start);
    path->push_back(goal);
    return path;
}

// Finds a way to an actor. The path ends on a tile next to any tile the target is listed on and
// does not include the target's own; it is empty when the actor is already beside it. Both must be
// on the grid.
std::optional<std::vector<Tile*>> WorldManager::AStar(GameActor* target, GameActor* actor,
                                                      std::int32_t range) {
    if (!target || !actor || !actor->onGrid_ || !target->onGrid_) return std::nullopt;
    Tile* start = GetTile(actor->TileX, actor->TileY);
    if (!start) return std::nullopt;
    NextSearch();
    Tile* found = SearchPath(start, target->TileX, target->TileY, 1, range, target);
    if (!found) return std::nullopt;
    return BuildPath(found, start);
}

// Runs an A* search in which every step costs 1, diagonals included, and returns the tile beside
// the goal or target, or null when the open list runs dry. `steps` is the cost of reaching the
// neighbours of `current`, so it starts at 1.
Tile* WorldManager::SearchPath(Tile* current, std::int32_t goalX, std::int32_t goalY,
                               std::int32_t steps, std::int32_t range, const GameActor* target) {
    while (current) {
        MarksOf(current).closeMark = searchId;
        for (Tile* neighbour : Neighbours(*current)) {
            // The goal and the target are tested before occupancy, as the tile searched for is
            // usually taken by the target itself.
            if (neighbour->X == goalX && neighbour->Y == goalY) return current;
            if (target && neighbour->Contains(target)) return current;
            if (!neighbour->groundActors.empty()) continue;
            TileMarks& mark = MarksOf(neighbour);
            if (mark.closeMark == searchId) continue;
            if (mark.openMark == searchId) {
                if (steps + mark.heuristic >= mark.totalCost) continue;
                // The list is sorted by cost, so the tile leaves it before its cost changes and
                // goes back in at its new place below.
                RemoveOpen(neighbour);
                mark.Parent = current;
                mark.totalCost = steps + mark.heuristic;
            } else {
                const std::int32_t h = Chebyshev(neighbour->X, neighbour->Y, goalX, goalY);
                // Tiles this far from the goal are never opened, so `range` bounds the search
                // around the goal, not the length of the path.
                if (h >= range) continue;
                mark.openMark = searchId;
                mark.Parent = current;
                // Steps so far plus the estimate to the goal: 1 step and a distance of 4 make 5.
                // The estimate is kept, so a shorter way found later only has to add its own
                // steps.
                mark.totalCost = steps + h;
                mark.heuristic = h;
            }
            mark.steps = steps;
            InsertOpen(neighbour);
        }
        // The tile just expanded is dropped so that the front is the next cheapest. The start was
        // never inserted, and for it this does nothing.
        RemoveOpen(current);
        if (openList.empty()) return nullptr;
        Tile* first = openList.front();
        if (first == current) return nullptr;
        current = first;
        steps = MarksOf(first).steps + 1;
    }
    return nullptr;
}

// Keeps the list in rising order of total cost and, for equal totals, of the estimate: a total of
// 6 with 2 left goes before 6 with 3 left. Full ties go behind those already there. The tile's
// marks must be filled in before the call.
void WorldManager::InsertOpen(Tile* tile) {
    const TileMarks& added = MarksOf(tile);
    const auto at = std::find_if(openList.begin(), openList.end(), [&](const Tile* entry) {
        const TileMarks& mark = MarksOf(entry);
        return mark.totalCost > added.totalCost ||
               (mark.totalCost == added.totalCost && mark.heuristic > added.heuristic);
    });
    openList.insert(at, tile);
}

// Asking for a tile that is not in the list is allowed and changes nothing.
void WorldManager::RemoveOpen(Tile* tile) {
    const auto it = std::find(openList.begin(), openList.end(), tile);
    if (it != openList.end()) openList.erase(it);
}

}  // namespace game
