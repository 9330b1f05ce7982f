/*
 * Builds a stage's enemy formation by appending StageItem entries to the caller's list. Stages 0
 * to 99 are fixed: Stage1Items lays out a hand-written formation or recurses to an earlier stage,
 * then adds groups or sets levels through SetLevels, which picks items by their distance from the
 * end of the list. The order of the Add calls is therefore part of the data. From stage 100 on,
 * numbered squad templates are appended with levels computed from the stage number, and from
 * Stage3Items on random draws choose the templates.
 */
#include <cstddef>
#include <cstdint>

#include "engine/runtime/log.h"
#include "engine/runtime/random.h"
#include "engine/runtime/text.h"
#include "game/tables/stage_data.h"

namespace game {
namespace {

constexpr PawnKind Be = PawnKind::Berserker2;
constexpr PawnKind Ma = PawnKind::Marauder2;
constexpr PawnKind Gh = PawnKind::Ghost2;
constexpr PawnKind Gm = PawnKind::Golem2;
constexpr PawnKind Ra = PawnKind::Raptor2;

struct Group {
    PawnKind kind;
    std::int16_t x;
    std::int16_t y;
};

// Stages 0 to 19: each is an earlier stage (or nothing, -1) plus one or two groups.
struct SmallStage {
    // Smaller than the entry's own index, which is what ends the recursion in Stage1Items. It need
    // not be the stage just before: 11 builds on 8, so the Berserker2 added by 9 and 10 are absent
    // and two Marauder2 come instead.
    int base;
    Group first;
    Group second;  // kind None: only one group
};

constexpr Group kNone = {PawnKind::None, 0, 0};

constexpr SmallStage kFirstStages[20] = {
    {-1, {Be, 78, 198}, kNone},          // 0
    {0, {Be, 66, 198}, kNone},           // 1
    {1, {Be, 54, 198}, kNone},           // 2
    {2, {Be, 90, 198}, kNone},           // 3
    {3, {Be, 66, 210}, kNone},           // 4
    {4, {Be, 78, 210}, kNone},           // 5
    {3, {Ma, 66, 186}, {Ma, 78, 186}},   // 6
    {6, {Be, 66, 210}, kNone},           // 7
    {7, {Be, 78, 210}, kNone},           // 8
    {8, {Be, 54, 210}, kNone},           // 9
    {9, {Be, 90, 210}, kNone},           // 10
    {8, {Ma, 54, 186}, {Ma, 90, 186}},   // 11
    {11, {Be, 54, 210}, kNone},          // 12
    {12, {Be, 90, 210}, kNone},          // 13
    {11, {Gh, 54, 210}, {Gh, 90, 210}},  // 14
    {14, {Be, 66, 222}, kNone},          // 15
    {15, {Be, 78, 222}, kNone},          // 16
    {14, {Gh, 66, 222}, {Gh, 78, 222}},  // 17
    {17, {Be, 54, 222}, kNone},          // 18
    {18, {Be, 90, 222}, kNone},          // 19
};

// Stages 21 to 42: the stage before plus one Berserker2 here. Stage 22 repeats the cell of 21.
constexpr Group kBerserkerLine[22] = {
    {Be, 90, 198}, {Be, 90, 198}, {Be, 42, 198}, {Be, 102, 198}, {Be, 66, 210}, {Be, 78, 210},
    {Be, 54, 210}, {Be, 90, 210}, {Be, 42, 210}, {Be, 102, 210}, {Be, 66, 222}, {Be, 78, 222},
    {Be, 54, 222}, {Be, 90, 222}, {Be, 42, 222}, {Be, 102, 222}, {Be, 66, 234}, {Be, 78, 234},
    {Be, 54, 234}, {Be, 90, 234}, {Be, 42, 234}, {Be, 102, 234},
};

struct TwoLevels {
    std::uint8_t a;
    std::uint8_t b;
};
// Levels for PassesPQR. From one row to the next a single value rises by 1, as in {2, 1, 1}, {2,
// 2, 1}, {2, 2, 2}.
struct ThreeLevels {
    std::uint8_t p;
    std::uint8_t q;
    std::uint8_t r;
};

// Stages 45 to 50 on 42, and 52 to 61 on 51.
constexpr TwoLevels kLevelsOn42[6] = {{2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}};
constexpr TwoLevels kLevelsOn51[10] = {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2},
                                       {3, 3}, {4, 3}, {4, 4}, {5, 4}, {5, 5}};
// Stages 63 to 77 on 62, and 79 to 99 on 78.
constexpr ThreeLevels kLevelsOn62[15] = {
    {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {2, 2, 2}, {3, 2, 2}, {3, 3, 2},
    {3, 3, 3}, {4, 3, 3}, {4, 4, 3}, {4, 4, 4}, {5, 4, 4}, {5, 5, 4}, {5, 5, 5},
};
constexpr ThreeLevels kLevelsOn78[21] = {
    {1, 1, 0}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {2, 2, 2}, {3, 2, 2}, {3, 3, 2},
    {3, 3, 3}, {4, 3, 3}, {4, 4, 3}, {4, 4, 4}, {5, 4, 4}, {5, 5, 4}, {5, 5, 5},
    {6, 5, 5}, {6, 6, 5}, {6, 6, 6}, {7, 6, 6}, {7, 7, 6}, {7, 7, 7}, {8, 7, 7},
};

void Add(std::vector<StageItem>& items, PawnKind kind, int x, int y, std::uint8_t level = 0) {
    items.emplace_back(kind, x, y, level);
}

void Add(std::vector<StageItem>& items, const Group& group) {
    if (group.kind != PawnKind::None) Add(items, group.kind, group.x, group.y);
}

// The six inner cells x = 42 to 102 of a row.
void AddRow(std::vector<StageItem>& items, PawnKind kind, int y, std::uint8_t level = 0) {
    for (int x = 42; x <= 102; x += 12)
        Add(items, kind, x, y, level);
}

// Sets the level of the items at positions first to last counted from the end (1 is the last),
// never reaching into what the list held before this stage was built.
void SetLevels(std::vector<StageItem>& items, std::size_t start, std::size_t first,
               std::size_t last, std::uint8_t level) {
    for (std::size_t position = first; position <= last; ++position) {
        // Tested before indexing: items.size() - start is the number of items this stage added,
        // and a larger position would hit earlier entries or wrap the unsigned index.
        if (position > items.size() - start) break;
        items[items.size() - position].level = level;
    }
}

// Shares position 10 with PassB, so the later call decides that item: stage 45 runs PassA with 2,
// then PassB with 1, and it ends at 1.
void PassA(std::vector<StageItem>& items, std::size_t start, std::uint8_t level) {
    SetLevels(items, start, 10, 20, level);
}
void PassB(std::vector<StageItem>& items, std::size_t start, std::uint8_t level) {
    SetLevels(items, start, 1, 10, level);
}
// Positions 11 and 12 lie between the ranges and keep their base level. On Stage78 they are the
// two Raptor2 of row 222, which stay at 8; on Stage62 they are the Berserker2 at x = 42 and 54 of
// row 222, which stay at 0.
void PassesPQR(std::vector<StageItem>& items, std::size_t start, const ThreeLevels& levels) {
    SetLevels(items, start, 1, 10, levels.p);
    SetLevels(items, start, 13, 17, levels.q);
    SetLevels(items, start, 18, 22, levels.r);
}

// Starts afresh instead of building on 19. Its 15 items plus one for each of stages 21 to 42 make
// the 37 that the passes of stages 43 to 50 work on.
void Stage20(std::vector<StageItem>& items) {
    AddRow(items, Ma, 174);
    AddRow(items, Gh, 186);
    Add(items, Be, 54, 198);
    Add(items, Be, 66, 198);
    Add(items, Be, 78, 198);
}

void Stage51(std::vector<StageItem>& items) {
    Add(items, Ma, 42, 174, 2);
    for (int x = 54; x <= 90; x += 12)
        Add(items, Gm, x, 174, 1);
    Add(items, Ma, 102, 174, 2);
    AddRow(items, Gh, 186, 2);
    for (int x : {42, 54, 90, 102})
        Add(items, Ra, x, 198, 1);
    // These two and the 18 below are the last 20 items, exactly the span of PassA and PassB.
    // Anything appended after them would shift the levels of stages 52 to 61 onto other cells.
    Add(items, Be, 66, 198);
    Add(items, Be, 78, 198);
    for (int y : {210, 222, 234})
        AddRow(items, Be, y);
}

void Stage62(std::vector<StageItem>& items) {
    Add(items, Gm, 42, 174, 2);
    for (int x = 54; x <= 102; x += 12)
        Add(items, Gm, x, 174, 3);
    AddRow(items, Gh, 186, 3);
    Add(items, Gh, 42, 198, 3);
    Add(items, Gh, 102, 198, 3);
    // The order of x matters: counted from the end, x = 102 is position 17 and takes q, while the
    // other five are positions 18 to 22 and take r. The four cells of row 198 that follow are
    // positions 13 to 16.
    for (int x : {54, 66, 78, 90, 42, 102})
        Add(items, Ra, x, 210);
    for (int x : {90, 54, 66, 78})
        Add(items, Ra, x, 198);
    AddRow(items, Be, 222);
    AddRow(items, Be, 234);
}

void Stage78(std::vector<StageItem>& items) {
    AddRow(items, Gm, 174, 7);
    AddRow(items, Gh, 186, 7);
    Add(items, Gh, 42, 198, 7);
    Add(items, Gh, 102, 198, 7);
    // Listed in append order: the first five land on positions 18 to 22 and take r, the last five
    // on 13 to 17 and take q. Sorting the table would move levels between cells.
    const int raptorCells[10][2] = {{54, 210}, {66, 210}, {78, 210},  {90, 210}, {42, 210},
                                    {54, 198}, {90, 198}, {102, 210}, {66, 198}, {78, 198}};
    for (const auto& cell : raptorCells)
        Add(items, Ra, cell[0], cell[1]);
    Add(items, Ra, 42, 222, 8);
    Add(items, Ra, 102, 222, 8);
    for (int x = 54; x <= 90; x += 12)
        Add(items, Be, x, 222, 1);
    AddRow(items, Be, 234, 1);
}

// Gives the value modulo 256. Stage3Items and Stage4Items count on the wrap for their fourth
// level.
std::uint8_t Low8(std::int64_t value) {
    return static_cast<std::uint8_t>(value);
}

}  // namespace

void StageData::Stage1Items(int stage, std::vector<StageItem>& items) {
    if (stage < 0 || stage > 99) return;
    // Taken before any recursion, so it marks the start of the whole formation, base stage
    // included, and the passes can reach the base stage's items.
    const std::size_t start = items.size();
    if (stage < 20) {
        const SmallStage& small = kFirstStages[stage];
        if (small.base >= 0) Stage1Items(small.base, items);
        Add(items, small.first);
        Add(items, small.second);
    } else if (stage == 20) {
        Stage20(items);
    } else if (stage <= 42) {
        Stage1Items(stage - 1, items);
        Add(items, kBerserkerLine[stage - 21]);
    } else if (stage == 43) {
        Stage1Items(42, items);
        PassA(items, start, 1);
    } else if (stage == 44) {
        Stage1Items(43, items);
        PassB(items, start, 1);
    } else if (stage <= 50) {
        Stage1Items(42, items);
        PassA(items, start, kLevelsOn42[stage - 45].a);
        PassB(items, start, kLevelsOn42[stage - 45].b);
    } else if (stage == 51) {
        Stage51(items);
    } else if (stage <= 61) {
        Stage1Items(51, items);
        PassA(items, start, kLevelsOn51[stage - 52].a);
        PassB(items, start, kLevelsOn51[stage - 52].b);
    } else if (stage == 62) {
        Stage62(items);
    } else if (stage <= 77) {
        Stage1Items(62, items);
        PassesPQR(items, start, kLevelsOn62[stage - 63]);
    } else if (stage == 78) {
        Stage78(items);
    } else {
        Stage1Items(78, items);
        PassesPQR(items, start, kLevelsOn78[stage - 79]);
    }
}

// Needs stage 100 or above, since a negative remainder would push the template numbers out of
// their ranges. The choice repeats every four stages: stage 105 has a = 1 and m = 1, hence
// templates 2, 6 and 10.
void StageData::Stage2Items(int stage, std::vector<StageItem>& items) {
    // Wide enough that no stage number overflows.
    const std::int64_t s = stage;
    const int a = static_cast<int>((s - 100) % 4);
    const int m = static_cast<int>((s - 100) % 2);
    std::int64_t level1 = 0;
    std::int64_t level2 = 0;
    if (s >= 104) {
        // g grows by one every four stages and the two halvings rise in turn: stage 104 has g = 3
        // and levels 1 and 0, stage 108 levels 1 and 1, stage 112 levels 2 and 1.
        const std::int64_t g = Low8((s - 104) / 4 + 3);
        level1 = (g - 1) / 2;
        level2 = (g - 2) / 2;
    }
    Set2Items(a + 1, items, Low8(level1));
    Set2Items(a + 5, items, Low8(level2));
    Set2Items(m + 9, items, Low8(a + 11));
}

void StageData::Stage3Items(int stage, std::vector<StageItem>& items) {
    // Wide enough that no stage number overflows.
    const std::int64_t s = stage;
    const int a = engine::Random::Range(0, 5);
    const int b = engine::Random::Range(0, 5);
    const int c = engine::Random::Range(0, 5);
    // The offsets added below count on Range leaving out its upper bound: a 4 here would ask for
    // template 20, past the last one, and append nothing.
    const int d = engine::Random::Range(0, 4);
    std::int64_t level1 = 30;
    std::int64_t level2 = 30;
    std::int64_t level3 = 30;
    std::int64_t level4 = 0;
    if (s <= 744) {
        // Stage 264 has g = 13 and levels 4, 3, 3; stage 266 has g = 14 and levels 4, 4, 3.
        // Whenever g rises, level4 restarts at 1.
        const std::int64_t g = Low8((s - 206) / 6 + 4);
        level1 = (g - 1) / 3;
        level2 = (g - 2) / 3;
        level3 = (g - 3) / 3;
        level4 = (s - 200) % 6 + 1;
        engine::Log::Info(engine::Format("level1 = {0}", level1));
    } else {
        // Carries on from stage 744, where level4 is 5: 745 + 29 = 774 wraps to 6, and stage 799
        // reaches 60.
        level4 = Low8(s + 29);
    }
    Set3Items(a + 1, items, Low8(level1));
    Set3Items(b + 6, items, Low8(level2));
    Set3Items(c + 11, items, Low8(level3));
    Set3Items(d + 16, items, Low8(level4));
}

void StageData::Stage4Items(int stage, std::vector<StageItem>& items) {
    // Wide enough that no stage number overflows.
    const std::int64_t s = stage;
    const int a = engine::Random::Range(0, 8);
    const int b = engine::Random::Range(0, 8);
    const int c = engine::Random::Range(0, 8);
    const int d = engine::Random::Range(0, 4);
    std::int64_t level1 = 40;
    std::int64_t level2 = 40;
    std::int64_t level3 = 40;
    std::int64_t level4 = 0;
    if (s <= 1519) {
        // Stage 800 has g = 33 and levels 16, 16, 16; stage 1519 has g = 104 and levels 40, 40,
        // 39, just short of the fixed 40s that follow.
        const std::int64_t g = Low8((s - 510) / 10 + 4);
        level1 = (g - 1) / 3 + 6;
        level2 = (g - 2) / 3 + 6;
        level3 = (g - 3) / 3 + 6;
        level4 = (s - 500) % 10 + 1;
    } else {
        // Stage 1520 gives 1537, which wraps to 1; stage 1599 reaches 80.
        level4 = Low8(s + 17);
    }
    Set4Items(a + 1, items, Low8(level1));
    Set4Items(b + 9, items, Low8(level2));
    Set4Items(c + 17, items, Low8(level3));
    Set4Items(d + 25, items, Low8(level4));
}

void StageData::Stage5Items(int stage, std::vector<StageItem>& items) {
    // Wide enough that no stage number overflows.
    const std::int64_t s = stage;
    const int a = engine::Random::Range(0, 14);
    const int b = engine::Random::Range(0, 7);
    const int c = engine::Random::Range(0, 4);
    // One draw steers both set2 and set3; separate draws could pair a third template with cells
    // the second already uses.
    const int d = engine::Random::Range(0, 2);
    // From stage 2501 on the virtual stage grows by two per stage.
    const std::int64_t e = s <= 2500 ? s : 2 * s - 2500;

    // Templates 15-21 leave row 246 free, 22-28 the centre cells; the third template fills
    // what the second left.
    const int set1 = a + 1;
    const int set2 = d == 1 ? b + 22 : b + 15;
    int set3 = 0;
    if (e <= 2419) {
        set3 = d == 1 ? c + 33 : c + 29;
    } else {
        set3 = 37 + d;
    }

    std::int64_t level1 = 0;
    std::int64_t level2 = 0;
    std::int64_t level3 = 0;
    // The bands go by e, not the stage: stage 2550 has e = 2600 and is already in the fourth one.
    if (e <= 2239) {
        const std::int64_t h = Low8((e - 1019) / 20 + 3);
        level1 = (h - 1) / 2 + 14;
        level2 = (h - 2) / 2 + 14;
        level3 = (e - 1019) % 20;
    } else if (e <= 2419) {
        level1 = 45;
        level2 = 45;
        // Climbs from 1 to 180 while the other two hold the 45 they reached at e = 2239.
        level3 = e - 2239;
    } else if (e <= 2599) {
        const std::int64_t h = Low8((e - 2419) / 20 + 3);
        level1 = (h - 1) / 2 + 45;
        level2 = (h - 2) / 2 + 45;
        level3 = (e - 2419) % 20 + 120;
    } else if (e <= 2799) {
        level1 = 50;
        level2 = 50;
        // Runs from 121 at e = 2600 to 320 at e = 2799, so it outgrows eight bits within this
        // band.
        level3 = e - 2479;
    } else {
        const std::int64_t h = Low8((e - 2799) / 20 + 3);
        level1 = (h - 1) / 2 + 50;
        level2 = (h - 2) / 2 + 50;
        level3 = (e - 2799) % 20 + 300;
    }
    Set5Items(set1, items, Low8(level1));
    Set5Items(set2, items, Low8(level2));
    // Passed whole: the eighth-share templates split totals above 255.
    Set5Items(set3, items, static_cast<std::int32_t>(level3));
}

}  // namespace game
