#include "engine/physics/physics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

bool Before(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
}

// The colliders' shapes placed in the world, on a grid over the ground plane (x, z) so that a
// cast tests only the shapes in the cells its segment crosses. A shape is placed again when the
// pose of its object or of anything above it has changed since; everything is laid out anew
// when colliders come or go, or a shape's values are set. Whether a collider is enabled, active
// and on a layer of the mask is read at each cast. The transforms hand over which of them
// changed, and an index from each transform of a chain to the shapes hanging below it finds
// those to place again, so that shapes that stayed are not looked at.
class BroadPhase {
public:
    static constexpr std::size_t kChain = detail::kPlacedChain;
    struct Cells {
        int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
        bool operator==(const Cells&) const = default;
    };
    struct Entry {
        // What each move of a member reads and writes comes first, together.
        Collider* collider;
        // Its object, for good: a component never changes hands. Beside the collider, so that
        // a cast turns away those on other layers or inactive without reading the collider.
        const SceneObject* object;
        // The members changed since the shape was last placed; it is placed again when a cast
        // looks at it.
        std::uint32_t pending = 0;
        // How far it may move, as Drift measures it, and stay in the cells it is listed in
        // (none when negative), and what Drift needs: the members moved since it was listed,
        // how far a step of each moves the shape at most, and their positions then.
        float budget = -1;
        std::uint32_t drifted = 0;
        std::uint32_t seen = 0;
        std::uint8_t depth = 0;
        bool deep = false;
        bool large = false;  // tested by every cast instead of through the grid
        // Whether it is in the lists of its cells: while its object is inactive in the
        // hierarchy it is kept out of them, so that casts do not meet it at all.
        bool listed = false;
        // Whether `shape` is whole; only its bounds are otherwise, until a cast looks at it.
        bool finished = false;
        bool reached = false;  // whether `reach` is that of the linear parts as they are
        // Whether the members below the top one are as they were when Widen last listed it, with
        // the same reach; their part of Drift's size sum is then `sizeBelow`.
        bool belowListed = false;
        float sizeBelow = 0;
        // While an update gathers its changes: whether it is to be placed at the update's end,
        // and whether a member turned.
        bool queued = false;
        bool turned = false;
        bool judged = true;  // false: its drift is judged at the end
        // Whether the node of its top member judges the moves of that member alone (Arm), and
        // that node's place.
        bool armed = false;
        std::uint32_t armedSlot = 0;
        // The collider's transform and those above it, bottom up, as they hung when it was
        // placed; a deeper hierarchy (`deep`) is walked anew at each look instead.
        std::array<const Transform*, kChain> chain{};
        std::array<float, kChain> reach{};
        std::array<Vector3, kChain> listedAt{};
        detail::WorldShape shape;
        std::uint64_t placedAt = 0;     // Transform::watchedChanges() when it was placed
        std::uint64_t listedStamp = 0;  // and when it was listed with its slack
        Cells cells;                    // the cells it is listed in
    };

    void Refresh() {
        if (generation_ != detail::ColliderGeneration()) {
            Rebuild();
        } else if (transforms_ != Transform::watchedChanges() && !Update()) {
            Rebuild();
        }
    }

    // An object whose activity in the hierarchy changed: its colliders' entries go into the
    // lists of their cells or out of them. Entries are those of the colliders there are while
    // the generation stays; until the next rebuild, which reads every object's activity, there
    // is nothing to keep.
    void ActivityChanged(const SceneObject& object) {
        if (generation_ != detail::ColliderGeneration() || cells_.empty()) return;
        // The collider's own transform is the first member of its chain, for good.
        const Transform* t = object.transform();
        const std::uint32_t slot = t->watcherSlot();
        if (slot >= nodes_.size() || nodes_[slot].transform != t) return;
        const Node& node = nodes_[slot];
        const bool active = object.activeInHierarchy();
        for (std::uint32_t k = node.first, end = node.first + node.count; k < end; ++k) {
            const int member = below_[k];
            if ((member & ((1 << kPlaceBits) - 1)) != 0) continue;
            const int index = member >> kPlaceBits;
            Entry& e = entries_[static_cast<std::size_t>(index)];
            if (e.object != &object || e.large || e.listed == active) continue;
            e.listed = active;
            if (active) {
                List(index);
            } else {
                Unlist(index);
            }
        }
    }

