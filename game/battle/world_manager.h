#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/battle/game_actor.h"
#include "game/core/tuple.h"
#include "game/tables/pawn_kind.h"

namespace game {

class GamePawn;

// The actors listed on a tile, in listing order. Up to two are kept in place: a tile seldom
// lists more, and a search then reads them with the tile itself, and no list is allocated per
// tile the battle's units walk onto.
class TileList {
public:
    TileList() = default;
    TileList(const TileList& other);
    TileList& operator=(const TileList& other);
    ~TileList() {
        if (items_ != inPlace_) delete[] items_;
    }

    GameActor** begin() { return items_; }
    GameActor** end() { return items_ + size_; }
    GameActor* const* begin() const { return items_; }
    GameActor* const* end() const { return items_ + size_; }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    GameActor* operator[](std::size_t i) const { return items_[i]; }

    void push_back(GameActor* actor) {
        if (size_ == capacity_) Grow();
        items_[size_++] = actor;
    }
    // Takes the entry out, the later ones moving up one place.
    void erase(GameActor* const* at);

private:
    static constexpr std::uint32_t kInPlace = 2;
    void Grow();

    GameActor** items_ = inPlace_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInPlace;
    GameActor* inPlace_[kInPlace] = {};
};

// One cell of the grid: plain data in the grid's flat array. Tiles list the actors standing
// on them (every listed actor is alive: actors leave their tiles when they die, are removed or
// destroyed).
struct Tile {
    TileList groundActors;
    TileList airActors;
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::int32_t index = 0;  // in the grid's array: Y * columns + X
    engine::Vector3 Position;
    std::array<Tile*, 8> neighbours{};
    std::uint8_t neighbourCount = 0;
    // Path search marks, valid only while equal to the grid's searchId.
    std::int32_t openMark = 0;
    std::int32_t closeMark = 0;
    std::int32_t totalCost = 0;
    std::int32_t heuristic = 0;
    std::int32_t steps = 0;
    Tile* Parent = nullptr;

    // In neighbour order: the four edges (up, left, right, down), then the four corners.
    std::span<Tile* const> Neighbours() const { return {neighbours.data(), neighbourCount}; }
    bool IsBlocked() const { return !groundActors.empty(); }
    bool HasAir() const { return !airActors.empty(); }
    bool Contains(const GameActor* actor) const;
};

// The battle grid of a scene: a flat array of tiles, row by row, with the searches and steps
// the units use on it.
class WorldManager : public engine::Component {
public:
    // The grid built last; reads as none once its scene is gone.
    static inline engine::Ref<WorldManager> WorldMgr;

    std::int32_t tileXCount = 100;
    std::int32_t tileYCount = 100;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::vector<Tile> tiles;  // [row * tileXCount + column]
    // What the searches read first, kept with every listing: per tile a bit per side with an
    // actor there, per side and row the number of listings. Empty tiles and rows cost a byte.
    std::vector<std::uint8_t> sideMask;
    std::array<std::vector<std::int32_t>, 3> rowListings;
    static constexpr std::int32_t kMaxTiles = 256;
    // Per side a bit per row with listings, so that ring searches skip empty rows by the word.
    std::array<std::array<std::uint64_t, kMaxTiles / 64>, 3> listedRows{};
    // Per side and row a bit per column whose tile has the side's bit, so that ring searches
    // find the first ring worth visiting and scan ring rows by the word.
    std::array<std::vector<std::array<std::uint64_t, kMaxTiles / 64>>, 3> listedColumns;
    // Per tile 1 when its ground list is not empty: the steps read it without touching tiles.
    std::vector<std::uint8_t> blockedTiles;
    std::int32_t searchId = 0;
    std::vector<Tile*> openList;

    static constexpr std::int32_t kMaxSearchId = 300000;

    static void Register(engine::TypeBuilder<WorldManager>& t);

    std::int32_t TileXCount() const { return tileXCount; }
    std::int32_t TileYCount() const { return tileYCount; }
    std::int32_t OffsetX() const { return offsetX; }
    std::int32_t OffsetY() const { return offsetY; }

    // The tile at column x, row y, or none outside the grid.
    Tile* GetTile(std::int32_t x, std::int32_t y) {
        return x >= 0 && y >= 0 && x < tileXCount && y < tileYCount
                   ? &tiles[static_cast<std::size_t>(y) * static_cast<std::size_t>(tileXCount) +
                            static_cast<std::size_t>(x)]
                   : nullptr;
    }
    // Column and row of a world position (truncated toward zero after the offset is added),
    // or none when it lies off the grid, is not a number or is out of range.
    std::optional<std::pair<std::int32_t, std::int32_t>> TileOf(engine::Vector3 position) const;
    // Whether a world position lies on the grid.
    bool Covers(engine::Vector3 position) const { return TileOf(position).has_value(); }

