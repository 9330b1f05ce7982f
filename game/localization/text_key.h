#pragma once

namespace game {

// The keys of the common message texts (LocalizingData::Localize). 19 is no key.
enum class TextKey {
    Plating = 0,
    Weapons = 1,
    Armor = 2,
    LevelUp = 3,
    Level = 4,
    Reset = 5,
    DungeonTime = 6,
    KeyOver = 7,
    GemOver = 8,
    IronOver = 9,
    InventoryOver = 10,
    BattleClose = 11,
    NoHero = 12,
    IronLack = 13,
    GemLack = 14,
    Win = 15,
    Lose = 16,
    BoxPurchase = 17,
    Overwrite = 18,
    AdvertisingFail = 20,
    NoMilitary = 21,
    Nuclear = 22,
    Grade = 23,
    Quit = 24,
};

}  // namespace game
