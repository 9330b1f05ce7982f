/*
 * Pins the game's translated texts and the lookups that pick them by key and current language. The
 * whole content is fixed by a cell count, a byte count and a checksum, and separate tests tie keys
 * to their rows, since a checksum cannot tell which key finds which row. The rest covers the
 * edges: cells left empty, keys without a row and languages outside the tables, all of which give
 * empty text. The current language is global state, so a test sets it before each lookup that
 * depends on it.
 */
#include "game/localization/localizing_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/language.h"
#include "game/localization/text_tables.h"

namespace game {
namespace {

using TextTables::TextRow;

// Sets the global language to English before and after each test, so a test that ends in another
// language cannot affect the next one, whatever the order.
class LocalizingDataTest : public ::testing::Test {
protected:
    LocalizingDataTest() { CurrentLanguage().Value(Language::English); }
    ~LocalizingDataTest() override { CurrentLanguage().Value(Language::English); }

    static void In(Language language) { CurrentLanguage().Value(language); }
    // Takes a plain number so that loops can run over the languages and also try values that name
    // none, such as -1 or 1000.
    static void In(int language) { CurrentLanguage().Value(static_cast<Language>(language)); }
};

// Every cell of the four tables in their order, row by row, English to Korean.
std::vector<std::string_view> AllCells() {
    // Holds views into the tables and copies no text. The order of the cells is part of the
    // checksum, so the tables must be added in the same sequence each time.
    std::vector<std::string_view> cells;
    // Generic because the tables need not share one type or length; the rows in them are all
    // TextRow.
    auto add = [&cells](const auto& rows) {
        for (const TextRow& row : rows)
            cells.insert(cells.end(), row.text.begin(), row.text.end());
    };
    add(TextTables::MessageTexts);
    add(TextTables::FighterNames);
    add(TextTables::FighterDescs);
    add(TextTables::PlanetNames);
    return cells;
}

// 64-bit FNV-1a over "<byte length>:<bytes>" of each cell, so that moving a text from one cell
// to the next changes the sum too.
std::uint64_t Checksum(const std::vector<std::string_view>& cells) {
    // The starting value and the multiplier below are the standard 64-bit FNV constants. The
    // unsigned product wraps around at 64 bits, as the algorithm intends.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            // Where char is signed, a UTF-8 byte above 0x7F would be widened with its sign and
            // flip the upper bits too. The cast keeps the sum the same on every platform.
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ull;
        }
    };
    for (std::string_view cell : cells) {
        // The length keeps cell borders in the sum: "ab" and "c" are hashed as "2:ab1:c", while
        // "a" and "bc" give "1:a2:bc". Without it both would be hashed as "abc".
        mix(std::to_string(cell.size()) + ":");
        mix(cell);
    }
    return hash;
}

TEST_F(LocalizingDataTest, EveryCellIsAsWrittenDownToItsLastByte) {
    const std::vector<std::string_view> cells = AllCells();
    // With ten languages to a row, 830 cells are 83 rows. Count, bytes and checksum are checked
    // from coarse to fine, so a failure tells whether a row, a length or only a character changed.
    // An intended text change needs new numbers here.
    ASSERT_EQ(cells.size(), 830u);
    std::size_t bytes = 0;
    for (std::string_view cell : cells)
        bytes += cell.size();
    EXPECT_EQ(bytes, 26462u);
    EXPECT_EQ(Checksum(cells), 0x633cfaffc86418fdull);
}

// The checksum pins the texts of every row, not which key finds which row.
TEST_F(LocalizingDataTest, EveryMessageKeyFindsItsOwnRow) {
    const std::pair<TextKey, std::string_view> cases[] = {
        {TextKey::LevelUp, "Level Up"},
        {TextKey::Level, "Level"},
        {TextKey::Reset, "Do you really want to initialize it?"},
        {TextKey::GemOver, "It exceeds the maximum reserve of jewelry"},
        {TextKey::IronOver, "It exceeds the maximum reserve of Iron"},
        {TextKey::BattleClose, "Close the battle"},
        {TextKey::IronLack, "Lack of iron"},
        {TextKey::Win, "Win"},
        {TextKey::Lose, "Lose"},
        {TextKey::BoxPurchase, "Purchases an item box"},
        {TextKey::Overwrite,
         "The existing guest information has been disappeared, it will be covered with the log-in "
         "information instead"},
        {TextKey::AdvertisingFail, "You have failed to take the advertisement"},
    };
    // No language is chosen here, because the fixture has already set English.
    for (const auto& [key, english] : cases)
        EXPECT_EQ(LocalizingData::Localize(key), english) << static_cast<int>(key);
}