    // Makes an entry's shape whole and current, for a cast to test it. Only its members'
    // positions changed since it was last placed, within the cells it is listed in: it still
    // has extent, and its bounds along x and z are finite and fit the grid (a walking root's
    // height is not judged, and a hit needs the ray to cross the box's footprint anyway).
    void Finish(Entry& e) {
        if (e.armed && nodes_[e.armedSlot].moved > e.placedAt) e.pending |= TopBit(e);
        if (e.pending) {
            Place(e, e.pending);
            e.pending = 0;
            e.placedAt = Transform::watchedChanges();
        }
        if (!e.finished) {
            e.collider->FinishShape(e.shape);
            e.finished = true;
        }
    }

    // Calls visit(entry) once for each shape that the segment may meet. With `best` given,
    // cells that the segment reaches only beyond *best are skipped.
    template <class Visit>
    void Candidates(const Ray& ray, float reach, const float* best, Visit&& visit) {
        if (++stamp_ == 0) {
            for (Entry& e : entries_)
                e.seen = 0;
            stamp_ = 1;
        }
        for (int index : large_)
            visit(entries_[static_cast<std::size_t>(index)]);
        if (cells_.empty()) return;

        const float o[2] = {ray.origin.x, ray.origin.z};
        const float d[2] = {ray.direction.x, ray.direction.z};
        const float lo[2] = {originX_, originZ_};
        const int count[2] = {nx_, nz_};
        float tMin = 0.0f;
        float tMax = reach;
        for (int a = 0; a < 2; ++a) {
            const float hi = lo[a] + static_cast<float>(count[a]) * cell_;
            if (d[a] == 0.0f) {
                if (o[a] < lo[a] || o[a] > hi) return;
                continue;
            }
            float t0 = (lo[a] - o[a]) / d[a];
            float t1 = (hi - o[a]) / d[a];
            if (t0 > t1) std::swap(t0, t1);
            tMin = std::max(tMin, t0);
            tMax = std::min(tMax, t1);
        }
        if (!(tMin <= tMax)) return;

        int index[2];
        int step[2];
        float tNext[2];
        for (int a = 0; a < 2; ++a) {
            // Clamped to the grid, cutting the fraction off gives the cell that rounding down
            // gives: the two differ only below zero.
            const float p = o[a] + d[a] * tMin;
            index[a] = std::clamp(static_cast<int>((p - lo[a]) / cell_), 0, count[a] - 1);
            step[a] = d[a] > 0 ? 1 : (d[a] < 0 ? -1 : 0);
            if (step[a] == 0) {
                tNext[a] = Mathf::Infinity;
            } else {
                const float boundary =
                    lo[a] + static_cast<float>(index[a] + (step[a] > 0 ? 1 : 0)) * cell_;
                tNext[a] = (boundary - o[a]) / d[a];
            }
        }
        // A segment that ends in the cell it starts in meets each shape listed there once, so
        // it needs no marks against meeting one twice.
        const int first = tNext[0] < tNext[1] ? 0 : 1;
        if (!(tNext[first] <= tMax) || std::isinf(tNext[first])) {
            if (best && !(tMin <= *best)) return;
            for (int i : cells_[static_cast<std::size_t>(index[1] * nx_ + index[0])])
                visit(entries_[static_cast<std::size_t>(i)]);
            return;
        }
        float tDelta[2];
        for (int a = 0; a < 2; ++a)
            tDelta[a] = step[a] == 0 ? Mathf::Infinity : cell_ / std::abs(d[a]);
        float tCell = tMin;
        while (!best || tCell <= *best) {
            for (int i : cells_[static_cast<std::size_t>(index[1] * nx_ + index[0])]) {
                Entry& e = entries_[static_cast<std::size_t>(i)];
                if (e.seen != stamp_) {
                    e.seen = stamp_;
                    visit(e);
                }
            }
            const int a = tNext[0] < tNext[1] ? 0 : 1;
            if (!(tNext[a] <= tMax) || std::isinf(tNext[a])) break;
            tCell = tNext[a];
            tNext[a] += tDelta[a];
            index[a] += step[a];
            if (index[a] < 0 || index[a] >= count[a]) break;
        }
    }

private:
    static constexpr std::size_t kGridFrom = 16;  // fewer shapes are all tested every cast
    static constexpr int kMaxCellsPerAxis = 256;
    static constexpr float kLargeCells = 8;    // wider shapes are tested every cast
    static constexpr float kSlack = 0.25f;     // of a cell
    static constexpr std::size_t kAhead = 16;  // changed transforms asked for ahead in an update

