/*
 * Checks the four StageData builders, Set2Items to Set5Items, each of which appends one numbered
 * template of enemy placements to a list. Builders describes what to expect: groups of consecutive
 * template numbers that share the same cells and the same pool of kinds. The tests build templates
 * and compare them with these groups, then combine one template from each of several groups to see
 * that they fill the square zone without overlap. The last tests look at how a stage level is
 * divided among the placements of a template.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/tables/stage_data.h"
#include "game/tables/stage_item_printer.h"

namespace game {
namespace {

using Cell = std::pair<int, int>;  // (x, y)
using Builder = std::function<void(int, std::vector<StageItem>&, int)>;

// Columns stand 12 apart and mirror about x = 72, so 30 pairs with 114. The six-column list is the
// same one without its outer pair.
const std::vector<int> kColumns8 = {30, 42, 54, 66, 78, 90, 102, 114};
const std::vector<int> kColumns6 = {42, 54, 66, 78, 90, 102};

// The zone is square: the rows reuse the column values shifted by 132, so 30 becomes y = 162 and
// 114 becomes y = 246. Eight columns make 64 cells and six make 36.
std::set<Cell> Zone(const std::vector<int>& columns) {
    std::set<Cell> zone;
    for (int y : columns) {
        for (int x : columns)
            zone.insert({x, y + 132});
    }
    return zone;
}

// Short codes for the kind lists in Builders. They cover the enemy kinds except Interceptor2,
// which no template is expected to use.
const std::map<std::string, PawnKind> kCodes = {
    {"Be", PawnKind::Berserker2}, {"Ma", PawnKind::Marauder2}, {"Gh", PawnKind::Ghost2},
    {"Gm", PawnKind::Golem2},     {"Ra", PawnKind::Raptor2},   {"Sp", PawnKind::Spirit2},
    {"Hu", PawnKind::Hunter2},    {"Gl", PawnKind::Goliath2},  {"Ti", PawnKind::Titan2},
    {"Vi", PawnKind::Viking2},    {"Rv", PawnKind::Raven2},    {"Sc", PawnKind::Scourge2},
    {"Va", PawnKind::Valkyrie2},  {"Re", PawnKind::Reaper2},   {"Wa", PawnKind::Wasp2},
    {"Th", PawnKind::Thor2},      {"If", PawnKind::Inferno2},  {"Ae", PawnKind::Aegis2},
    {"Ze", PawnKind::Zeus2},      {"He", PawnKind::Hercules2}, {"Od", PawnKind::Odin2},
    {"In", PawnKind::Infinity2},
};

// Splits the text at spaces. A code that is not in the map throws, so a typing error in the
// expected data fails and does not shrink the set unnoticed.
std::set<PawnKind> Kinds(const std::string& codes) {
    std::set<PawnKind> kinds;
    std::istringstream in(codes);
    std::string code;
    while (in >> code)
        kinds.insert(kCodes.at(code));
    return kinds;
}

struct Row {
    int y;
    std::vector<int> xs;  // empty: every column of the zone
};

// Templates first to last, both included, fill exactly these rows. The kinds are those the group
// uses as a whole; a single template may use fewer of them.
struct Group {
    int first;
    int last;
    std::vector<Row> rows;
    std::string kinds;
};

// The columns stand in for a row with an empty list, and count is the highest valid template
// number.
struct BuilderCase {
    const char* name;
    Builder build;
    std::vector<int> columns;
    std::vector<Group> groups;
    int count;
};

// Centre and sides together give the eight columns, which lets two groups share one row.
const std::vector<int> kCentre = {54, 66, 78, 90};
const std::vector<int> kSides = {30, 42, 102, 114};

std::vector<BuilderCase> Builders() {
    return {
        {"Set2Items",
         [](int set, std::vector<StageItem>& items, int level) {
             // The level is narrowed to a byte here, as in the next two builders.
             StageData::Set2Items(set, items, static_cast<std::uint8_t>(level));
         },
         kColumns6,
         {{1, 4, {{174, {}}, {186, {}}, {198, {42, 54, 66}}}, "Gm Ra Sp Hu Gl"},
          {5, 8, {{198, {78, 90, 102}}, {210, {}}, {222, {}}}, "Gm Ra Sp Hu Gl"},
          {9, 10, {{234, {}}}, "Be Hu"}},
         10},
        {"Set3Items",
         [](int set, std::vector<StageItem>& items, int level) {
             StageData::Set3Items(set, items, static_cast<std::uint8_t>(level));
         },
         kColumns8,
         {{1, 5, {{162, {}}, {174, {}}, {186, {66, 78}}}, "Gm Ra Sp Hu Gl Ti Vi Rv"},
          {6,
           10,
           {{186, {30, 42, 54, 90, 102, 114}}, {198, {}}, {210, kCentre}},
           "Gm Ra Sp Hu Gl Ti Vi Rv"},
          {11, 15, {{210, kSides}, {222, {}}, {234, kColumns6}}, "Gm Ra Sp Hu Gl Ti Vi Rv"},
          {16, 19, {{234, {30, 114}}, {246, {}}}, "Ma Gh Gm Ra Sp Hu"}},
         19},
        {"Set4Items",
         [](int set, std::vector<StageItem>& items, int level) {
             StageData::Set4Items(set, items, static_cast<std::uint8_t>(level));
         },
         kColumns8,
         {{1, 8, {{162, {}}, {174, {}}, {186, kCentre}}, "Ti Vi Rv Sc Va Re Wa Th If Ae"},
          {9, 16, {{186, kSides}, {198, {}}, {210, {}}}, "Ti Vi Rv Sc Va Re Wa Th If Ae"},
          {17, 24, {{222, {}}, {234, {}}, {246, kSides}}, "Ti Vi Rv Sc Va Re Wa Th If Ae"},
          {25, 28, {{246, kCentre}}, "Ti Vi Rv If Ae"}},
         28},
        {"Set5Items",
         [](int set, std::vector<StageItem>& items, int level) {
             // This builder takes the level as a full int, because its later templates divide
             // levels above 255 into shares.
             StageData::Set5Items(set, items, level);
         },
         kColumns8,
         {{1,
           14,
           {{162, {}}, {174, {}}, {186, {}}, {198, kSides}},
           "Va Re Wa Th If Ae Ze He Od In"},
          {15,
           21,
           {{198, kCentre}, {210, {}}, {222, {}}, {234, {}}},
           "Va Re Wa Th If Ae Ze He Od In"},
          {22,
           28,
           {{210, kSides}, {222, {}}, {234, {}}, {246, {}}},
           "Va Re Wa Th If Ae Ze He Od In"},
          {29, 32, {{246, {}}}, "Ti Vi Rv Sc Re Wa If"},
          {33, 36, {{198, kCentre}, {210, kCentre}}, "Ti Vi Rv Sc Th If Ae"},
          {37, 37, {{246, {}}}, "In"},
          {38, 38, {{198, kCentre}, {210, kCentre}}, "In"}},
         38},
    };
}

// Lists the cells row by row and, within a row, in the order of its columns, which is the order
// the builders must append in.
std::vector<Cell> ReadingOrder(const Row* begin, const Row* end, const std::vector<int>& columns) {
    std::vector<Cell> cells;
    for (const Row* row = begin; row != end; ++row) {
        for (int x : row->xs.empty() ? columns : row->xs)
            cells.push_back({x, row->y});
    }
    return cells;
}

// Builds one template into an empty list. The level can be left out where only cells and kinds are
// compared.
std::vector<StageItem> Build(const BuilderCase& builder, int set, int level = 0) {
    std::vector<StageItem> items;
    builder.build(set, items, level);
    return items;
}

TEST(SquadTemplatesTest, NumbersOutsideTheRangeAppendNothing) {
    const StageItem marker(PawnKind::Zeus2, 1, 2, 3);
    const auto builders = Builders();
    for (const auto& builder : builders) {
        // 0 and count + 1 lie directly outside the valid range on either side. The marker shows
        // that the list is neither extended nor cleared.
        for (int set : {0, -1, builder.count + 1, 1000}) {
            std::vector<StageItem> items = {marker};
            builder.build(set, items, 5);
            EXPECT_EQ(items, std::vector<StageItem>{marker}) << builder.name << " " << set;
        }
    }
}

TEST(SquadTemplatesTest, AppendsAfterWhatTheListHolds) {
    const StageItem marker(PawnKind::Zeus2, 1, 2, 3);
    std::vector<StageItem> items = {marker, marker};
    // Template 9 fills one row of six, so the two markers grow to eight items. Its placements
    // carry the level 5 undivided.
    StageData::Set2Items(9, items, 5);
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0], marker);
    EXPECT_EQ(items[1], marker);
    const std::vector<StageItem> expected = {
        {PawnKind::Hunter2, 42, 234, 5},    {PawnKind::Berserker2, 54, 234, 5},
        {PawnKind::Berserker2, 66, 234, 5}, {PawnKind::Berserker2, 78, 234, 5},
        {PawnKind::Berserker2, 90, 234, 5}, {PawnKind::Hunter2, 102, 234, 5},
    };
    EXPECT_EQ(std::vector<StageItem>(items.begin() + 2, items.end()), expected);
}

TEST(SquadTemplatesTest, EveryTemplateFillsItsFootprintInReadingOrder) {
    for (const auto& builder : Builders()) {
        int next = 1;
        for (const Group& group : builder.groups) {
            // Each group must start where the one before ended, so the expected data leaves no
            // template number untested.
            ASSERT_EQ(group.first, next) << builder.name;
            next = group.last + 1;
            const auto footprint = ReadingOrder(
                group.rows.data(), group.rows.data() + group.rows.size(), builder.columns);
            std::set<PawnKind> used;
            for (int set = group.first; set <= group.last; ++set) {
                SCOPED_TRACE(std::string(builder.name) + " " + std::to_string(set));
                const auto items = Build(builder, set);
                std::vector<Cell> cells;
                for (const StageItem& item : items) {
                    cells.push_back({item.x, item.y});
                    used.insert(item.type);
                }
                // Compares sequences and not sets, so a wrong order or a cell used twice fails as
                // well.
                EXPECT_EQ(cells, footprint);
            }
            // Checked after the whole group. The union must equal the listed kinds, so both an
            // extra kind and an unused one are noticed.
            EXPECT_EQ(used, Kinds(group.kinds)) << builder.name << " " << group.first;
        }
        EXPECT_EQ(next, builder.count + 1) << builder.name;
    }
}

// One template from each listed group, in every combination.
void ForEachCombination(const BuilderCase& builder, const std::vector<int>& groups,
                        const std::function<void(const std::vector<StageItem>&)>& check,
                        std::size_t depth = 0, std::vector<StageItem> items = {}) {
    // Here the list holds one template from each chosen group, and the recursion ends.
    if (depth == groups.size()) {
        check(items);
        return;
    }
    const Group& group = builder.groups[static_cast<std::size_t>(groups[depth])];
    for (int set = group.first; set <= group.last; ++set) {
        // Each branch extends its own copy, so the next template starts from the same prefix and
        // not from what this one appended.
        std::vector<StageItem> more = items;
        builder.build(set, more, 0);
        ForEachCombination(builder, groups, check, depth + 1, more);
    }
}

TEST(SquadTemplatesTest, OneTemplateOfEachGroupCoversTheZoneOnce) {
    const auto builders = Builders();
    // The first number is the position in Builders, and the others are positions in its groups,
    // counted from 0.
    struct Filling {
        std::size_t builder;
        std::vector<int> groups;
    };
    // Set5Items has several ways to fill the zone. After group 0, group 1 leaves the row at 246
    // open, which group 3 or 5 closes; group 2 leaves the centres of the rows at 198 and 210 open,
    // which group 4 or 6 closes.
    const Filling fillings[] = {
        {0, {0, 1, 2}}, {1, {0, 1, 2, 3}}, {2, {0, 1, 2, 3}}, {3, {0, 1, 3}},
        {3, {0, 1, 5}}, {3, {0, 2, 4}},    {3, {0, 2, 6}},
    };
    for (const Filling& filling : fillings) {
        const BuilderCase& builder = builders[filling.builder];
        const auto zone = Zone(builder.columns);
        int combinations = 0;
        ForEachCombination(builder, filling.groups, [&](const std::vector<StageItem>& items) {
            ++combinations;
            std::set<Cell> cells;
            for (const StageItem& item : items)
                cells.insert({item.x, item.y});
            // Equal size and an equal set of cells together rule out a cell that is used twice.
            ASSERT_EQ(items.size(), zone.size()) << builder.name;
            ASSERT_EQ(cells, zone) << builder.name;
        });
        // Without the counter, a recursion that reached no combination would pass with nothing
        // checked. The first filling alone has 4 * 4 * 2 = 32.
        EXPECT_GT(combinations, 0);
    }
}

TEST(SquadTemplatesTest, KindsAreMirrorSymmetric) {
    for (const auto& builder : Builders()) {
        // In the six-column builder the row at 198 is split into a left and a right half in
        // different templates. Such a half has no mirror cell in its own template, so only rows
        // with all six cells are compared there.
        const bool fullRowsOnly = builder.columns.size() == 6;
        for (int set = 1; set <= builder.count; ++set) {
            SCOPED_TRACE(std::string(builder.name) + " " + std::to_string(set));
            std::map<Cell, PawnKind> kinds;
            std::map<int, int> perRow;
            for (const StageItem& item : Build(builder, set)) {
                kinds[{item.x, item.y}] = item.type;
                ++perRow[item.y];
            }
            for (const auto& [cell, kind] : kinds) {
                if (fullRowsOnly && perRow[cell.second] != 6) continue;
                // Mirrors about x = 72: 42 becomes 102, and the row stays the same.
                const auto mirror = kinds.find({144 - cell.first, cell.second});
                ASSERT_NE(mirror, kinds.end()) << cell.first << ", " << cell.second;
                EXPECT_EQ(mirror->second, kind) << cell.first << ", " << cell.second;
            }
        }
    }
}

TEST(SquadTemplatesTest, OnlyOneTemplateRepeatsAnother) {
    std::vector<std::string> repeats;
    for (const auto& builder : Builders()) {
        for (int a = 1; a <= builder.count; ++a) {
            for (int b = a + 1; b <= builder.count; ++b) {
                // Built with level 9, which does not divide evenly, so templates that differ only
                // in how they share the level do not count as equal.
                if (Build(builder, a, 9) == Build(builder, b, 9)) {
                    repeats.push_back(std::string(builder.name) + " " + std::to_string(a) + "=" +
                                      std::to_string(b));
                }
            }
        }
    }
    // Templates 13 and 14 are expected to be identical, and the exact list makes any further pair
    // fail.
    EXPECT_EQ(repeats, std::vector<std::string>{"Set4Items 13=14"});
}

std::vector<int> Levels(const std::vector<StageItem>& items) {
    std::vector<int> levels;
    for (const StageItem& item : items)
        levels.push_back(item.level);
    return levels;
}

TEST(SquadTemplatesTest, HalvesSplitTheLevelLeftAndRight) {
    struct Case {
        int level;
        int left;
        int right;
    };
    // The left half is rounded down and the right half takes the rest: 9 becomes 4 and 5, and 1
    // becomes 0 and 1. At 255 the halves are 127 and 128, so neither is cut off by the byte.
    for (const Case& c : {Case{255, 127, 128}, Case{1, 0, 1}, Case{0, 0, 0}, Case{9, 4, 5}}) {
        std::vector<StageItem> items;
        StageData::Set3Items(16, items, static_cast<std::uint8_t>(c.level));
        StageData::Set4Items(25, items, static_cast<std::uint8_t>(c.level));
        // Ten placements from the first template and four from the second.
        ASSERT_EQ(items.size(), 14u);
        for (const StageItem& item : items) {
            EXPECT_EQ(item.level, item.x <= 66 ? c.left : c.right)
                << "level " << c.level << " at " << item.x << ", " << item.y;
        }
    }
}

TEST(SquadTemplatesTest, QuartersAndEighths) {
    std::vector<StageItem> items;
    StageData::Set5Items(29, items, 10);
    // Level 10 has the shares 3, 3, 2 and 2, where the first shares take the remainder. Each share
    // is placed twice, so the row adds up to 20.
    EXPECT_EQ(Levels(items), (std::vector<int>{3, 3, 2, 2, 3, 2, 2, 3}));

    items.clear();
    StageData::Set5Items(37, items, 300);
    // 300 = 8 * 37 + 4, so the first four shares get one more. Cutting the level to a byte before
    // the division would have started from 44.
    EXPECT_EQ(Levels(items), (std::vector<int>{38, 38, 38, 38, 37, 37, 37, 37}));
    items.clear();
    StageData::Set5Items(37, items, 7);
    // With fewer than eight levels to give, the last share is 0, and its placement is still
    // appended.
    EXPECT_EQ(Levels(items), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0}));

    // Each share index sits on two placements, so a quarter template sums to twice the level;
    // an eighth template sums to the level.
    for (int level : {0, 1, 7, 101, 319}) {
        for (int set = 29; set <= 38; ++set) {
            items.clear();
            StageData::Set5Items(set, items, level);
            int sum = 0;
            for (const StageItem& item : items)
                sum += item.level;
            EXPECT_EQ(sum, set <= 36 ? 2 * level : level) << set << " level " << level;
        }
    }
}

TEST(SquadTemplatesTest, PlainLevelsOfTheLastBuilderKeepTheLowByte) {
    std::vector<StageItem> items;
    // Templates that do not divide the level store its low byte: 300 - 256 = 44, and -1 becomes
    // 255.
    StageData::Set5Items(1, items, 300);
    StageData::Set5Items(15, items, -1);
    // Each of the two templates has 28 placements, so the index 28 in the loop below marks where
    // the second one begins.
    ASSERT_EQ(items.size(), 56u);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].level, i < 28 ? 44 : 255);
}

}  // namespace
}  // namespace game