TEST_F(LocalizingDataTest, TheSampleLookups) {
    struct Case {
        Language language;
        // A function and not a finished text, because the lookup reads the current language when
        // it runs and may run only after the loop has set it.
        std::string_view (*lookup)();
        std::string_view expected;
    };
    const Case cases[] = {
        {Language::English, [] { return LocalizingData::Localize(TextKey::Reset); },
         "Do you really want to initialize it?"},
        {Language::Deutsch, [] { return LocalizingData::Localize(TextKey::BattleClose); },
         "Schlie\u00DFe die Schlacht"},
        {Language::English, [] { return LocalizingData::FighterName(PawnKind::Interceptor1); },
         "Interceptor"},
        {Language::Korean, [] { return LocalizingData::PlanetName(0); },
         "\uC2DC\uB9AC\uC6B0\uC2A4"},
        {Language::English, [] { return LocalizingData::PlanetName(25); }, "Alnilam"},
        {Language::English, [] { return LocalizingData::FighterDesc(PawnKind::Berserker1); },
         "It is cost efficient basic unit with fast shooting speed"},
        {Language::Deutsch, [] { return LocalizingData::FighterDesc(PawnKind::Zeus1); },
         "Es kann maximal 16 halten, da innerhalb von 5 Sekunden 1 Abfangj\u00E4ger erzeugt werden "
         "kann"},
        // Oddities stay as they are.
        {Language::Russian, [] { return LocalizingData::Localize(TextKey::Lose); },
         "\u041F\u043E\u0445\u0443\u0434\u0435\u0442\u044C"},
        {Language::Francais, [] { return LocalizingData::FighterName(PawnKind::Reaper1); },
         "moissonneuse"},
        {Language::Italiano, [] { return LocalizingData::PlanetName(5); }, "Cappela"},
    };
    for (const Case& c : cases) {
        In(c.language);
        EXPECT_EQ(c.lookup(), c.expected) << static_cast<int>(c.language) << " " << c.expected;
    }
    In(Language::Japanese);
    // Compared with the Russian cell of the table itself, so the check holds that the two cells
    // are equal without repeating the text. Index 19 is the row that Hercules1 must find.
    EXPECT_EQ(LocalizingData::FighterDesc(PawnKind::Hercules1),
              TextTables::FighterDescs[19].text[static_cast<int>(Language::Russian)])
        << "the Japanese cell holds the Russian text";
}

TEST_F(LocalizingDataTest, TheFourEmptyCellsAreEmptyAndTheirNeighboursAreNot) {
    struct Case {
        Language language;
        std::string_view (*lookup)();
    };
    const Case cases[] = {
        {Language::Espanol, [] { return LocalizingData::Localize(TextKey::Lose); }},
        {Language::Italiano, [] { return LocalizingData::Localize(TextKey::Overwrite); }},
        {Language::Russian, [] { return LocalizingData::FighterName(PawnKind::Ghost1); }},
        {Language::Russian, [] { return LocalizingData::FighterDesc(PawnKind::Valkyrie1); }},
    };
    for (const Case& c : cases) {
        In(c.language);
        EXPECT_EQ(c.lookup(), "") << static_cast<int>(c.language);
        // The same key gives a text in English, so the empty result came from the cell and not
        // from a key without a row.
        In(Language::English);
        EXPECT_NE(c.lookup(), "");
    }
    int empty = 0;
    // Counts over all tables, so together with the four cases above no other cell can be empty.
    // Each true adds one.
    for (std::string_view cell : AllCells())
        empty += cell.empty();
    EXPECT_EQ(empty, 4);
}

TEST_F(LocalizingDataTest, TheTabAndTheDoubleBlankSurvive) {
    In(Language::Korean);
    const std::string_view inferno = LocalizingData::FighterDesc(PawnKind::Inferno1);
    ASSERT_FALSE(inferno.empty());
    EXPECT_EQ(inferno.back(), '\t');
    // The last four bytes are one Korean syllable, which takes three bytes in UTF-8, and the tab
    // of one byte. This shows that the tab follows the text directly.
    EXPECT_EQ(inferno.substr(inferno.size() - 4), "\uB2E4\t");

    EXPECT_EQ(LocalizingData::Localize(TextKey::Overwrite),
              "\uAE30\uC874 \uAC8C\uC2A4\uD2B8 \uC815\uBCF4\uB294 \uC0AC\uB77C\uC9C0\uACE0  "
              "\uB85C\uADF8\uC778 \uC815\uBCF4\uB85C \uB36E\uC5B4\uC4F0\uAE30 \uD569\uB2C8\uB2E4");

    int tabs = 0;
    int doubleBlanks = 0;
    for (std::string_view cell : AllCells()) {
        for (const char c : cell)
            tabs += c == '\t';
        // Counts the cells that hold a double blank, not the double blanks themselves, while the
        // line above counts every single tab.
        doubleBlanks += cell.find("  ") != std::string_view::npos;
    }
    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(doubleBlanks, 1);
}