    static bool Finite(const detail::WorldShape& s) {
        return std::isfinite(s.boundsMin.sqrMagnitude()) &&
               std::isfinite(s.boundsMax.sqrMagnitude());
    }
    static float Extent(Vector3 lo, Vector3 hi) { return std::max(hi.x - lo.x, hi.z - lo.z); }
    static float Extent(const detail::WorldShape& s) { return Extent(s.boundsMin, s.boundsMax); }
    // At least the largest absolute component, and not a number when one is not.
    static float Size(Vector3 v) { return std::abs(v.x) + std::abs(v.y) + std::abs(v.z); }
    // The bits of the members of its chain.
    static std::uint32_t Members(const Entry& e) { return (1u << e.depth) - 1; }
    static const Transform* Top(const Entry& e) { return e.chain[e.depth - 1]; }
    static std::uint32_t TopBit(const Entry& e) { return 1u << (e.depth - 1); }
    // Fills the chain from its member `from` on, walking up from `t`.
    static void Chain(Entry& e, std::size_t from, const Transform* t) {
        e.depth = static_cast<std::uint8_t>(from);
        e.deep = false;
        for (; t; t = t->parent()) {
            if (e.depth == kChain) {
                e.deep = true;
                return;
            }
            e.chain[e.depth++] = t;
        }
    }
    // Whether the pose of a deep entry's object, or of one above it, changed since it was
    // placed.
    static bool Moved(const Entry& e) {
        for (const Transform* t = e.collider->transform(); t; t = t->parent()) {
            if (t->watchedVersion() > e.placedAt) return true;
        }
        return false;
    }
    // Brings the chain of a moved entry up to date, given the members that changed; false when
    // it hangs as it did. Moving under another parent stamps the moved transform, so only a
    // changed member can hang elsewhere now; up to the first that does, the chain is still the
    // collider's own (and alive).
    static bool Rechain(Entry& e, std::uint32_t changed) {
        if (e.deep) {
            Chain(e, 0, e.collider->transform());
            return true;
        }
        for (std::uint32_t m = changed & Members(e); m != 0; m &= m - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(m));
            const Transform* up = e.chain[i]->parent();
            if (up != (i + 1 < e.depth ? e.chain[i + 1] : nullptr)) {
                Chain(e, i + 1, up);
                return true;
            }
        }
        return false;
    }
    // Places the shape, or its bounds alone.
    static bool Place(Entry& e, std::uint32_t changed) {
        if (!e.deep) {
            return e.collider->PlaceShapeAlong(std::span(e.chain.data(), e.depth), changed, e.shape,
                                               e.finished);
        }
        e.finished = true;
        auto placed = e.collider->PlacedShape();
        if (placed) e.shape = *placed;
        return placed.has_value();
    }

    // The cells a shape covers, its bounds widened a little against rounding at cell edges;
    // false when it reaches out of the grid. Within the grid the cell numbers are not negative,
    // so they are rounded down by dropping their fractions, and a number's cell is below a
    // count exactly when the number is.
    bool Span(Vector3 lo, Vector3 hi, Cells& e) const {
        const float pad = cell_ * 1e-3f;
        const float x0 = (lo.x - pad - originX_) / cell_;
        const float x1 = (hi.x + pad - originX_) / cell_;
        const float z0 = (lo.z - pad - originZ_) / cell_;
        const float z1 = (hi.z + pad - originZ_) / cell_;
        if (!(x0 >= 0 && z0 >= 0 && x1 < static_cast<float>(nx_) && z1 < static_cast<float>(nz_)))
            return false;
        e.x0 = static_cast<int>(x0);
        e.x1 = static_cast<int>(x1);
        e.z0 = static_cast<int>(z0);
        e.z1 = static_cast<int>(z1);
        return true;
    }
    bool Span(const detail::WorldShape& s, Cells& e) const {
        return Span(s.boundsMin, s.boundsMax, e);
    }

    // An entry just placed is listed in the cells of its bounds widened by a slack when it can
    // be (true, into `wide`; its own bounds then fit the grid and are not too wide either), so that
    // the moves of its members' positions that keep its bounds within the slack need neither
    // placing it nor listing it again until a cast looks at it. The shape's world offset is the sum
    // over the members of their positions, each mapped by the linear parts of those above it, so a
    // step of a member's position moves the shape by at most the step times the norms of those
    // linear parts (`reach`); the budget leaves room for the roundings of the placements then and
    // now. Spheres, long chains and shapes the slack would make wide or take out of the grid are
    // placed at every move instead.
    bool Widen(Entry& e, Cells& wide) {
        e.budget = -1;
        e.drifted = 0;
        if (e.finished || e.deep) return false;
        const float slack = cell_ * kSlack;
        const Vector3 lo = e.shape.boundsMin - Vector3(slack, slack, slack);
        const Vector3 hi = e.shape.boundsMax + Vector3(slack, slack, slack);
        if (!(Extent(lo, hi) <= kLargeCells * cell_) || !Span(lo, hi, wide)) return false;
        if (!e.reached) {
            float reach = 1;
            for (std::size_t i = e.depth; i-- > 0;) {
                e.reach[i] = reach;
                // The rotation's matrix is |q|^2 times a turn plus (1 - |q|^2) times one; the
                // scale multiplies its columns.
                const Quaternion q = e.chain[i]->localRotation();
                const float q2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
                const float norm =
                    (1.7321f * q2 + std::abs(1 - q2)) * Size(e.chain[i]->localScale());
                reach *= std::max(norm, 1.0f) * (1 + 1.0f / 4096);
            }
            e.reached = true;
            e.belowListed = false;
        }
        // The sum runs bottom up; that of the members below the top is kept while they stay.
        const std::size_t top = e.depth - 1;
        float size = e.sizeBelow;
        if (!e.belowListed) {
            size = 0;
            for (std::size_t i = 0; i < top; ++i) {
                e.listedAt[i] = e.chain[i]->localPosition();
                size += e.reach[i] * Size(e.listedAt[i]);
            }
            e.sizeBelow = size;
            e.belowListed = true;
        }
        e.listedAt[top] = e.chain[top]->localPosition();
        size += e.reach[top] * Size(e.listedAt[top]);
        const float bounds = Size(e.shape.boundsMin) + Size(e.shape.boundsMax);
        if (!(size < 1e18f && bounds < 1e18f)) return false;
        const float budget = slack - (3 * size + 3 * bounds + slack) * (1.0f / 16384);
        if (!(budget > 0)) return false;
        e.budget = budget;
        e.listedStamp = Transform::watchedChanges();
        return true;
    }
    // At least how far the moves of its members since it was listed have moved it. Only an
    // unturned entry drifts, with the bits of the members its chain has.
    static float Drift(const Entry& e) {
        float drift = 0;
        for (std::uint32_t m = e.drifted; m != 0; m &= m - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(m));
            drift += e.reach[i] * Size(e.chain[i]->localPosition() - e.listedAt[i]);
        }
        return drift * (1 + 1.0f / 1024);
    }
    // Most moves are of the top member alone (a unit walking), the only member of that node's
    // entry. While the entry has drifted by moves of that member alone, its node keeps what
    // Drift reads, so that each move is judged there without the entry; the entry's own pending
    // and drifted members then leave out the top one, and the node's stamp of the last update
    // that judged a move tells whether it moved since the entry was placed and since it was
    // listed. Only the node is read then, never the member: above a member moved under another
    // parent, the top may be gone.
    void Arm(int index) {
        Entry& e = entries_[static_cast<std::size_t>(index)];
        if (e.budget < 0 || e.deep || e.depth == 0 || (e.drifted & ~TopBit(e)) != 0) return;
        const std::uint32_t slot = Top(e)->watcherSlot();
        Node& node = nodes_[slot];
        if (node.count != 1) return;
        node.budget = e.budget;
        node.listedAt = e.listedAt[e.depth - 1];
        node.moved = 0;
        e.armed = true;
        e.armedSlot = slot;
    }
    // Takes the top member's moves back into the entry.
    static void Fold(Entry& e, std::uint64_t moved) {
        e.armed = false;
        if (moved > e.placedAt) e.pending |= TopBit(e);
        if (moved > e.listedStamp) e.drifted |= TopBit(e);
    }
    void Disarm(Entry& e) {
        Node& node = nodes_[e.armedSlot];
        node.budget = -1;
        Fold(e, node.moved);
    }
    void List(int index) {
        const Cells& e = entries_[static_cast<std::size_t>(index)].cells;
        for (int z = e.z0; z <= e.z1; ++z)
            for (int x = e.x0; x <= e.x1; ++x)
                cells_[static_cast<std::size_t>(z * nx_ + x)].push_back(index);
    }
    // From the cells it is listed in to `to`: out of those it leaves, into those it enters.
    void Relist(int index, const Cells& to) {
        const Cells& from = entries_[static_cast<std::size_t>(index)].cells;
        auto in = [](const Cells& c, int x, int z) {
            return x >= c.x0 && x <= c.x1 && z >= c.z0 && z <= c.z1;
        };
        for (int z = from.z0; z <= from.z1; ++z) {
            for (int x = from.x0; x <= from.x1; ++x) {
                if (!in(to, x, z)) Unlist(index, x, z);
            }
        }
        for (int z = to.z0; z <= to.z1; ++z) {
            for (int x = to.x0; x <= to.x1; ++x) {
                if (!in(from, x, z)) cells_[static_cast<std::size_t>(z * nx_ + x)].push_back(index);
            }
        }
    }
    void Unlist(int index, int x, int z) {
        auto& cell = cells_[static_cast<std::size_t>(z * nx_ + x)];
        auto it = std::find(cell.begin(), cell.end(), index);
        *it = cell.back();
        cell.pop_back();
    }
    void Unlist(int index) {
        const Cells& e = entries_[static_cast<std::size_t>(index)].cells;
        for (int z = e.z0; z <= e.z1; ++z) {
            for (int x = e.x0; x <= e.x1; ++x)
                Unlist(index, x, z);
        }
    }

    // Lists each entry under every transform of its chain, with the member's place in it; a
    // deep entry is looked at each time instead. Only when every chain is current, so that
    // every member is alive.
    void Index() {
        for (Entry& e : entries_) {
            if (e.armed) Fold(e, nodes_[e.armedSlot].moved);
        }
        nodes_.clear();
        deep_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            if (e.deep) deep_.push_back(static_cast<int>(i));
            for (std::size_t k = 0; k < e.depth; ++k) {
                const Transform* t = e.chain[k];
                std::uint32_t slot = t->watcherSlot();
                if (slot >= nodes_.size() || nodes_[slot].transform != t) {
                    slot = static_cast<std::uint32_t>(nodes_.size());
                    t->SetWatcherSlot(slot);
                    nodes_.push_back({.transform = t});
                }
                ++nodes_[slot].count;
            }
        }
        std::uint32_t at = 0;
        for (Node& node : nodes_) {
            node.first = at;
            at += node.count;
            node.count = 0;
        }
        below_.resize(at);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            for (std::size_t k = 0; k < e.depth; ++k) {
                Node& node = nodes_[e.chain[k]->watcherSlot()];
                below_[node.first + node.count++] = Member(static_cast<int>(i), k);
            }
        }
        for (std::size_t i = 0; i < entries_.size(); ++i)
            Arm(static_cast<int>(i));
        indexed_ = true;
    }
    // An entry and a place in its chain, in one number.
    static constexpr int kPlaceBits = 3;
    static_assert(kChain <= 1u << kPlaceBits);
    static int Member(int entry, std::size_t place) {
        return entry << kPlaceBits | static_cast<int>(place);
    }

    // Places again the shapes whose pose changed; false when the layout no longer fits them.
    // Out of line, so that the casts that find nothing changed only compare two counts.
    [[gnu::noinline]] bool Update() {
        Transform::TakeWatchedChanged(changed_);
        // Each change of a member is judged as it is met: a shape whose members only moved, and
        // that Drift finds still within its slack, stays as it is listed. The drift of a part of
        // its moved members is at most that of them all, so a shape that any of these judgements
        // lets stay is one the last would let stay. The others are placed once each at the end,
        // when all their members' changes are known. Plain arrays, as this runs for every moved
        // box: an entry is queued once, at its first change that needs it.
        moved_.resize(entries_.size());
        int* const queue = moved_.data();
        std::size_t queued = 0;
        Entry* const entries = entries_.data();
        // `beyond`: the top member's node found this move of it alone beyond the budget, as
        // Drift would.
        auto mark = [&](int index, std::uint32_t members, bool turned, bool beyond) {
            Entry& e = entries[index];
            if (e.armed) Disarm(e);
            if (turned || (members & ~TopBit(e)) != 0) e.belowListed = false;
            e.pending |= members;
            if (e.queued) {
                e.turned |= turned;
                if (!turned) e.drifted |= members;
                return;
            }
            if (turned || e.deep) {
                e.turned = true;
            } else if (e.budget >= 0) {
                e.drifted |= members;
                // Drift reads its moved members. The one met now is alive; above a member moved
                // under another parent, those met earlier may be gone, so with them it waits to
                // the end, when a turn has been seen if there was one.
                if (e.drifted != members) {
                    e.judged = false;
                } else if (!beyond && Drift(e) <= e.budget) {
                    return;
                }
            }
            e.queued = true;
            queue[queued++] = index;
        };
        Node* const nodes = nodes_.data();
        const std::uint64_t now = Transform::watchedChanges();
        const std::size_t nodeCount = nodes_.size();
        const int* const below = below_.data();
        // The changed transforms lie all over memory, and the walk would wait for each in turn:
        // the one some places ahead is asked for while those before it are judged.
        // A member whose rotation, scale or parent changed since the last update marks its
        // entries as turned. An entry is placed whole at the first update after such a change,
        // so this is whether one changed since the entry was placed whole.
        Transform* const* const changed = changed_.data();
        const std::size_t changedCount = changed_.size();
        const std::size_t ahead = changedCount > kAhead ? changedCount - kAhead : 0;
        for (std::size_t c = 0; c < changedCount; ++c) {
            if (c < ahead) changed[c + kAhead]->PrefetchWatched();
            const Transform* t = changed[c];
            const std::uint32_t slot = t->watcherSlot();
            if (slot >= nodeCount || nodes[slot].transform != t) continue;
            Node& node = nodes[slot];
            const bool turned = t->watchedLinearVersion() > transforms_;
            // The one member hangs under nothing, so the shape moves by its step along each
            // axis, and only x and z place it in cells: the larger of those two steps is at most
            // Drift's sum of them all. Not a number is never within.
            const bool armed = node.budget >= 0 && !turned;
            if (armed) {
                const Vector3 step = t->localPosition() - node.listedAt;
                if (std::abs(step.x) * (1 + 1.0f / 1024) <= node.budget &&
                    std::abs(step.z) * (1 + 1.0f / 1024) <= node.budget) {
                    node.moved = now;
                    continue;
                }
            }
            for (std::uint32_t k = node.first, end = node.first + node.count; k < end; ++k) {
                const int member = below[k];
                mark(member >> kPlaceBits, 1u << (member & ((1 << kPlaceBits) - 1)), turned, armed);
            }
        }
        for (int i : deep_) {
            if (Moved(entries_[static_cast<std::size_t>(i)])) mark(i, ~0u, true, false);
        }
        for (std::size_t n = 0; n < queued; ++n) {
            const int index = queue[n];
            Entry& e = entries[index];
            e.queued = false;
            if (!e.judged) {
                e.judged = true;
                if (!e.turned && Drift(e) <= e.budget) continue;
            }
            // A member that hangs elsewhere now was stamped as turned when it moved there, and
            // the chain was current when the entry was last placed: unturned, it hangs as it did.
            // Members that changed earlier and only moved are among the pending ones too; none
            // of them hangs elsewhere.
            if (e.turned) {
                e.turned = false;
                e.reached = false;
                if (Rechain(e, e.pending)) {
                    indexed_ = false;
                    e.pending = ~0u;
                }
            }
            // Placed where it stays: should it no longer fit, everything is laid out anew.
            if (!Place(e, e.pending) || !Finite(e.shape)) return false;
            e.pending = 0;
            e.placedAt = Transform::watchedChanges();
            if (e.large) continue;
            Cells cells;
            if (!Widen(e, cells) &&
                (Extent(e.shape) > kLargeCells * cell_ || !Span(e.shape, cells))) {
                return false;
            }
            if (cells != e.cells) {
                if (e.listed) Relist(index, cells);
                e.cells = cells;
            }
            if (indexed_) Arm(index);
        }
        transforms_ = Transform::watchedChanges();
        if (!indexed_) Index();
        return true;
    }

    void Rebuild() {
        entries_.clear();
        large_.clear();
        for (auto& cell : cells_)
            cell.clear();
        // Everything is placed anew: what changed before does not matter.
        Transform::TakeWatchedChanged(changed_);
        transforms_ = Transform::watchedChanges();
        generation_ = detail::ColliderGeneration();
        for (Collider* collider : detail::AllColliders()) {
            if (!collider->gameObject()) continue;
            collider->transform()->Watch();
            collider->gameObject()->WatchActivity();
            Entry e{
                .collider = collider, .object = collider->gameObject(), .placedAt = transforms_};
            Chain(e, 0, collider->transform());
            if (Place(e, ~0u)) entries_.push_back(e);
        }
        Index();

        std::vector<float> sizes;
        for (const Entry& e : entries_) {
            if (Finite(e.shape)) sizes.push_back(Extent(e.shape));
        }
        auto allLarge = [&] {
            large_.clear();
            cells_.clear();
            nx_ = nz_ = 0;
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                entries_[i].large = true;
                large_.push_back(static_cast<int>(i));
            }
        };
        if (entries_.size() < kGridFrom || sizes.empty()) return allLarge();
        // Cells about twice as wide as a typical shape.
        const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
        std::nth_element(sizes.begin(), middle, sizes.end());
        cell_ = std::max(2.0f * *middle, 0.25f);

        float minX = Mathf::Infinity, minZ = Mathf::Infinity;
        float maxX = -Mathf::Infinity, maxZ = -Mathf::Infinity;
        for (Entry& e : entries_) {
            e.large = !Finite(e.shape) || Extent(e.shape) > kLargeCells * cell_;
            if (e.large) continue;
            minX = std::min(minX, e.shape.boundsMin.x);
            minZ = std::min(minZ, e.shape.boundsMin.z);
            maxX = std::max(maxX, e.shape.boundsMax.x);
            maxZ = std::max(maxZ, e.shape.boundsMax.z);
        }
        if (!(minX <= maxX)) return allLarge();
        // Room around the shapes as they stand, so that small moves keep the layout.
        const float margin = std::max({cell_, (maxX - minX) * 0.25f, (maxZ - minZ) * 0.25f});
        minX -= margin;
        minZ -= margin;
        maxX += margin;
        maxZ += margin;
        cell_ = std::max(cell_, std::max(maxX - minX, maxZ - minZ) / kMaxCellsPerAxis);
        originX_ = minX;
        originZ_ = minZ;
        nx_ = std::clamp(static_cast<int>(std::ceil((maxX - minX) / cell_)), 1, kMaxCellsPerAxis);
        nz_ = std::clamp(static_cast<int>(std::ceil((maxZ - minZ) / cell_)), 1, kMaxCellsPerAxis);
        cells_.resize(static_cast<std::size_t>(nx_ * nz_));
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (!e.large && !Widen(e, e.cells) && !Span(e.shape, e.cells)) e.large = true;
            if (e.large) {
                large_.push_back(static_cast<int>(i));
            } else {
                e.listed = e.object->activeInHierarchy();
                if (e.listed) List(static_cast<int>(i));
                Arm(static_cast<int>(i));
            }
        }
    }

    std::uint64_t transforms_ = ~0ull;
    std::uint64_t generation_ = ~0ull;
    std::vector<Entry> entries_;
    std::vector<int> large_;
    float originX_ = 0, originZ_ = 0, cell_ = 1;
    int nx_ = 0, nz_ = 0;
    std::vector<std::vector<int>> cells_;
    std::uint32_t stamp_ = 0;

    // A transform of some chain and the entries below it, at below_[first, first + count).
    struct Node {
        const Transform* transform;
        std::uint32_t first = 0, count = 0;
        // Armed while not negative: the budget and listed position of the top member of its one
        // entry.
        float budget = -1;
        Vector3 listedAt;
        std::uint64_t moved = 0;  // the last update that judged a move of it there
    };
    std::vector<Node> nodes_;
    std::vector<int> below_;
    std::vector<int> deep_;
    bool indexed_ = false;
    std::vector<Transform*> changed_;
    std::vector<int> moved_;  // the entries to place at an update's end; room for all
};

