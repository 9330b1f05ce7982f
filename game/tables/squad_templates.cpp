/*
 * Holds the fixed enemy squad layouts of four template families and appends a chosen one to a list
 * of stage items. A family is an array of TemplateGroup entries, and an entry covers a run of
 * template numbers that share the same cells. The four StageData methods pick the family;
 * AppendTemplate finds the entry, reads the template's slice of kinds and works out a level for
 * each placement by the entry's LevelRule. WellFormed checks the tables at compile time, and
 * AppendTemplate relies on that when it indexes them.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/tables/stage_data.h"

namespace game {
namespace {

// Says how a squad's level is shared out among its placements. The dividing rules add different
// offsets before the integer division, so that the remainder is not lost: at level 7, Halves gives
// 3 and 4 rather than 3 and 3.
enum class LevelRule {
    Plain,     // the level itself
    Halves,    // level / 2 at x <= 66, (level + 1) / 2 at x >= 78
    Quarters,  // (level + share) / 4
    Eighths,   // (level + 7) / 8, (level + 6) / 8, ... level / 8 in append order
};

// The tables below use a grid of step 12, with x from 30 to 114 and y from 162 to 246, which makes
// 8 by 8 cells.
struct Cell {
    std::int16_t x;
    std::int16_t y;
};

// Templates first to last share one footprint; their kinds follow one another, a template's
// worth of kinds per template, in the order of the cells.
struct TemplateGroup {
    // Template numbers count from 1, and both first and last belong to the group.
    int first;
    int last;
    LevelRule rule;
    // The spans own nothing; they refer to the constexpr arrays below, which live for the whole
    // run.
    std::span<const Cell> cells;
    // Template n starts at index (n - first) * cells.size().
    std::span<const PawnKind> kinds;
    // Runs parallel to kinds and holds what is added to the level before the division by 4. Empty
    // unless the rule is Quarters.
    std::span<const std::uint8_t> shares;
};

// These short names let a whole template fit on one line. They all stand for enemy kinds, and
// Interceptor2 has none. Some are easy to mix up: Gm is Golem2, Gl is Goliath2 and Gh is Ghost2,
// while Ra is Raptor2 and Rv is Raven2.
constexpr PawnKind Be = PawnKind::Berserker2;
constexpr PawnKind Ma = PawnKind::Marauder2;
constexpr PawnKind Gh = PawnKind::Ghost2;
constexpr PawnKind Gm = PawnKind::Golem2;
constexpr PawnKind Ra = PawnKind::Raptor2;
constexpr PawnKind Sp = PawnKind::Spirit2;
constexpr PawnKind Hu = PawnKind::Hunter2;
constexpr PawnKind Gl = PawnKind::Goliath2;
constexpr PawnKind Ti = PawnKind::Titan2;
constexpr PawnKind Vi = PawnKind::Viking2;
constexpr PawnKind Rv = PawnKind::Raven2;
constexpr PawnKind Sc = PawnKind::Scourge2;
constexpr PawnKind Va = PawnKind::Valkyrie2;
constexpr PawnKind Re = PawnKind::Reaper2;
constexpr PawnKind Wa = PawnKind::Wasp2;
constexpr PawnKind Th = PawnKind::Thor2;
constexpr PawnKind If = PawnKind::Inferno2;
constexpr PawnKind Ae = PawnKind::Aegis2;
constexpr PawnKind Ze = PawnKind::Zeus2;
constexpr PawnKind He = PawnKind::Hercules2;
constexpr PawnKind Od = PawnKind::Odin2;
constexpr PawnKind In = PawnKind::Infinity2;

// clang-format off
// Set2Items 1-4, 15 placements each
constexpr Cell kSet2ACells[] = {
    {42, 174}, {54, 174}, {66, 174}, {78, 174}, {90, 174}, {102, 174},
    {42, 186}, {54, 186}, {66, 186}, {78, 186}, {90, 186}, {102, 186},
    {42, 198}, {54, 198}, {66, 198},
};
// Column i of a row belongs to cell i. The seventh kind of template 3, Sp, has index 2 * 15 + 6 =
// 36 and stands on (42, 186).
constexpr PawnKind kSet2AKinds[] = {
    Gl, Gm, Gm, Gm, Gm, Gl, Gl, Hu, Hu, Hu, Hu, Gl, Ra, Hu, Hu,  // 1
    Gl, Gl, Gl, Gl, Gl, Gl, Hu, Ra, Ra, Ra, Ra, Hu, Gm, Sp, Sp,  // 2
    Gl, Gm, Gm, Gm, Gm, Gl, Sp, Sp, Hu, Hu, Sp, Sp, Hu, Hu, Ra,  // 3
    Gl, Gl, Gm, Gm, Gl, Gl, Sp, Sp, Gl, Gl, Sp, Sp, Ra, Ra, Ra,  // 4
};

// Set2Items 5-8, 15 placements each
constexpr Cell kSet2BCells[] = {
    {78, 198}, {90, 198}, {102, 198},
    {42, 210}, {54, 210}, {66, 210}, {78, 210}, {90, 210}, {102, 210},
    {42, 222}, {54, 222}, {66, 222}, {78, 222}, {90, 222}, {102, 222},
};
// The first three kinds take the right half of the row y = 198, which templates 1-4 leave free.
constexpr PawnKind kSet2BKinds[] = {
    Hu, Hu, Ra, Hu, Ra, Ra, Ra, Ra, Hu, Hu, Sp, Sp, Sp, Sp, Hu,  // 5
    Sp, Sp, Gm, Gl, Gl, Gl, Gl, Gl, Gl, Ra, Ra, Sp, Sp, Ra, Ra,  // 6
    Ra, Hu, Hu, Hu, Hu, Gl, Gl, Hu, Hu, Sp, Ra, Ra, Ra, Ra, Sp,  // 7
    Ra, Ra, Ra, Gl, Gl, Gm, Gm, Gl, Gl, Sp, Sp, Hu, Hu, Sp, Sp,  // 8
};

// Set2Items 9-10, 6 placements each
constexpr Cell kSet2CCells[] = {
    {42, 234}, {54, 234}, {66, 234}, {78, 234}, {90, 234}, {102, 234},
};
// Template 10 starts at index 6 and puts Hu on the two middle cells, (66, 234) and (78, 234).
constexpr PawnKind kSet2CKinds[] = {
    Hu, Be, Be, Be, Be, Hu,  // 9
    Be, Be, Hu, Hu, Be, Be,  // 10
};

// The three footprints do not overlap and together fill a 6 by 6 block, 15 + 15 + 6 = 36 cells.
// One template from each entry can therefore go into the same list without two units on one cell;
// a change to one cell list must keep this.
constexpr TemplateGroup kSet2Groups[] = {
    {1, 4, LevelRule::Plain, kSet2ACells, kSet2AKinds, {}},
    {5, 8, LevelRule::Plain, kSet2BCells, kSet2BKinds, {}},
    {9, 10, LevelRule::Plain, kSet2CCells, kSet2CKinds, {}},
};

// Set3Items 1-5, 18 placements each
constexpr Cell kSet3ACells[] = {
    {30, 162}, {42, 162}, {54, 162}, {66, 162}, {78, 162}, {90, 162}, {102, 162}, {114, 162},
    {30, 174}, {42, 174}, {54, 174}, {66, 174}, {78, 174}, {90, 174}, {102, 174}, {114, 174},
    {66, 186}, {78, 186},
};
// The last two kinds stand in the middle of the row y = 186; templates 6-10 fill that row on both
// sides of them.
constexpr PawnKind kSet3AKinds[] = {
    Ti, Ti, Ti, Gm, Gm, Ti, Ti, Ti, Gl, Gl, Hu, Hu, Hu, Hu, Gl, Gl, Rv, Rv,  // 1
    Gl, Gl, Ti, Ti, Ti, Ti, Gl, Gl, Hu, Hu, Rv, Rv, Rv, Rv, Hu, Hu, Ra, Ra,  // 2
    Vi, Ti, Ti, Ti, Ti, Ti, Ti, Vi, Sp, Sp, Hu, Hu, Hu, Hu, Sp, Sp, Ra, Ra,  // 3
    Gl, Ti, Ti, Gm, Gm, Ti, Ti, Gl, Gl, Gl, Rv, Rv, Rv, Rv, Gl, Gl, Sp, Sp,  // 4
    Ti, Ti, Ti, Gl, Gl, Ti, Ti, Ti, Hu, Gl, Gl, Ra, Ra, Gl, Gl, Hu, Vi, Vi,  // 5
};

// Set3Items 6-10, 18 placements each
constexpr Cell kSet3BCells[] = {
    {30, 186}, {42, 186}, {54, 186}, {90, 186}, {102, 186}, {114, 186},
    {30, 198}, {42, 198}, {54, 198}, {66, 198}, {78, 198}, {90, 198}, {102, 198}, {114, 198},
    {54, 210}, {66, 210}, {78, 210}, {90, 210},
};
// The first six kinds stand three and three around the gap at x = 66 and 78, then come eight for y
// = 198 and four for the middle of y = 210.
constexpr PawnKind kSet3BKinds[] = {
    Vi, Vi, Vi, Vi, Vi, Vi, Gl, Gl, Gm, Ti, Ti, Gm, Gl, Gl, Sp, Sp, Sp, Sp,  // 6
    Ti, Ti, Gm, Gm, Ti, Ti, Sp, Gl, Vi, Vi, Vi, Vi, Gl, Sp, Sp, Sp, Sp, Sp,  // 7
    Gm, Gl, Gl, Gl, Gl, Gm, Sp, Hu, Rv, Rv, Rv, Rv, Hu, Sp, Vi, Vi, Vi, Vi,  // 8
    Rv, Ti, Ti, Ti, Ti, Rv, Sp, Gl, Gl, Vi, Vi, Gl, Gl, Sp, Gl, Ra, Ra, Gl,  // 9
    Sp, Gl, Gl, Gl, Gl, Sp, Ra, Rv, Rv, Hu, Hu, Rv, Rv, Ra, Vi, Vi, Vi, Vi,  // 10
};

// Set3Items 11-15, 18 placements each
constexpr Cell kSet3CCells[] = {
    {30, 210}, {42, 210}, {102, 210}, {114, 210},
    {30, 222}, {42, 222}, {54, 222}, {66, 222}, {78, 222}, {90, 222}, {102, 222}, {114, 222},
    {42, 234}, {54, 234}, {66, 234}, {78, 234}, {90, 234}, {102, 234},
};
// The first four kinds take the outer cells of y = 210. The last six leave both ends of y = 234 to
// templates 16-19.
constexpr PawnKind kSet3CKinds[] = {
    Gl, Gm, Gm, Gl, Hu, Hu, Hu, Vi, Vi, Hu, Hu, Hu, Vi, Vi, Vi, Vi, Vi, Vi,  // 11
    Ti, Ti, Ti, Ti, Hu, Hu, Rv, Rv, Rv, Rv, Hu, Hu, Sp, Sp, Ra, Ra, Sp, Sp,  // 12
    Vi, Vi, Vi, Vi, Sp, Sp, Rv, Rv, Rv, Rv, Sp, Sp, Hu, Hu, Ra, Ra, Hu, Hu,  // 13
    Vi, Gm, Gm, Vi, Hu, Hu, Hu, Sp, Sp, Hu, Hu, Hu, Rv, Rv, Rv, Rv, Rv, Rv,  // 14
    Sp, Sp, Sp, Sp, Rv, Rv, Sp, Sp, Sp, Sp, Rv, Rv, Vi, Rv, Ra, Ra, Rv, Vi,  // 15
};

// Set3Items 16-19, 10 placements each
constexpr Cell kSet3DCells[] = {
    {30, 234}, {114, 234},
    {30, 246}, {42, 246}, {54, 246}, {66, 246}, {78, 246}, {90, 246}, {102, 246}, {114, 246},
};
// Under Halves the first kind of a row, at x = 30, gets the lower half of the level and the
// second, at x = 114, the upper half. The eight that follow split four and four.
constexpr PawnKind kSet3DKinds[] = {
    Hu, Hu, Ra, Ra, Gh, Gh, Gh, Gh, Ra, Ra,  // 16
    Sp, Sp, Gm, Gm, Ma, Ma, Ma, Ma, Gm, Gm,  // 17
    Gm, Gm, Gh, Gh, Ra, Hu, Hu, Ra, Gh, Gh,  // 18
    Sp, Sp, Gh, Ma, Ra, Ra, Ra, Ra, Ma, Gh,  // 19
};

// The four footprints tile the whole 8 by 8 grid without overlap: 18 + 18 + 18 + 10 = 64 cells.
constexpr TemplateGroup kSet3Groups[] = {
    {1, 5, LevelRule::Plain, kSet3ACells, kSet3AKinds, {}},
    {6, 10, LevelRule::Plain, kSet3BCells, kSet3BKinds, {}},
    {11, 15, LevelRule::Plain, kSet3CCells, kSet3CKinds, {}},
    {16, 19, LevelRule::Halves, kSet3DCells, kSet3DKinds, {}},
};

// Set4Items 1-8, 20 placements each
constexpr Cell kSet4ACells[] = {
    {30, 162}, {42, 162}, {54, 162}, {66, 162}, {78, 162}, {90, 162}, {102, 162}, {114, 162},
    {30, 174}, {42, 174}, {54, 174}, {66, 174}, {78, 174}, {90, 174}, {102, 174}, {114, 174},
    {54, 186}, {66, 186}, {78, 186}, {90, 186},
};
// Template 6 starts at index 5 * 20 = 100, and its ninth kind, Re, opens the second row of cells
// at (30, 174).
constexpr PawnKind kSet4AKinds[] = {
    Vi, Ti, Ti, Ti, Ti, Ti, Ti, Vi, Th, Th, Th, Rv, Rv, Th, Th, Th, If, If, If, If,  // 1
    Th, Va, Va, Va, Va, Va, Va, Th, Th, Rv, Rv, Rv, Rv, Rv, Rv, Th, Vi, Vi, Vi, Vi,  // 2
    Va, Va, Vi, Vi, Vi, Vi, Va, Va, Th, Th, Th, Rv, Rv, Th, Th, Th, Rv, Rv, Rv, Rv,  // 3
    Ti, Ti, Ti, If, If, Ti, Ti, Ti, Va, Va, Re, Re, Re, Re, Va, Va, Vi, Vi, Vi, Vi,  // 4
    Re, Re, If, If, If, If, Re, Re, Rv, Rv, Rv, Vi, Vi, Rv, Rv, Rv, Sc, Sc, Sc, Sc,  // 5
    Th, Va, Ti, Ti, Ti, Ti, Va, Th, Re, Sc, Sc, Sc, Sc, Sc, Sc, Re, Rv, Sc, Sc, Rv,  // 6
    Ti, Ti, Va, Va, Va, Va, Ti, Ti, Th, Rv, Rv, Rv, Rv, Rv, Rv, Th, Wa, Wa, Wa, Wa,  // 7
    Ti, Re, Ae, Ae, Ae, Ae, Re, Ti, Rv, Rv, Wa, Wa, Wa, Wa, Rv, Rv, Vi, Vi, Vi, Vi,  // 8
};

// Set4Items 9-16, 20 placements each
constexpr Cell kSet4BCells[] = {
    {30, 186}, {42, 186}, {102, 186}, {114, 186},
    {30, 198}, {42, 198}, {54, 198}, {66, 198}, {78, 198}, {90, 198}, {102, 198}, {114, 198},
    {30, 210}, {42, 210}, {54, 210}, {66, 210}, {78, 210}, {90, 210}, {102, 210}, {114, 210},
};
// The first four kinds stand two on each side of the four cells that templates 1-8 use in the row
// y = 186.
constexpr PawnKind kSet4BKinds[] = {
    Va, Va, Va, Va, Ti, Ti, Ti, Ti, Ti, Ti, Ti, Ti, Re, Re, Re, Rv, Rv, Re, Re, Re,  // 9
    Ti, Ti, Ti, Ti, Wa, Wa, Th, Th, Th, Th, Wa, Wa, Vi, Vi, Vi, If, If, Vi, Vi, Vi,  // 10
    Th, Th, Th, Th, Ae, Ae, Ti, Va, Va, Ti, Ae, Ae, Vi, Vi, Vi, Rv, Rv, Vi, Vi, Vi,  // 11
    Ti, Ti, Ti, Ti, Re, Re, Sc, Sc, Sc, Sc, Re, Re, Wa, Rv, Sc, Sc, Sc, Sc, Rv, Wa,  // 12
    Sc, Sc, Sc, Sc, Va, Va, If, If, If, If, Va, Va, Vi, Vi, Rv, Rv, Rv, Rv, Vi, Vi,  // 13
    Sc, Sc, Sc, Sc, Va, Va, If, If, If, If, Va, Va, Vi, Vi, Rv, Rv, Rv, Rv, Vi, Vi,  // 14
    Ae, Ae, Ae, Ae, Ti, Ti, Ti, Sc, Sc, Ti, Ti, Ti, Wa, Wa, Rv, Sc, Sc, Rv, Wa, Wa,  // 15
    Ti, Va, Va, Ti, Th, Th, Ti, Ti, Ti, Ti, Th, Th, Rv, Rv, Ae, Ae, Ae, Ae, Rv, Rv,  // 16
};

// Set4Items 17-24, 20 placements each
constexpr Cell kSet4CCells[] = {
    {30, 222}, {42, 222}, {54, 222}, {66, 222}, {78, 222}, {90, 222}, {102, 222}, {114, 222},
    {30, 234}, {42, 234}, {54, 234}, {66, 234}, {78, 234}, {90, 234}, {102, 234}, {114, 234},
    {30, 246}, {42, 246}, {102, 246}, {114, 246},
};
// The last four kinds take the outer cells of y = 246 and leave x = 54 to 90 there to templates
// 25-28.
constexpr PawnKind kSet4CKinds[] = {
    Ti, Ti, Ti, Wa, Wa, Ti, Ti, Ti, Wa, Wa, If, If, If, If, Wa, Wa, Rv, Rv, Rv, Rv,  // 17
    Re, Re, Ti, Vi, Vi, Ti, Re, Re, Ae, Rv, Vi, Vi, Vi, Vi, Rv, Ae, Wa, Wa, Wa, Wa,  // 18
    Sc, Sc, Vi, Vi, Vi, Vi, Sc, Sc, Ae, Ae, Rv, Rv, Rv, Rv, Ae, Ae, If, If, If, If,  // 19
    Th, Th, Wa, Wa, Wa, Wa, Th, Th, Re, Vi, Vi, Vi, Vi, Vi, Vi, Re, Rv, Rv, Rv, Rv,  // 20
    Vi, Vi, Ti, Ti, Ti, Ti, Vi, Vi, Ae, Ae, If, Rv, Rv, If, Ae, Ae, Ae, Ae, Ae, Ae,  // 21
    Re, Re, Ti, Ti, Ti, Ti, Re, Re, Wa, Wa, Vi, Vi, Vi, Vi, Wa, Wa, Ae, Vi, Vi, Ae,  // 22
    If, If, Th, Va, Va, Th, If, If, Ti, Ti, Vi, Vi, Vi, Vi, Ti, Ti, Re, Rv, Rv, Re,  // 23
    Vi, Vi, Re, Re, Re, Re, Vi, Vi, Rv, Rv, Ae, Ae, Ae, Ae, Rv, Rv, Vi, Wa, Wa, Vi,  // 24
};

// Set4Items 25-28, 4 placements each
constexpr Cell kSet4DCells[] = {
    {54, 246}, {66, 246}, {78, 246}, {90, 246},
};
// The halves are left and right, so two units of one kind can differ by a level: template 26 at
// level 7 gives Rv 3, Ae 3, Ae 4 and Rv 4.
constexpr PawnKind kSet4DKinds[] = {
    If, Ti, Ti, If,  // 25
    Rv, Ae, Ae, Rv,  // 26
    Ae, Vi, Vi, Ae,  // 27
    Rv, If, If, Rv,  // 28
};

// These footprints tile the 8 by 8 grid as well: 20 + 20 + 20 + 4 = 64 cells.
constexpr TemplateGroup kSet4Groups[] = {
    {1, 8, LevelRule::Plain, kSet4ACells, kSet4AKinds, {}},
    {9, 16, LevelRule::Plain, kSet4BCells, kSet4BKinds, {}},
    {17, 24, LevelRule::Plain, kSet4CCells, kSet4CKinds, {}},
    {25, 28, LevelRule::Halves, kSet4DCells, kSet4DKinds, {}},
};

// Set5Items 1-14, 28 placements each
constexpr Cell kSet5ACells[] = {
    {30, 162}, {42, 162}, {54, 162}, {66, 162}, {78, 162}, {90, 162}, {102, 162}, {114, 162},
    {30, 174}, {42, 174}, {54, 174}, {66, 174}, {78, 174}, {90, 174}, {102, 174}, {114, 174},
    {30, 186}, {42, 186}, {54, 186}, {66, 186}, {78, 186}, {90, 186}, {102, 186}, {114, 186},
    {30, 198}, {42, 198}, {102, 198}, {114, 198},
};
// Three full rows of eight come first, then the four outer cells of y = 198. The middle of that
// row belongs to templates 15-21, or to 33-36 and 38.
constexpr PawnKind kSet5AKinds[] = {
    Th, Va, Va, Va, Va, Va, Va, Th, In, In, Od, Od, Od, Od, In, In, Ze, Ze, Th, Th, Th, Th, Ze, Ze, Re, Re, Re, Re,  // 1
    Th, Va, In, In, In, In, Va, Th, He, He, Ze, Ze, Ze, Ze, He, He, Ae, Ae, Va, Wa, Wa, Va, Ae, Ae, Wa, Wa, Wa, Wa,  // 2
    Ae, Ae, He, He, He, He, Ae, Ae, Th, Va, Va, Va, Va, Va, Va, Th, In, In, Od, Ze, Ze, Od, In, In, Re, Wa, Wa, Re,  // 3
    Od, Od, Va, Va, Va, Va, Od, Od, Re, Re, Ze, Ze, Ze, Ze, Re, Re, Wa, Re, In, In, In, In, Re, Wa, Ae, Wa, Wa, Ae,  // 4
    Va, Va, If, If, If, If, Va, Va, He, He, He, He, He, He, He, He, Ae, Ae, In, In, In, In, Ae, Ae, Ae, Th, Th, Ae,  // 5
    He, If, If, If, If, If, If, He, Ae, Ae, Va, Va, Va, Va, Ae, Ae, In, Ze, Ze, Ze, Ze, Ze, Ze, In, In, Th, Th, In,  // 6
    Ze, Ze, If, If, If, If, Ze, Ze, Ae, Ae, Od, Od, Od, Od, Ae, Ae, Wa, In, Th, Th, Th, Th, In, Wa, Wa, In, In, Wa,  // 7
    If, If, Ae, Ae, Ae, Ae, If, If, Re, Re, In, In, In, In, Re, Re, Va, Va, Ze, Ze, Ze, Ze, Va, Va, Ze, Ze, Ze, Ze,  // 8
    If, In, In, Va, Va, In, In, If, Re, Th, Th, Th, Th, Th, Th, Re, Od, Od, Th, Th, Th, Th, Od, Od, He, He, He, He,  // 9
    Re, In, In, Re, Re, In, In, Re, Va, Va, Th, Th, Th, Th, Va, Va, Od, Th, Th, Ze, Ze, Th, Th, Od, Od, Od, Od, Od,  // 10
    In, In, Va, If, If, Va, In, In, Va, Va, Ae, He, He, Ae, Va, Va, Th, Th, Od, Od, Od, Od, Th, Th, Wa, Od, Od, Wa,  // 11
    Va, Od, Od, Va, Va, Od, Od, Va, Th, Va, Od, Od, Od, Od, Va, Th, Va, In, Th, Th, Th, Th, In, Va, In, Th, Th, In,  // 12
    Va, Od, Ae, Od, Od, Ae, Od, Va, Od, Od, Va, Va, Va, Va, Od, Od, Th, In, In, Th, Th, In, In, Th, Wa, Re, Re, Wa,  // 13
    Od, If, If, Re, Re, If, If, Od, Va, Od, Od, Od, Od, Od, Od, Va, Va, In, Th, Va, Va, Th, In, Va, In, Th, Th, In,  // 14
};

// Set5Items 15-21, 28 placements each
constexpr Cell kSet5BCells[] = {
    {54, 198}, {66, 198}, {78, 198}, {90, 198},
    {30, 210}, {42, 210}, {54, 210}, {66, 210}, {78, 210}, {90, 210}, {102, 210}, {114, 210},
    {30, 222}, {42, 222}, {54, 222}, {66, 222}, {78, 222}, {90, 222}, {102, 222}, {114, 222},
    {30, 234}, {42, 234}, {54, 234}, {66, 234}, {78, 234}, {90, 234}, {102, 234}, {114, 234},
};
// Fills the middle of y = 198 and the three rows below it in the table, up to y = 234, so that y =
// 246 stays free for templates 29-32 or 37.
constexpr PawnKind kSet5BKinds[] = {
    Od, Od, Od, Od, Ze, Ze, Va, Va, Va, Va, Ze, Ze, Th, Th, If, If, If, If, Th, Th, In, In, Ae, Wa, Wa, Ae, In, In,  // 15
    If, Wa, Wa, If, Ze, Ze, Od, Od, Od, Od, Ze, Ze, Ae, Ae, In, In, In, In, Ae, Ae, Re, Re, If, If, If, If, Re, Re,  // 16
    In, If, If, In, In, Re, Re, Re, Re, Re, Re, In, He, Ae, Ae, Ae, Ae, Ae, Ae, He, He, He, He, Ae, Ae, He, He, He,  // 17
    He, Th, Th, He, He, Od, He, Ae, Ae, He, Od, He, If, If, If, Wa, Wa, If, If, If, In, In, Re, Re, Re, Re, In, In,  // 18
    In, In, In, In, Th, Th, Ae, Ae, Ae, Ae, Th, Th, He, He, Ze, Ze, Ze, Ze, He, He, Wa, Wa, Wa, Ae, Ae, Wa, Wa, Wa,  // 19
    Ze, Ze, Ze, Ze, In, Re, Od, He, He, Od, Re, In, Wa, If, Wa, In, In, Wa, If, Wa, If, Wa, If, Ae, Ae, If, Wa, If,  // 20
    If, Re, Re, If, Ae, Ae, Re, Ze, Ze, Re, Ae, Ae, Wa, In, Ze, In, In, Ze, In, Wa, Ze, Re, Re, Ze, Ze, Re, Re, Ze,  // 21
};

// Set5Items 22-28, 28 placements each
constexpr Cell kSet5CCells[] = {
    {30, 210}, {42, 210}, {102, 210}, {114, 210},
    {30, 222}, {42, 222}, {54, 222}, {66, 222}, {78, 222}, {90, 222}, {102, 222}, {114, 222},
    {30, 234}, {42, 234}, {54, 234}, {66, 234}, {78, 234}, {90, 234}, {102, 234}, {114, 234},
    {30, 246}, {42, 246}, {54, 246}, {66, 246}, {78, 246}, {90, 246}, {102, 246}, {114, 246},
};
// Starts with the outer cells of y = 210; the middle cells of y = 198 and y = 210 stay free for
// templates 33-36 or 38.
constexpr PawnKind kSet5CKinds[] = {
    Od, In, In, Od, In, Wa, He, He, He, He, Wa, In, Wa, He, Wa, Re, Re, Wa, He, Wa, Wa, Re, Re, If, If, Re, Re, Wa,  // 22
    Th, Va, Va, Th, If, Wa, If, Wa, Wa, If, Wa, If, Ae, Ae, He, He, He, He, Ae, Ae, He, He, In, In, In, In, He, He,  // 23
    Wa, If, If, Wa, If, Ze, Ze, Re, Re, Ze, Ze, If, He, Ae, Re, He, He, Re, Ae, He, In, In, If, If, If, If, In, In,  // 24
    Va, Th, Th, Va, Ze, In, In, Re, Re, In, In, Ze, Wa, Ze, Ze, Wa, Wa, Ze, Ze, Wa, Ae, Ae, If, Ze, Ze, If, Ae, Ae,  // 25
    Od, Va, Va, Od, Wa, Wa, Va, Th, Th, Va, Wa, Wa, Wa, Ze, He, He, He, He, Ze, Wa, If, In, If, In, In, If, In, If,  // 26
    Va, Od, Od, Va, Ze, Wa, He, He, He, He, Wa, Ze, Wa, Ae, Re, Re, Re, Re, Ae, Wa, Re, In, In, Re, Re, In, In, Re,  // 27
    Th, In, In, Th, If, Re, In, Ae, Ae, In, Re, If, Wa, He, He, Ze, Ze, He, He, Wa, He, Wa, Wa, Ae, Ae, Wa, Wa, He,  // 28
};

// Set5Items 29-32, 8 placements each
constexpr Cell kSet5DCells[] = {
    {30, 246}, {42, 246}, {54, 246}, {66, 246}, {78, 246}, {90, 246}, {102, 246}, {114, 246},
};
constexpr PawnKind kSet5DKinds[] = {
    Sc, Wa, Sc, Rv, Rv, Sc, Wa, Sc,  // 29
    Vi, Re, Sc, Sc, Sc, Sc, Re, Vi,  // 30
    Ti, Sc, Sc, If, If, Sc, Sc, Ti,  // 31
    Sc, Sc, Rv, Re, Re, Rv, Sc, Sc,  // 32
};
// Every row holds each of 0, 1, 2 and 3 twice, so the eight levels add up to twice the squad's
// level. Template 31 at level 6 gives 1, 2, 2, 1, 1, 2, 2, 1, which is 12. An edited row must keep
// this balance to keep that total.
constexpr std::uint8_t kSet5DShares[] = {
    3, 2, 1, 0, 2, 1, 0, 3,  // 29
    1, 1, 3, 3, 2, 2, 0, 0,  // 30
    1, 3, 3, 1, 0, 2, 2, 0,  // 31
    3, 3, 1, 1, 0, 0, 2, 2,  // 32
};

// Set5Items 33-36, 8 placements each
constexpr Cell kSet5ECells[] = {
    {54, 198}, {66, 198}, {78, 198}, {90, 198},
    {54, 210}, {66, 210}, {78, 210}, {90, 210},
};
constexpr PawnKind kSet5EKinds[] = {
    Sc, Th, Th, Sc, Vi, Sc, Sc, Vi,  // 33
    Th, Sc, Sc, Th, Rv, Sc, Sc, Rv,  // 34
    Ae, Ti, Ti, Ae, Sc, Sc, Sc, Sc,  // 35
    Vi, Sc, Sc, Vi, Sc, If, If, Sc,  // 36
};
// The same balance holds here: template 33 at level 6 gives 2, 1, 1, 2, 1, 2, 2, 1, again 12.
constexpr std::uint8_t kSet5EShares[] = {
    3, 1, 0, 3, 1, 2, 2, 0,  // 33
    1, 3, 3, 0, 1, 2, 2, 0,  // 34
    1, 1, 0, 0, 3, 3, 2, 2,  // 35
    1, 3, 3, 0, 2, 1, 0, 2,  // 36
};

// Set5Items 37, 8 placements each
constexpr Cell kSet5FCells[] = {
    {30, 246}, {42, 246}, {54, 246}, {66, 246}, {78, 246}, {90, 246}, {102, 246}, {114, 246},
};
// Under Eighths the eight levels add up to the squad's level itself, with the remainder going to
// the first cells: level 10 gives 2, 2, 1, 1, 1, 1, 1, 1.
constexpr PawnKind kSet5FKinds[] = {
    In, In, In, In, In, In, In, In,  // 37
};

// Set5Items 38, 8 placements each
constexpr Cell kSet5GCells[] = {
    {54, 198}, {66, 198}, {78, 198}, {90, 198},
    {54, 210}, {66, 210}, {78, 210}, {90, 210},
};
// The same squad as template 37 on the cells of templates 33-36, so a remainder goes to the row y
// = 198 before y = 210.
constexpr PawnKind kSet5GKinds[] = {
    In, In, In, In, In, In, In, In,  // 38
};

// Two combinations tile the 8 by 8 grid, each with 28 + 28 + 8 = 64 cells: templates 1-14 with
// 15-21 and one of 29-32 or 37, or templates 1-14 with 22-28 and one of 33-36 or 38. Mixing the
// two, such as 15-21 with 33-36, puts two units on the same cells.
constexpr TemplateGroup kSet5Groups[] = {
    {1, 14, LevelRule::Plain, kSet5ACells, kSet5AKinds, {}},
    {15, 21, LevelRule::Plain, kSet5BCells, kSet5BKinds, {}},
    {22, 28, LevelRule::Plain, kSet5CCells, kSet5CKinds, {}},
    {29, 32, LevelRule::Quarters, kSet5DCells, kSet5DKinds, kSet5DShares},
    {33, 36, LevelRule::Quarters, kSet5ECells, kSet5EKinds, kSet5EShares},
    {37, 37, LevelRule::Eighths, kSet5FCells, kSet5FKinds, {}},
    {38, 38, LevelRule::Eighths, kSet5GCells, kSet5GKinds, {}},
};

// clang-format on

constexpr bool WellFormed(std::span<const TemplateGroup> groups) {
    // The first group must start at 1 and each later one right after its predecessor, so a
    // template number belongs to at most one group.
    int next = 1;
    for (const TemplateGroup& group : groups) {
        // Would be a huge number for a group whose last lies well below its first, but the next
        // line rejects such a group before the count is used.
        const auto count = static_cast<std::size_t>(group.last - group.first + 1);
        if (group.first != next || group.last < group.first) return false;
        // Catches a kind missing from or added to a row: four templates on 15 cells need exactly
        // 60 kinds. It cannot notice two kinds swapped.
        if (group.kinds.size() != count * group.cells.size()) return false;
        // Shares must be present for Quarters and absent for every other rule.
        if ((group.rule == LevelRule::Quarters) != !group.shares.empty()) return false;
        // AppendTemplate reads shares and kinds with the same index, so both need the same length.
        if (!group.shares.empty() && group.shares.size() != group.kinds.size()) return false;
        next = group.last + 1;
    }
    return true;
}
// Editing a table so that its counts or numbers no longer agree stops the build here.
static_assert(WellFormed(kSet2Groups));
static_assert(WellFormed(kSet3Groups));
static_assert(WellFormed(kSet4Groups));
static_assert(WellFormed(kSet5Groups));

// 32-bit signed sum that wraps like the level arithmetic it stands for.
std::int32_t WrappingAdd(std::int32_t level, int add) {
    // Unsigned addition wraps, where a signed overflow would be undefined: the largest level plus
    // 1 becomes the smallest. The 8-bit levels of Set2Items, Set3Items and Set4Items stay far from
    // this limit.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(level) +
                                     static_cast<std::uint32_t>(add));
}

// Adds to the end of items and keeps what is already there, so several templates can be gathered
// in one list. The order of the cells is the order of the new items. A set number outside all
// groups, such as 0, adds nothing and reports nothing.
void AppendTemplate(std::span<const TemplateGroup> groups, int set, std::int32_t level,
                    std::vector<StageItem>& items) {
    for (const TemplateGroup& group : groups) {
        if (set < group.first || set > group.last) continue;
        const std::size_t size = group.cells.size();
        // Set 30 in the group that starts at 29 gives 1 * 8, so its kinds and shares begin at
        // index 8.
        const std::size_t offset = static_cast<std::size_t>(set - group.first) * size;
        for (std::size_t i = 0; i < size; ++i) {
            const Cell cell = group.cells[i];
            std::int32_t value = level;
            switch (group.rule) {
                case LevelRule::Plain:
                    break;
                case LevelRule::Halves:
                    // The cells step from 66 straight to 78, so testing one limit is enough. Both
                    // groups that use this rule have as many cells on the left as on the right.
                    value = cell.x <= 66 ? level / 2 : WrappingAdd(level, 1) / 2;
                    break;
                case LevelRule::Quarters:
                    value = WrappingAdd(level, group.shares[offset + i]) / 4;
                    break;
                case LevelRule::Eighths:
                    // Relies on groups of eight cells: i runs from 0 to 7 and the offset from 7
                    // down to 0. With more cells the offset would turn negative.
                    value = WrappingAdd(level, 7 - static_cast<int>(i)) / 8;
                    break;
            }
            // The cast keeps the low eight bits. This matters for Set5Items, whose level can
            // exceed 255: at level 300 Plain stores 44, while Eighths gives 38 or 37 and fits.
            items.emplace_back(group.kinds[offset + i], cell.x, cell.y,
                               static_cast<std::uint8_t>(value));
        }
        // The group ranges are disjoint, so no later group can match.
        return;
    }
}

}  // namespace

// Accepts sets 1 to 10. The 8-bit level is widened for the shared arithmetic.
void StageData::Set2Items(int set, std::vector<StageItem>& items, std::uint8_t level) {
    AppendTemplate(kSet2Groups, set, level, items);
}

// Accepts sets 1 to 19; from 16 on the level is halved.
void StageData::Set3Items(int set, std::vector<StageItem>& items, std::uint8_t level) {
    AppendTemplate(kSet3Groups, set, level, items);
}

// Accepts sets 1 to 28; from 25 on the level is halved.
void StageData::Set4Items(int set, std::vector<StageItem>& items, std::uint8_t level) {
    AppendTemplate(kSet4Groups, set, level, items);
}

// Accepts sets 1 to 38. The level is a 32-bit integer here, so the dividing rules from set 29 on
// can start from more than 255 and still end in the 8-bit range.
void StageData::Set5Items(int set, std::vector<StageItem>& items, std::int32_t level) {
    AppendTemplate(kSet5Groups, set, level, items);
}

}  // namespace game