TEST_F(LocalizingDataTest, KeysWithoutARowGiveTheEmptyText) {
    for (int language = 0; language < 10; ++language) {
        In(language);
        for (TextKey key :
             {TextKey::Plating, TextKey::Weapons, TextKey::Armor, TextKey::DungeonTime,
              TextKey::KeyOver, TextKey::InventoryOver, TextKey::NoHero, TextKey::GemLack,
              TextKey::NoMilitary, TextKey::Nuclear, TextKey::Grade, static_cast<TextKey>(19),
              static_cast<TextKey>(25), static_cast<TextKey>(-1)})
            EXPECT_EQ(LocalizingData::Localize(key), "") << static_cast<int>(key);
        // The numbers without a name and those without a description are not the same set, so
        // names and descriptions have a list each.
        for (int kind : {23, 45, 46, 47, -1})
            EXPECT_EQ(LocalizingData::FighterName(static_cast<PawnKind>(kind)), "") << kind;
        for (int kind : {22, 23, 46, -1})
            EXPECT_EQ(LocalizingData::FighterDesc(static_cast<PawnKind>(kind)), "") << kind;
        // The rows run from 0 to 25, so 26 is the first number past the end. The two extreme
        // values would show a range check that overflows.
        for (int planet : {26, -1, INT32_MIN, INT32_MAX})
            EXPECT_EQ(LocalizingData::PlanetName(planet), "") << planet;
        // Proves that the language of this round does have texts, so the empty results above are
        // due to the keys.
        EXPECT_NE(LocalizingData::FighterName(PawnKind::Interceptor1), "");
    }
}

TEST_F(LocalizingDataTest, LanguagesOutsideTheTablesGiveTheEmptyTextForEveryKey) {
    // 10 is the first number after the last language. Keys that do have a row must come back empty
    // here too, so the language has to be checked as well as the key.
    for (int language : {10, 11, -1, 1000}) {
        In(language);
        // Each loop begins one below the first number, so that a wrong key and a wrong language
        // also meet in one lookup.
        for (int key = -1; key <= 25; ++key)
            EXPECT_EQ(LocalizingData::Localize(static_cast<TextKey>(key)), "") << key;
        for (int kind = -1; kind <= 46; ++kind) {
            EXPECT_EQ(LocalizingData::FighterName(static_cast<PawnKind>(kind)), "");
            EXPECT_EQ(LocalizingData::FighterDesc(static_cast<PawnKind>(kind)), "");
        }
        for (int planet = -1; planet <= 26; ++planet)
            EXPECT_EQ(LocalizingData::PlanetName(planet), "");
    }
}

TEST_F(LocalizingDataTest, TheQuitQuestionHasATextInEveryLanguage) {
    std::vector<std::string_view> seen;
    for (int language = 0; language < 10; ++language) {
        In(language);
        const std::string_view text = LocalizingData::Localize(TextKey::Quit);
        EXPECT_FALSE(text.empty()) << language;
        // Added in the order of the languages, so index 0 below is the English text.
        seen.push_back(text);
    }
    EXPECT_EQ(seen[0], "Do you want to quit the game?");
    In(Language::None);
    EXPECT_EQ(LocalizingData::Localize(TextKey::Quit), "");
}

TEST_F(LocalizingDataTest, ALookupHandsOutTheTablesOwnText) {
    In(Language::Japanese);
    const std::string_view first = LocalizingData::PlanetName(3);
    const std::string_view second = LocalizingData::PlanetName(3);
    // Compares addresses and not contents: two lookups lead to the same bytes, so no text is built
    // per call and a returned view does not depend on a temporary.
    EXPECT_EQ(first.data(), second.data());
    // The column is the number of the language, and 4 is Japanese. The address is that of the
    // table's own cell, so the view stays valid after the language changes.
    EXPECT_EQ(first.data(), TextTables::PlanetNames[3].text[4].data());
}

}  // namespace
}  // namespace game