// Never freed: objects that outlive the statics (an engine made before the first cast) still
// tell it when they are deactivated on their way out.
BroadPhase& World() {
    static BroadPhase& world = []() -> BroadPhase& {
        auto* made = new BroadPhase;
        SceneObject::SetActivityWatcher(
            [](SceneObject& object) { World().ActivityChanged(object); });
        return *made;
    }();
    return world;
}

// Tests a candidate that passed the layer and hittable checks; out of line, so that the
// checks, which turn most candidates away, stay in the cell walk.
template <class OnHit>
[[gnu::noinline]] void Test(BroadPhase& world, BroadPhase::Entry& e, const Ray& ray,
                            float maxDistance, OnHit& onHit) {
    world.Finish(e);
    if (auto contact = detail::Intersect(e.shape, ray, maxDistance)) {
        onHit(RaycastHit{contact->point, contact->normal, contact->distance, e.collider});
    }
}

// Calls onHit for every collider the segment meets, in no particular order; `best`, when
// given, lets the search skip what lies beyond the nearest hit so far.
template <class OnHit>
void Cast(Ray ray, float maxDistance, std::uint32_t layerMask, const float* best, OnHit&& onHit) {
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return;
    if (!std::isfinite(ray.origin.sqrMagnitude()) || !std::isfinite(ray.direction.sqrMagnitude()))
        return;
    // A ray made as a Ray is a unit already; normalising it again could move its last bits.
    if (std::abs(ray.direction.sqrMagnitude() - 1.0f) > 1e-6f)
        ray.direction = ray.direction.normalized();
    if (ray.direction == Vector3::zero()) return;
    BroadPhase& world = World();
    world.Refresh();
    world.Candidates(ray, maxDistance, best, [&](BroadPhase::Entry& e) {
        // An object's layer is always one of the 32 (SetLayer clamps it).
        const auto layer = static_cast<unsigned>(e.object->layer());
        if (((1u << (layer & 31u)) & layerMask) == 0 || !e.object->activeInHierarchy() ||
            !e.collider->isHittable()) {
            return;
        }
        Test(world, e, ray, maxDistance, onHit);
    });
}

}  // namespace

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

SceneObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           std::uint32_t layerMask) {
    return Raycast(Ray(origin, direction), maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance,
                                           std::uint32_t layerMask) {
    std::optional<RaycastHit> first;
    float best = Mathf::Infinity;
    Cast(ray, maxDistance, layerMask, &best, [&](const RaycastHit& hit) {
        if (!first || Before(hit, *first)) {
            first = hit;
            best = hit.distance;
        }
    });
    return first;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                            std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, maxDistance, layerMask, hits);
    return hits;
}

void Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                         std::vector<RaycastHit>& hits) {
    hits.clear();
    Cast(ray, maxDistance, layerMask, nullptr, [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::sort(hits.begin(), hits.end(), Before);
}

}  // namespace engine