    // Whether every world point of the rectangle lies on the grid; logs the gap when not.
    bool CheckCovers(float minX, float maxX, float minZ, float maxZ, const std::string& what) const;

    // Registration.
    bool AddActor(GameActor* actor, bool force);
    bool IsAddActor(GameActor* actor, std::int32_t x, std::int32_t y);
    bool IsAddActor(GameActor* actor);
    void RemoveActor(GameActor* actor);
    bool GoTile(GameActor* actor, Tile* tile, engine::Vector3& position);
    // Outside the grid: not blocked, and the zero vector.
    bool IsBlock(std::int32_t x, std::int32_t y);
    engine::Vector3 GetCenterPosition(std::int32_t x, std::int32_t y);
    // Lists the actor on the tile and gives it the tile's handler.
    void Enter(Tile& tile, GameActor* actor);
    // The tile's handler: takes the actor off the tile.
    void OnComeout(Tile& tile, GameActor* actor);

    // Searches.
    static bool IsRange(const GameActor* a, const GameActor* b, std::int32_t range);
    GameActor* FindActor(std::int32_t x, std::int32_t y, ActorSide side);
    GamePawn* FindActor(std::int32_t x, std::int32_t y, ActorSide side, std::int32_t range);
    GamePawn* FindActorNoIntercepter(std::int32_t x, std::int32_t y, ActorSide side,
                                     std::int32_t range);
    std::vector<GamePawn*> FindActors(std::int32_t x, std::int32_t y, ActorSide side,
                                      std::int32_t range);
    // As above, into a list the caller keeps (cleared first), to spare an allocation.
    void FindActors(std::int32_t x, std::int32_t y, ActorSide side, std::int32_t range,
                    std::vector<GamePawn*>& out);
    bool TargetNextPosition(GameActor* actor, std::uint8_t targetX, std::uint8_t targetY,
                            engine::Vector3& position, bool tieBreak);
    std::optional<Tuple<Tile*, std::int32_t>> FindDetour(Tile* tile, std::uint8_t targetX,
                                                         std::uint8_t targetY, std::int32_t depth);

    // Path search.
    std::optional<std::vector<Tile*>> AStar(std::int32_t targetX, std::int32_t targetY,
                                            std::int32_t fromX, std::int32_t fromY,
                                            std::int32_t range);
    std::optional<std::vector<Tile*>> AStar(GameActor* target, GameActor* actor,
                                            std::int32_t range);
    Tile* SearchPath(Tile* current, std::int32_t goalX, std::int32_t goalY, std::int32_t steps,
                     std::int32_t range, const GameActor* target);
    void InsertOpen(Tile* tile);
    void RemoveOpen(Tile* tile);

    // Rings beyond this one lie wholly outside the grid.
    std::int32_t LastRing(std::int32_t x, std::int32_t y) const;

protected:
    void OnCreate() override;

private:
    void Build();
    // The nearest-actor search; interceptors on ground lists are passed over when asked.
    GamePawn* FindNearest(std::int32_t x, std::int32_t y, ActorSide side, std::int32_t range,
                          bool skipGroundInterceptors);
    // Starts a new path search generation, clearing every mark at the wrap.
    void NextSearch();
    std::optional<std::vector<Tile*>> BuildPath(Tile* found, Tile* start);
    // Calls visit(tile) for every tile of ring i around (x, y) inside the grid that lists an
    // actor of the side, in ring order.
    template <class Visit>
    void VisitRing(std::int32_t x, std::int32_t y, std::int32_t i, ActorSide side, Visit&& visit);
    // The tile's masks again after an actor of the side left it.
    void Recount(const Tile& tile, std::size_t side);
    // Leaves every tile entered and enters this one, as CallComeout and Enter do.
    void MoveOnto(Tile& tile, GameActor* actor);
    // The smallest Chebyshev distance, at least 1, from (x, y) to a tile that lists an actor of
    // the side in a listed row; past `last` when there is none up to it.
    std::int64_t FirstListedRing(std::int32_t x, std::int32_t y, ActorSide side,
                                 std::int64_t last) const;
};

}  // namespace game
