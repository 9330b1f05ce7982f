// The texts of the four tables, as the game shows them: misspellings, the two blanks in
// the Korean Overwrite text, the tab that ends the Korean Inferno1 description and the four
// empty cells are part of them. Every character outside printable ASCII is escaped so that
// no editor can change a text unseen; the checksum test in
// tests/game/localization/localizing_data_test.cpp covers every cell.
// clang-format off
#include "game/localization/text_tables.h"

namespace game::TextTables {

// The keys that have a row in MessageTexts, matched by position: the key at position i owns the
// text row at position i. LocalizingData::Localize searches this list from the front, so the order
// need not follow the enum values, but both arrays must be changed together. IronLack, for
// example, has the value 13 and stands at position 6, so its texts are MessageTexts[6]. Inserting
// a key without inserting its row at the same position would give the following keys the texts of
// their neighbours. If a key stood here twice, only its first position would ever be used. Keys
// left out, such as Armor or NoHero, yield the empty text.
const std::array<TextKey, 12> MessageKeys = {
    TextKey::LevelUp,
    TextKey::Level,
    TextKey::Reset,
    TextKey::GemOver,
    TextKey::IronOver,
    TextKey::BattleClose,
    TextKey::IronLack,
    TextKey::Win,
    TextKey::Lose,
    TextKey::BoxPurchase,
    TextKey::Overwrite,
    TextKey::AdvertisingFail,
};

// The message rows, in the order of MessageKeys; the key comment above each row is only a label,
// and the position alone links a row to its key. Within a row the position is the language: the
// number of the current language picks the cell, so 0 is English, 4 Japanese and 9 Korean. The
// language comments are not checked by the compiler either. A cell without a translation must
// therefore stay as an empty string, as in the Spanish cell of Lose and the Italian cell of
// Overwrite; deleting it would shift every later language of that row one column forward.
const std::array<TextRow, 12> MessageTexts = {{
    // TextKey::LevelUp
    {{
        "Level Up",  // English
        "\u5347\u7EA7",  // ChinaSimplified
        "\u5347\u7D1A",  // ChinaTraditional
        "Level Up",  // Deutsch
        "\u30EC\u30D9\u30EB\u30A2\u30C3\u30D7",  // Japanese
        "Elevar a mismo nivel",  // Espanol
        "Niveau sup\u00E9rieur",  // Francais
        "Sali di livello",  // Italiano
        "\u0423\u0440\u043E\u0432\u0435\u043D\u044C \u043F\u043E\u0432\u044B\u0448\u0435\u043D",  // Russian
        "\uB808\uBCA8 \uC5C5",  // Korean
    }},
    // TextKey::Level
    {{
        "Level",  // English
        "\u7EA7",  // ChinaSimplified
        "\u7D1A",  // ChinaTraditional
        "Level",  // Deutsch
        "\u30EC\u30D9\u30EB",  // Japanese
        "Nivel",  // Espanol
        "Niveau",  // Francais
        "Livello",  // Italiano
        "\u0443\u0440\u043E\u0432\u0435\u043D\u044C",  // Russian
        "\uB808\uBCA8",  // Korean
    }},
    // TextKey::Reset
    {{
        "Do you really want to initialize it?",  // English
        "\u60A8\u771F\u7684\u8981\u521D\u59CB\u5316\u5417\uFF1F",  // ChinaSimplified
        "\u60A8\u771F\u7684\u8981\u521D\u59CB\u5316\u55CE\uFF1F",  // ChinaTraditional
        "M\u00F6chten Sie es wirklich initialisieren?",  // Deutsch
        "\u672C\u5F53\u306B\u521D\u671F\u5316\u3057\u307E\u3059\u304B\uFF1F",  // Japanese
        "Realmente quieres inicializarlo?",  // Espanol
        "Voulez-vous vraiment l'initialiser?",  // Francais
        "Vuoi davvero inizializzarlo?",  // Italiano
        "\u0412\u044B \u0434\u0435\u0439\u0441\u0442\u0432\u0438\u0442\u0435\u043B\u044C\u043D\u043E \u0445\u043E\u0442\u0438\u0442\u0435 \u0435\u0433\u043E \u0438\u043D\u0438\u0446\u0438\u0430\u043B\u0438\u0437\u0438\u0440\u043E\u0432\u0430\u0442\u044C?",  // Russian
        "\uC815\uB9D0\uB85C \uCD08\uAE30\uD654\uB97C \uD558\uC2DC\uACA0\uC2B5\uB2C8\uAE4C?",  // Korean
    }},
    // TextKey::GemOver
    {{
        "It exceeds the maximum reserve of jewelry",  // English
        "\u8D85\u8FC7\u73E0\u5B9D\u7684\u6700\u5927\u50A8\u5907",  // ChinaSimplified
        "\u8D85\u904E\u73E0\u5BF6\u7684\u6700\u5927\u5132\u5099",  // ChinaTraditional
        "Es \u00FCberschreitet die maximale Schmuckreserve",  // Deutsch
        "\u30B8\u30E5\u30A8\u30EA\u30FC\u306E\u6700\u5927\u4E88\u7D04\u3092\u8D85\u3048\u3066\u3044\u307E\u3059",  // Japanese
        "Supera la reserva m\u00E1xima de joyas.",  // Espanol
        "Il d\u00E9passe la r\u00E9serve maximale de bijoux",  // Francais
        "Supera la riserva massima di gioielli",  // Italiano
        "\u041F\u0440\u0435\u0432\u044B\u0448\u0430\u0435\u0442 \u043C\u0430\u043A\u0441\u0438\u043C\u0430\u043B\u044C\u043D\u044B\u0439 \u0437\u0430\u043F\u0430\u0441 \u0443\u043A\u0440\u0430\u0448\u0435\u043D\u0438\u0439.",  // Russian
        "\uBCF4\uC11D \uCD5C\uB300 \uBCF4\uC720\uB7C9\uC744 \uCD08\uACFC\uD569\uB2C8\uB2E4",  // Korean
    }},
    // TextKey::IronOver
    {{
        "It exceeds the maximum reserve of Iron",  // English
        "\u5B83\u8D85\u8FC7\u4E86\u94C1\u7684\u6700\u5927\u50A8\u5907",  // ChinaSimplified
        "\u5B83\u8D85\u904E\u4E86\u9435\u7684\u6700\u5927\u5132\u5099",  // ChinaTraditional
        "Es \u00FCberschreitet die maximale Eisenreserve",  // Deutsch
        "\u30A2\u30A4\u30A2\u30F3\u306E\u6700\u5927\u30EA\u30B6\u30FC\u30D6\u3092\u8D85\u3048\u3066\u3044\u307E\u3059",  // Japanese
        "Supera la reserva m\u00E1xima de Hierro",  // Espanol
        "Il d\u00E9passe la r\u00E9serve maximale de fer",  // Francais
        "Supera la riserva massima di Ferro",  // Italiano
        "\u041F\u0440\u0435\u0432\u044B\u0448\u0430\u0435\u0442 \u043C\u0430\u043A\u0441\u0438\u043C\u0430\u043B\u044C\u043D\u044B\u0439 \u0437\u0430\u043F\u0430\u0441 \u0436\u0435\u043B\u0435\u0437\u0430.",  // Russian
        "\uCCA0 \uCD5C\uB300 \uBCF4\uC720\uB7C9\uC744 \uCD08\uACFC\uD569\uB2C8\uB2E4",  // Korean
    }},
    // TextKey::BattleClose
    {{
        "Close the battle",  // English
        "\u7ED3\u675F\u6218\u6597",  // ChinaSimplified
        "\u7D50\u675F\u6230\u9B25",  // ChinaTraditional
        "Schlie\u00DFe die Schlacht",  // Deutsch
        "\u6226\u3044\u3092\u9589\u3058\u308B",  // Japanese
        "Cerrar la batalla",  // Espanol
        "Clore la bataille",  // Francais
        "Chiudi la battaglia",  // Italiano
        "\u0417\u0430\u043A\u0440\u043E\u0439\u0442\u0435 \u0431\u0438\u0442\u0432\u0443",  // Russian
        "\uC804\uD22C\uB97C \uC885\uB8CC\uD569\uB2C8\uB2E4",  // Korean
    }},
    // TextKey::IronLack
    {{
        "Lack of iron",  // English
        "\u7F3A\u4E4F\u94C1",  // ChinaSimplified
        "\u7F3A\u4E4F\u9435",  // ChinaTraditional
        "Eisenmangel",  // Deutsch
        "\u9244\u4E0D\u8DB3",  // Japanese
        "Falta de hierro",  // Espanol
        "Manque de fer",  // Francais
        "Mancanza di ferro",  // Italiano
        "\u041D\u0435\u0434\u043E\u0441\u0442\u0430\u0442\u043E\u043A \u0436\u0435\u043B\u0435\u0437\u0430",  // Russian
        "\uCCA0\uC774 \uBD80\uC871\uD569\uB2C8\uB2E4",  // Korean
    }},
    // TextKey::Win
    {{
        "Win",  // English
        "\u8D62\u5F97",  // ChinaSimplified
        "\u8D0F\u5F97",  // ChinaTraditional
        "Sieg",  // Deutsch
        "\u52DD\u3064",  // Japanese
        "Ganar",  // Espanol
        "Gagner",  // Francais
        "Vincere",  // Italiano
        "\u0412\u044B\u0438\u0433\u0440\u0430\u0442\u044C",  // Russian
        "\uC2B9\uB9AC",  // Korean
    }},
    // TextKey::Lose
    {{
        "Lose",  // English
        "\u5931\u53BB",  // ChinaSimplified
        "\u5931\u53BB",  // ChinaTraditional
        "Verlieren",  // Deutsch
        "\u5931\u3046",  // Japanese
        "",  // Espanol
        "Perdre",  // Francais
        "Perdere",  // Italiano
        "\u041F\u043E\u0445\u0443\u0434\u0435\u0442\u044C",  // Russian
        "\uD328\uBC30",  // Korean
    }},
    // TextKey::BoxPurchase
    {{
        "Purchases an item box",  // English
        "\u91C7\u8D2D\u7269\u54C1\u7BB1",  // ChinaSimplified
        "\u63A1\u8CFC\u7269\u54C1\u7BB1",  // ChinaTraditional
        "Kauft eine Artikelbox",  // Deutsch
        "\u30A2\u30A4\u30C6\u30E0\u30DC\u30C3\u30AF\u30B9\u3092\u8CFC\u5165\u3059\u308B",  // Japanese
        "Compra una caja de art\u00EDculos",  // Espanol
        "Ach\u00E8te une bo\u00EEte d'articles",  // Francais
        "Acquista una scatola di oggetti",  // Italiano
        "\u041F\u043E\u043A\u0443\u043F\u0430\u0435\u0442 \u043A\u043E\u0440\u043E\u0431\u043A\u0443 \u0441 \u043F\u0440\u0435\u0434\u043C\u0435\u0442\u0430\u043C\u0438",  // Russian
        "\uC544\uC774\uD15C \uC0C1\uC790\uB97C \uAD6C\uB9E4\uD569\uB2C8\uB2E4",  // Korean
    }},
    // TextKey::Overwrite
    {{
        "The existing guest information has been disappeared, it will be covered with the log-in information instead",  // English
        "\u73B0\u6709\u7684\u6765\u5BBE\u4FE1\u606F\u5DF2\u6D88\u5931\uFF0C\u5C06\u7531\u767B\u5F55\u4FE1\u606F\u8986\u76D6",  // ChinaSimplified
        "\u73FE\u6709\u7684\u4F86\u8CD3\u4FE1\u606F\u5DF2\u6D88\u5931\uFF0C\u5C07\u7531\u767B\u9304\u4FE1\u606F\u8986\u84CB",  // ChinaTraditional
        "Die vorhandenen Gastinformationen sind verschwunden und werden stattdessen mit den Anmeldeinformationen abgedeckt",  // Deutsch
        "\u65E2\u5B58\u306E\u30B2\u30B9\u30C8\u60C5\u5831\u306F\u8868\u793A\u3055\u308C\u306A\u304F\u306A\u308A\u3001\u4EE3\u308F\u308A\u306B\u30ED\u30B0\u30A4\u30F3\u60C5\u5831\u3067\u8986\u308F\u308C\u307E\u3059",  // Japanese
        "La informaci\u00F3n de invitado existente ha desaparecido, se cubrir\u00E1 con la informaci\u00F3n de inicio de sesi\u00F3n en su lugar",  // Espanol
        "Les informations d'invit\u00E9 existantes ont disparu, elles seront couvertes par les informations de connexion \u00E0 la place",  // Francais
        "",  // Italiano
        "\u0421\u0443\u0449\u0435\u0441\u0442\u0432\u0443\u044E\u0449\u0430\u044F \u0438\u043D\u0444\u043E\u0440\u043C\u0430\u0446\u0438\u044F \u043E \u0433\u043E\u0441\u0442\u044F\u0445 \u0438\u0441\u0447\u0435\u0437\u043B\u0430, \u0432\u043C\u0435\u0441\u0442\u043E \u043D\u0435\u0435 \u0431\u0443\u0434\u0435\u0442 \u0434\u043E\u0431\u0430\u0432\u043B\u0435\u043D\u0430 \u0438\u043D\u0444\u043E\u0440\u043C\u0430\u0446\u0438\u044F \u0434\u043B\u044F \u0432\u0445\u043E\u0434\u0430 \u0432 \u0441\u0438\u0441\u0442\u0435\u043C\u0443",  // Russian
        "\uAE30\uC874 \uAC8C\uC2A4\uD2B8 \uC815\uBCF4\uB294 \uC0AC\uB77C\uC9C0\uACE0  \uB85C\uADF8\uC778 \uC815\uBCF4\uB85C \uB36E\uC5B4\uC4F0\uAE30 \uD569\uB2C8\uB2E4",  // Korean
    }},
    // TextKey::AdvertisingFail
    {{
        "You have failed to take the advertisement",  // English
        "\u60A8\u6CA1\u6709\u520A\u767B\u5E7F\u544A",  // ChinaSimplified
        "\u60A8\u6C92\u6709\u520A\u767B\u5EE3\u544A",  // ChinaTraditional
        "Sie haben die Anzeige nicht angenommen",  // Deutsch
        "\u3042\u306A\u305F\u306F\u5E83\u544A\u3092\u53D6\u308B\u3053\u3068\u306B\u5931\u6557\u3057\u307E\u3057\u305F",  // Japanese
        "No ha podido aceptar el anuncio",  // Espanol
        "Vous n'avez pas accept\u00E9 l'annonce",  // Francais
        "Non sei riuscito a prendere l'annuncio",  // Italiano
        "\u0412\u044B \u043D\u0435 \u043F\u0440\u0438\u043D\u044F\u043B\u0438 \u0440\u0435\u043A\u043B\u0430\u043C\u0443",  // Russian
        "\uAD11\uACE0 \uBD88\uB7EC\uC624\uAE30\uB97C \uC2E4\uD328\uD588\uC2B5\uB2C8\uB2E4",  // Korean
    }},
}};

// Fighter names, indexed directly by the numeric value of PawnKind, unlike the messages, which go
// through a key list. Row 0 is Berserker1, row 12 Valkyrie1, row 21 Infinity1 and row 22
// Interceptor1, so the row order must equal the enum's order: a kind inserted in the enum without
// a row at the same place would shift the names of all later kinds. The size is part of the
// array's type and is also the limit that the lookup tests, so values from 23 up give the empty
// text. The Russian cell of Ghost1 is empty too, and a caller cannot tell the two cases apart.
const std::array<TextRow, 23> FighterNames = {{
    // PawnKind::Berserker1
    {{
        "Berserker",  // English
        "\u72C2\u6218\u58EB",  // ChinaSimplified
        "\u72C2\u6230\u58EB",  // ChinaTraditional
        "Berserker",  // Deutsch
        "\u30D0\u30FC\u30B5\u30FC\u30AB\u30FC",  // Japanese
        "Berserker",  // Espanol
        "Berserker",  // Francais
        "Berserker",  // Italiano
        "\u0411\u0435\u0440\u0441\u0435\u0440\u043A",  // Russian
        "\uBC84\uC11C\uCEE4",  // Korean
    }},
    // PawnKind::Marauder1
    {{
        "Marauder",  // English
        "\u63A0\u593A\u8005",  // ChinaSimplified
        "\u63A0\u596A\u8005",  // ChinaTraditional
        "Rumtreiber",  // Deutsch
        "\u30DE\u30ED\u30FC\u30C0\u30FC",  // Japanese
        "Merodeador",  // Espanol
        "Maraudeur",  // Francais
        "Predone",  // Italiano
        "\u041C\u0430\u0440\u043E\u0434\u0435\u0440",  // Russian
        "\uB9C8\uB77C\uC6B0\uB354",  // Korean
    }},
    // PawnKind::Ghost1
    {{
        "Ghost",  // English
        "\u9B3C\u9B42",  // ChinaSimplified
        "\u9B3C\u9B42",  // ChinaTraditional
        "Geist",  // Deutsch
        "\u30B4\u30FC\u30B9\u30C8",  // Japanese
        "Fantasma",  // Espanol
        "Fant\u00F4me",  // Francais
        "Fantasma",  // Italiano
        "",  // Russian
        "\uACE0\uC2A4\uD2B8",  // Korean
    }},
    // PawnKind::Golem1
    {{
        "Golem",  // English
        "\u5996\u602A\u4EBA",  // ChinaSimplified
        "\u5996\u602A\u4EBA",  // ChinaTraditional
        "Golem",  // Deutsch
        "\u30B4\u30FC\u30EC\u30E0",  // Japanese
        "Golem",  // Espanol
        "Golem",  // Francais
        "Golem",  // Italiano
        "\u0413\u043E\u043B\u0435\u043C",  // Russian
        "\uACE8\uB818",  // Korean
    }},
    // PawnKind::Raptor1
    {{
        "Raptor",  // English
        "\u731B\u79BD",  // ChinaSimplified
        "\u731B\u79BD",  // ChinaTraditional
        "Raubvogel",  // Deutsch
        "\u30E9\u30D7\u30BF\u30FC",  // Japanese
        "Raptor",  // Espanol
        "Raptor",  // Francais
        "Raptor",  // Italiano
        "\u0420\u044D\u043F\u0442\u043E\u0440",  // Russian
        "\uB7A9\uD130",  // Korean
    }},
    // PawnKind::Spirit1
    {{
        "Spirit",  // English
        "\u7CBE\u795E",  // ChinaSimplified
        "\u7CBE\u795E",  // ChinaTraditional
        "Geist",  // Deutsch
        "\u7CBE\u795E",  // Japanese
        "Esp\u00EDritu",  // Espanol
        "Esprit",  // Francais
        "Spirito",  // Italiano
        "\u0414\u0443\u0445",  // Russian
        "\uC2A4\uD53C\uB9BF",  // Korean
    }},
    // PawnKind::Hunter1
    {{
        "Hunter",  // English
        "\u730E\u4EBA",  // ChinaSimplified
        "\u7375\u4EBA",  // ChinaTraditional
        "J\u00E4ger",  // Deutsch
        "\u30CF\u30F3\u30BF\u30FC",  // Japanese
        "Cazador",  // Espanol
        "Chasseur",  // Francais
        "Cacciatore",  // Italiano
        "\u041E\u0445\u043E\u0442\u043D\u0438\u043A",  // Russian
        "\uD5CC\uD130",  // Korean
    }},
    // PawnKind::Goliath1
    {{
        "Goliath",  // English
        "\u6208\u5229\u4E9A\u7279",  // ChinaSimplified
        "\u6208\u5229\u4E9E\u7279",  // ChinaTraditional
        "Goliath",  // Deutsch
        "\u30B4\u30EA\u30A2\u30C6",  // Japanese
        "Goliat",  // Espanol
        "Goliath",  // Francais
        "Golia",  // Italiano
        "\u0440\u0435\u0434",  // Russian
        "\uACE8\uB9AC\uC557",  // Korean
    }},
    // PawnKind::Titan1
    {{
        "Titan",  // English
        "\u6CF0\u5766",  // ChinaSimplified
        "\u6CF0\u5766",  // ChinaTraditional
        "Titan",  // Deutsch
        "\u5DE8\u4EBA",  // Japanese
        "Tit\u00E1n",  // Espanol
        "Titan",  // Francais
        "Titano",  // Italiano
        "\u0422\u0438\u0442\u0430\u043D",  // Russian
        "\uD0C0\uC774\uD0C4",  // Korean
    }},
    // PawnKind::Viking1
    {{
        "Viking",  // English
        "\u7EF4\u4EAC\u4EBA",  // ChinaSimplified
        "\u7DAD\u4EAC\u4EBA",  // ChinaTraditional
        "Wikinger",  // Deutsch
        "\u30D0\u30A4\u30AD\u30F3\u30B0",  // Japanese
        "Vikingo",  // Espanol
        "Viking",  // Francais
        "Viking",  // Italiano
        "\u0412\u0438\u043A\u0438",  // Russian
        "\uBC14\uC774\uD0B9",  // Korean
    }},
    // PawnKind::Raven1
    {{
        "Raven",  // English
        "\u63A0\u593A",  // ChinaSimplified
        "\u63A0\u596A",  // ChinaTraditional
        "Rabe",  // Deutsch
        "\u30AB\u30E9\u30B9",  // Japanese
        "Cuervo",  // Espanol
        "Corbeau",  // Francais
        "Corvo",  // Italiano
        "\u0412\u043E\u0440\u043E\u043D",  // Russian
        "\uB808\uC774\uBE10",  // Korean
    }},
    // PawnKind::Scourge1
    {{
        "Scourge",  // English
        "\u5929\u707E\u519B\u56E2",  // ChinaSimplified
        "\u5929\u707D\u8ECD\u5718",  // ChinaTraditional
        "Gei\u00DFel",  // Deutsch
        "\u30B9\u30AB\u30FC\u30B8",  // Japanese
        "Azotar",  // Espanol
        "Fl\u00E9au",  // Francais
        "Flagellare",  // Italiano
        "\u0411\u0438\u0447",  // Russian
        "\uC2A4\uCEE4\uC9C0",  // Korean
    }},
    // PawnKind::Valkyrie1
    {{
        "Valkyrie",  // English
        "\u5973\u6B66\u795E",  // ChinaSimplified
        "\u5973\u6B66\u795E",  // ChinaTraditional
        "Walk\u00FCre",  // Deutsch
        "\u30F4\u30A1\u30EB\u30AD\u30EA\u30FC",  // Japanese
        "Valquiria",  // Espanol
        "Valkyrie",  // Francais
        "Valkyrie",  // Italiano
        "\u0412\u0430\u043B\u044C\u043A\u0438\u0440\u0438\u044F",  // Russian
        "\uBC1C\uD0A4\uB9AC",  // Korean
    }},
    // PawnKind::Reaper1
    {{
        "Reaper",  // English
        "\u6536\u5272\u8005",  // ChinaSimplified
        "\u6536\u5272\u8005",  // ChinaTraditional
        "Sensenmann",  // Deutsch
        "\u5208\u53D6",  // Japanese
        "Segador",  // Espanol
        "moissonneuse",  // Francais
        "Mietitore",  // Italiano
        "\u0416\u043D\u0435\u0446",  // Russian
        "\uB9AC\uD37C",  // Korean
    }},
    // PawnKind::Wasp1
    {{
        "Wasp",  // English
        "\u9EC4\u8702",  // ChinaSimplified
        "\u9EC3\u8702",  // ChinaTraditional
        "Wespe",  // Deutsch
        "\u30EF\u30B9\u30D7",  // Japanese
        "Avispa",  // Espanol
        "Gu\u00EApe",  // Francais
        "Vespa",  // Italiano
        "\u041E\u0441\u0430",  // Russian
        "\uC640\uC2A4\uD504",  // Korean
    }},
    // PawnKind::Thor1
    {{
        "Thor",  // English
        "\u96F7\u795E",  // ChinaSimplified
        "\u96F7\u795E",  // ChinaTraditional
        "Thor",  // Deutsch
        "\u30BD\u30FC",  // Japanese
        "Thor",  // Espanol
        "Thor",  // Francais
        "Thor",  // Italiano
        "\u0422\u043E\u0440",  // Russian
        "\uD1A0\uB974",  // Korean
    }},
    // PawnKind::Inferno1
    {{
        "Inferno",  // English
        "\u56E0\u5F17\u8BFA",  // ChinaSimplified
        "\u56E0\u5F17\u8AFE",  // ChinaTraditional
        "H\u00F6lle",  // Deutsch
        "\u30A4\u30F3\u30D5\u30A7\u30EB\u30CE",  // Japanese
        "Infierno",  // Espanol
        "Enfer",  // Francais
        "Inferno",  // Italiano
        "\u0410\u0434",  // Russian
        "\uC778\uD398\uB974\uB178",  // Korean
    }},
    // PawnKind::Aegis1
    {{
        "Aegis",  // English
        "\u5B99\u65AF\u76FE",  // ChinaSimplified
        "\u5B99\u65AF\u76FE",  // ChinaTraditional
        "\u00C4gide",  // Deutsch
        "\u30A4\u30FC\u30B8\u30B9",  // Japanese
        "\u00C9gida",  // Espanol
        "\u00C9gide",  // Francais
        "Egida",  // Italiano
        "\u044D\u0433\u0438\u0434\u0430",  // Russian
        "\uC774\uC9C0\uC2A4",  // Korean
    }},
    // PawnKind::Zeus1
    {{
        "Zeus",  // English
        "\u5B99\u65AF",  // ChinaSimplified
        "\u5B99\u65AF",  // ChinaTraditional
        "Zeus",  // Deutsch
        "\u30BC\u30A6\u30B9",  // Japanese
        "Zeus",  // Espanol
        "Zeus",  // Francais
        "Zeus",  // Italiano
        "\u0417\u0435\u0432\u0441",  // Russian
        "\uC81C\uC6B0\uC2A4",  // Korean
    }},
    // PawnKind::Hercules1
    {{
        "Hercules",  // English
        "\u8D6B\u62C9\u514B\u52D2\u65AF",  // ChinaSimplified
        "\u8D6B\u62C9\u514B\u52D2\u65AF",  // ChinaTraditional
        "Herkules",  // Deutsch
        "\u30D8\u30E9\u30AF\u30EC\u30B9",  // Japanese
        "H\u00E9rcules",  // Espanol
        "Hercule",  // Francais
        "Ercole",  // Italiano
        "\u041F\u0435\u0440\u0435\u0432\u043E\u0434\u0447\u0438\u043A",  // Russian
        "\uD5E4\uB77C\uD074\uB808\uC2A4",  // Korean
    }},
    // PawnKind::Odin1
    {{
        "Odin",  // English
        "\u5965\u4E01",  // ChinaSimplified
        "\u5967\u4E01",  // ChinaTraditional
        "Einer",  // Deutsch
        "\u30AA\u30FC\u30C7\u30A3\u30F3",  // Japanese
        "Uno",  // Espanol
        "Un",  // Francais
        "Uno",  // Italiano
        "\u041E\u0434\u0438\u043D",  // Russian
        "\uC624\uB518",  // Korean
    }},
    // PawnKind::Infinity1
    {{
        "Infinity",  // English
        "\u65E0\u9650",  // ChinaSimplified
        "\u7121\u9650",  // ChinaTraditional
        "Unendlichkeit",  // Deutsch
        "\u30A4\u30F3\u30D5\u30A3\u30CB\u30C6\u30A3",  // Japanese
        "infinito",  // Espanol
        "Infini",  // Francais
        "Infinito",  // Italiano
        "\u0447\u0435\u043B\u043E\u0432\u0435\u043A",  // Russian
        "\uC778\uD53C\uB2C8\uD2F0",  // Korean
    }},
    // PawnKind::Interceptor1
    {{
        "Interceptor",  // English
        "\u62E6\u622A\u5668",  // ChinaSimplified
        "\u6514\u622A\u5668",  // ChinaTraditional
        "Abfangj\u00E4ger",  // Deutsch
        "\u30A4\u30F3\u30BF\u30FC\u30BB\u30D7\u30BF\u30FC",  // Japanese
        "Interceptador",  // Espanol
        "Intercepteur",  // Francais
        "Interceptor",  // Italiano
        "Abfangj\u00E4ger",  // Russian
        "\uC778\uD130\uC149\uD130",  // Korean
    }},
}};

const std::array<TextRow, 22> FighterDescs = {{
    // PawnKind::Berserker1
    {{
        "It is cost efficient basic unit with fast shooting speed",  // English
        "\u5B83\u662F\u5177\u6709\u6210\u672C\u6548\u76CA\u7684\u57FA\u672C\u5355\u5143\uFF0C\u5177\u6709\u5FEB\u901F\u7684\u62CD\u6444\u901F\u5EA6",  // ChinaSimplified
        "\u5B83\u662F\u5177\u6709\u6210\u672C\u6548\u76CA\u7684\u57FA\u672C\u55AE\u5143\uFF0C\u5177\u6709\u5FEB\u901F\u7684\u62CD\u651D\u901F\u5EA6",  // ChinaTraditional
        "Es ist eine kosteng\u00FCnstige Basiseinheit mit schneller Aufnahmegeschwindigkeit",  // Deutsch
        "\u64AE\u5F71\u901F\u5EA6\u304C\u901F\u304F\u3001\u30B3\u30B9\u30C8\u52B9\u7387\u306E\u9AD8\u3044\u57FA\u672C\u30E6\u30CB\u30C3\u30C8\u3067\u3059",  // Japanese
        "Es una unidad b\u00E1sica rentable con una velocidad de disparo r\u00E1pida",  // Espanol
        "C'est une unit\u00E9 de base rentable avec une vitesse de prise de vue rapide",  // Francais
        "\u00C8 un'unit\u00E0 di base economica con velocit\u00E0 di ripresa elevata",  // Italiano
        "\u042D\u0442\u043E \u044D\u043A\u043E\u043D\u043E\u043C\u0438\u0447\u043D\u044B\u0439 \u0431\u0430\u0437\u043E\u0432\u044B\u0439 \u0431\u043B\u043E\u043A \u0441 \u0432\u044B\u0441\u043E\u043A\u043E\u0439 \u0441\u043A\u043E\u0440\u043E\u0441\u0442\u044C\u044E \u0441\u044A\u0435\u043C\u043A\u0438.",  // Russian
        "\uBE60\uB978 \uC5F0\uC0AC \uC18D\uB3C4\uB97C \uAC00\uC9C4 \uAC00\uC131\uBE44\uAC00 \uAC00\uC7A5 \uC88B\uC740 \uAE30\uBCF8 \uC720\uB2DB\uC785\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Marauder1
    {{
        "It is relatively strong against small unit by attacking targets and its surrounding",  // English
        "\u901A\u8FC7\u653B\u51FB\u76EE\u6807\u53CA\u5176\u5468\u56F4\u533A\u57DF\uFF0C\u5B83\u5BF9\u5C0F\u90E8\u961F\u7684\u653B\u51FB\u76F8\u5BF9\u8F83\u5F3A",  // ChinaSimplified
        "\u901A\u904E\u653B\u64CA\u76EE\u6A19\u53CA\u5176\u5468\u570D\u74B0\u5883\uFF0C\u5C0D\u5C0F\u90E8\u968A\u7684\u653B\u64CA\u76F8\u5C0D\u8F03\u5F37",  // ChinaTraditional
        "Es ist relativ stark gegen kleine Einheiten, indem es Ziele und deren Umgebung angreift",  // Deutsch
        "\u30BF\u30FC\u30B2\u30C3\u30C8\u3068\u305D\u306E\u5468\u8FBA\u3092\u653B\u6483\u3059\u308B\u3053\u3068\u306B\u3088\u308A\u3001\u5C0F\u3055\u306A\u30E6\u30CB\u30C3\u30C8\u306B\u5BFE\u3057\u3066\u6BD4\u8F03\u7684\u5F37\u3044\u3067\u3059",  // Japanese
        "Es relativamente fuerte contra unidades peque\u00F1as al atacar objetivos y sus alrededores.",  // Espanol
        "Il est relativement fort contre les petites unit\u00E9s en attaquant des cibles et ses environs",  // Francais
        "\u00C8 relativamente forte contro piccole unit\u00E0 attaccando obiettivi e dintorni",  // Italiano
        "\u041E\u043D \u043E\u0442\u043D\u043E\u0441\u0438\u0442\u0435\u043B\u044C\u043D\u043E \u0441\u0438\u043B\u0435\u043D \u043F\u0440\u043E\u0442\u0438\u0432 \u043D\u0435\u0431\u043E\u043B\u044C\u0448\u0438\u0445 \u044E\u043D\u0438\u0442\u043E\u0432, \u0430\u0442\u0430\u043A\u0443\u044F \u0446\u0435\u043B\u0438 \u0438 \u0438\u0445 \u043E\u043A\u0440\u0443\u0436\u0435\u043D\u0438\u0435.",  // Russian
        "\uD0C0\uAE43\uACFC \uADF8 \uC8FC\uBCC0\uC744 \uACF5\uACA9\uD558\uC5EC \uC18C\uD615 \uC720\uB2DB\uC5D0 \uAC15\uD55C \uD3B8\uC785\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Ghost1
    {{
        "It has long range shooting and strong offense power",  // English
        "\u5B83\u5177\u6709\u8FDC\u8DDD\u79BB\u6295\u7BEE\u548C\u5F3A\u5927\u7684\u8FDB\u653B\u80FD\u529B",  // ChinaSimplified
        "\u5B83\u5177\u6709\u9060\u8DDD\u96E2\u6295\u7C43\u548C\u5F37\u5927\u7684\u9032\u653B\u80FD\u529B",  // ChinaTraditional
        "Es hat Fernschie\u00DFen und starke Angriffskraft",  // Deutsch
        "\u9577\u8DDD\u96E2\u5C04\u6483\u3068\u5F37\u529B\u306A\u653B\u6483\u529B\u3092\u5099\u3048\u3066\u3044\u307E\u3059",  // Japanese
        "Tiene disparos de largo alcance y un fuerte poder ofensivo.",  // Espanol
        "Il a un tir \u00E0 longue port\u00E9e et une forte puissance offensive",  // Francais
        "Ha tiro a lunga distanza e forte potere offensivo",  // Italiano
        "\u0423 \u043D\u0435\u0433\u043E \u0435\u0441\u0442\u044C \u0434\u0430\u043B\u044C\u043D\u044F\u044F \u0441\u0442\u0440\u0435\u043B\u044C\u0431\u0430 \u0438 \u0441\u0438\u043B\u044C\u043D\u0430\u044F \u0430\u0442\u0430\u043A\u0443\u044E\u0449\u0430\u044F \u0441\u0438\u043B\u0430.",  // Russian
        "\uC0AC\uC815\uAC70\uB9AC \uAC00 \uAE38\uACE0 \uACF5\uACA9\uB825\uC774 \uAC15\uD55C \uD3B8\uC785\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Golem1
    {{
        "It has an ability to bear with most of attack because of strong defensive power",  // English
        "\u7531\u4E8E\u5F3A\u5927\u7684\u9632\u5FA1\u80FD\u529B\uFF0C\u5B83\u5177\u6709\u627F\u53D7\u5927\u90E8\u5206\u653B\u51FB\u7684\u80FD\u529B",  // ChinaSimplified
        "\u7531\u65BC\u5F37\u5927\u7684\u9632\u79A6\u80FD\u529B\uFF0C\u5B83\u5177\u6709\u627F\u53D7\u5927\u90E8\u5206\u653B\u64CA\u7684\u80FD\u529B",  // ChinaTraditional
        "Es hat die F\u00E4higkeit, den gr\u00F6\u00DFten Teil des Angriffs aufgrund seiner starken Verteidigungskraft zu ertragen",  // Deutsch
        "\u5F37\u529B\u306A\u9632\u5FA1\u529B\u306B\u3088\u308A\u3001\u307B\u3068\u3093\u3069\u306E\u653B\u6483\u306B\u8010\u3048\u308B\u80FD\u529B\u3092\u6301\u3063\u3066\u3044\u307E\u3059",  // Japanese
        "Tiene la capacidad de soportar la mayor parte del ataque debido a su fuerte poder defensivo.",  // Espanol
        "Il a une capacit\u00E9 \u00E0 supporter la plupart des attaques en raison de sa forte puissance d\u00E9fensive",  // Francais
        "Ha una capacit\u00E0 di sopportare la maggior parte degli attacchi a causa del forte potere difensivo",  // Italiano
        "\u041E\u043D \u0438\u043C\u0435\u0435\u0442 \u0441\u043F\u043E\u0441\u043E\u0431\u043D\u043E\u0441\u0442\u044C \u0432\u044B\u0434\u0435\u0440\u0436\u0438\u0432\u0430\u0442\u044C \u0431\u043E\u043B\u044C\u0448\u0443\u044E \u0447\u0430\u0441\u0442\u044C \u0430\u0442\u0430\u043A \u0438\u0437-\u0437\u0430 \u0441\u0438\u043B\u044C\u043D\u043E\u0439 \u0437\u0430\u0449\u0438\u0442\u044B.",  // Russian
        "\uB192\uC740 \uBC29\uC5B4\uB825\uC744 \uAC00\uC9C0\uACE0 \uC788\uC5B4 \uC6EC\uB9CC\uD55C \uACF5\uACA9\uC5D0\uB3C4 \uBC84\uD2F8 \uC218 \uC788\uC2B5\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Raptor1
    {{
        "It is an warplane upgraded of offensive power and durability much",  // English
        "\u8FD9\u662F\u4E00\u67B6\u6218\u673A\uFF0C\u5176\u8FDB\u653B\u80FD\u529B\u548C\u8010\u7528\u6027\u5927\u5927\u63D0\u9AD8\u4E86",  // ChinaSimplified
        "\u9019\u662F\u4E00\u67B6\u6230\u6A5F\uFF0C\u5176\u9032\u653B\u80FD\u529B\u548C\u8010\u7528\u6027\u5927\u5927\u63D0\u9AD8\u4E86",  // ChinaTraditional
        "Es ist ein Kampfflugzeug, das an Angriffskraft und Haltbarkeit stark verbessert wurde",  // Deutsch
        "\u653B\u6483\u529B\u3068\u8010\u4E45\u6027\u3092\u5927\u5E45\u306B\u5411\u4E0A\u3055\u305B\u305F\u6226\u95D8\u6A5F\u3067\u3059",  // Japanese
        "Es un avi\u00F3n de guerra mejorado mucho en potencia ofensiva y durabilidad.",  // Espanol
        "C'est un avion de guerre am\u00E9lior\u00E9 de puissance offensive et de durabilit\u00E9 beaucoup",  // Francais
        "\u00C8 un aereo da guerra potenziato molto dal potere offensivo e dalla durata",  // Italiano
        "\u042D\u0442\u043E \u0431\u043E\u0435\u0432\u043E\u0439 \u0441\u0430\u043C\u043E\u043B\u0435\u0442, \u0437\u043D\u0430\u0447\u0438\u0442\u0435\u043B\u044C\u043D\u043E \u0443\u043B\u0443\u0447\u0448\u0435\u043D\u043D\u044B\u0439 \u043D\u0430\u0441\u0442\u0443\u043F\u0430\u0442\u0435\u043B\u044C\u043D\u043E\u0439 \u043C\u043E\u0449\u044C\u044E \u0438 \u043F\u0440\u043E\u0447\u043D\u043E\u0441\u0442\u044C\u044E.",  // Russian
        "\uACF5\uACA9\uB825\uACFC \uB0B4\uAD6C\uC131\uC774 \uD55C\uCE35 \uC5C5\uADF8\uB808\uC774\uB4DC\uB41C \uC804\uD22C\uAE30 \uC785\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Spirit1
    {{
        "It is suicide bombing drone which is fatal to small units",  // English
        "\u8FD9\u662F\u81EA\u6740\u70B8\u5F39\u65E0\u4EBA\u673A\uFF0C\u5BF9\u5C0F\u90E8\u961F\u81F4\u547D",  // ChinaSimplified
        "\u9019\u662F\u81EA\u6BBA\u70B8\u5F48\u7121\u4EBA\u6A5F\uFF0C\u5C0D\u5C0F\u90E8\u968A\u81F4\u547D",  // ChinaTraditional
        "Es ist eine Selbstmordattentat-Drohne, die f\u00FCr kleine Einheiten t\u00F6dlich ist",  // Deutsch
        "\u5C0F\u3055\u306A\u30E6\u30CB\u30C3\u30C8\u306B\u3068\u3063\u3066\u81F4\u547D\u7684\u306A\u306E\u306F\u81EA\u7206\u30C6\u30ED\u30C9\u30ED\u30FC\u30F3\u3067\u3059",  // Japanese
        "Es un avi\u00F3n no tripulado suicida que es fatal para las unidades peque\u00F1as.",  // Espanol
        "C'est un drone d'attentat suicide qui est fatal aux petites unit\u00E9s",  // Francais
        "\u00C8 un drone suicida che \u00E8 fatale per le piccole unit\u00E0",  // Italiano
        "\u042D\u0442\u043E \u0431\u0435\u0441\u043F\u0438\u043B\u043E\u0442\u043D\u0438\u043A-\u0441\u043C\u0435\u0440\u0442\u043D\u0438\u043A, \u043A\u043E\u0442\u043E\u0440\u044B\u0439 \u0441\u043C\u0435\u0440\u0442\u0435\u043B\u044C\u043D\u043E \u043E\u043F\u0430\u0441\u0435\u043D \u0434\u043B\u044F \u043D\u0435\u0431\u043E\u043B\u044C\u0448\u0438\u0445 \u043F\u043E\u0434\u0440\u0430\u0437\u0434\u0435\u043B\u0435\u043D\u0438\u0439",  // Russian
        "\uC790\uD3ED \uB4DC\uB860\uC73C\uB85C \uC18C\uD615 \uC720\uB2DB\uC5D0\uAC90 \uCE58\uBA85\uC801\uC785\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Hunter1
    {{
        "It has incredible destructive power even it has relatively slow rate of fire",  // English
        "\u5373\u4F7F\u5C04\u51FB\u901F\u5EA6\u76F8\u5BF9\u8F83\u6162\uFF0C\u5B83\u4E5F\u5177\u6709\u4EE4\u4EBA\u96BE\u4EE5\u7F6E\u4FE1\u7684\u7834\u574F\u529B",  // ChinaSimplified
        "\u5373\u4F7F\u5C04\u64CA\u901F\u5EA6\u76F8\u5C0D\u8F03\u6162\uFF0C\u5B83\u4E5F\u5177\u6709\u4EE4\u4EBA\u96E3\u4EE5\u7F6E\u4FE1\u7684\u7834\u58DE\u529B",  // ChinaTraditional
        "Es hat eine unglaubliche Zerst\u00F6rungskraft, selbst wenn es eine relativ langsame Feuerrate hat",  // Deutsch
        "\u767A\u5C04\u901F\u5EA6\u304C\u6BD4\u8F03\u7684\u9045\u3044\u306B\u3082\u304B\u304B\u308F\u3089\u305A\u3001\u305D\u308C\u306F\u4FE1\u3058\u3089\u308C\u306A\u3044\u307B\u3069\u306E\u7834\u58CA\u529B\u3092\u6301\u3063\u3066\u3044\u307E\u3059",  // Japanese
        "Tiene un poder destructivo incre\u00EDble, incluso tiene una velocidad de disparo relativamente lenta.",  // Espanol
        "Il a un pouvoir destructeur incroyable m\u00EAme s'il a une cadence de tir relativement lente",  // Francais
        "Ha un incredibile potere distruttivo anche se ha una velocit\u00E0 di fuoco relativamente bassa",  // Italiano
        "\u041E\u043D \u043E\u0431\u043B\u0430\u0434\u0430\u0435\u0442 \u043D\u0435\u0432\u0435\u0440\u043E\u044F\u0442\u043D\u043E\u0439 \u0440\u0430\u0437\u0440\u0443\u0448\u0438\u0442\u0435\u043B\u044C\u043D\u043E\u0439 \u0441\u0438\u043B\u043E\u0439 \u0434\u0430\u0436\u0435 \u043F\u0440\u0438 \u043E\u0442\u043D\u043E\u0441\u0438\u0442\u0435\u043B\u044C\u043D\u043E \u043D\u0438\u0437\u043A\u043E\u0439 \u0441\u043A\u043E\u0440\u043E\u0441\u0442\u0440\u0435\u043B\u044C\u043D\u043E\u0441\u0442\u0438.",  // Russian
        "\uC5F0\uC0AC \uC18D\uB3C4\uB294 \uB290\uB9AC\uC9C0\uB9CC \uD30C\uAD34\uB825\uC740 \uC5C4\uCCAD\uB0A9\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Goliath1
    {{
        "It fires missile that gives massive damage to surrounding area",  // English
        "\u53D1\u5C04\u5BFC\u5F39\uFF0C\u5BF9\u5468\u56F4\u5730\u533A\u9020\u6210\u5DE8\u5927\u7834\u574F",  // ChinaSimplified
        "\u767C\u5C04\u5C0E\u5F48\uFF0C\u5C0D\u5468\u570D\u5730\u5340\u9020\u6210\u5DE8\u5927\u7834\u58DE",  // ChinaTraditional
        "Es feuert Raketen ab, die der Umgebung massiven Schaden zuf\u00FCgen",  // Deutsch
        "\u30DF\u30B5\u30A4\u30EB\u3092\u767A\u5C04\u3057\u3001\u5468\u8FBA\u306B\u751A\u5927\u306A\u88AB\u5BB3\u3092\u4E0E\u3048\u308B",  // Japanese
        "Dispara misiles que causan da\u00F1os masivos al \u00E1rea circundante",  // Espanol
        "Il tire un missile qui inflige des d\u00E9g\u00E2ts massifs \u00E0 la zone environnante",  // Francais
        "Spara missili che danno enormi danni all'area circostante",  // Italiano
        "\u041E\u043D \u0437\u0430\u043F\u0443\u0441\u043A\u0430\u0435\u0442 \u0440\u0430\u043A\u0435\u0442\u0443, \u043A\u043E\u0442\u043E\u0440\u0430\u044F \u043D\u0430\u043D\u043E\u0441\u0438\u0442 \u043E\u0433\u0440\u043E\u043C\u043D\u044B\u0439 \u0443\u0440\u043E\u043D \u043E\u043A\u0440\u0443\u0436\u0430\u044E\u0449\u0435\u0439 \u043C\u0435\u0441\u0442\u043D\u043E\u0441\u0442\u0438",  // Russian
        "\uB192\uC740 \uBC29\uC5B4\uB825\uACFC \uB0B4\uAD6C\uB825\uC73C\uB85C \uBAA8\uB4E0 \uACF5\uACA9\uC744 \uB9C9\uC544\uB0C5\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Titan1
    {{
        "It stops most of attacks with strong defensive power and durability",  // English
        "\u5177\u6709\u5F3A\u5927\u7684\u9632\u5FA1\u80FD\u529B\u548C\u6301\u4E45\u6027\uFF0C\u53EF\u4EE5\u963B\u6B62\u5927\u591A\u6570\u653B\u51FB",  // ChinaSimplified
        "\u5177\u6709\u5F37\u5927\u7684\u9632\u79A6\u80FD\u529B\u548C\u6301\u4E45\u6027\uFF0C\u53EF\u4EE5\u963B\u6B62\u5927\u591A\u6578\u653B\u64CA",  // ChinaTraditional
        "Es stoppt die meisten Angriffe mit starker Abwehrkraft und Haltbarkeit",  // Deutsch
        "\u5F37\u529B\u306A\u9632\u5FA1\u529B\u3068\u8010\u4E45\u6027\u3067\u307B\u3068\u3093\u3069\u306E\u653B\u6483\u3092\u963B\u6B62\u3057\u307E\u3059",  // Japanese
        "Detiene la mayor\u00EDa de los ataques con un fuerte poder defensivo y durabilidad",  // Espanol
        "Il arr\u00EAte la plupart des attaques avec une forte puissance d\u00E9fensive et une durabilit\u00E9",  // Francais
        "Ferma la maggior parte degli attacchi con un forte potere difensivo e durata",  // Italiano
        "\u041E\u043D \u043E\u0441\u0442\u0430\u043D\u0430\u0432\u043B\u0438\u0432\u0430\u0435\u0442 \u0431\u043E\u043B\u044C\u0448\u0438\u043D\u0441\u0442\u0432\u043E \u0430\u0442\u0430\u043A \u0441 \u0441\u0438\u043B\u044C\u043D\u043E\u0439 \u0437\u0430\u0449\u0438\u0442\u043E\u0439 \u0438 \u043F\u0440\u043E\u0447\u043D\u043E\u0441\u0442\u044C\u044E.",  // Russian
        "\uBBF8\uC0AC\uC77C\uC744 \uBC1C\uC0AC\uD558\uC5EC \uC8FC\uBCC0\uC5D0 \uB9C9\uB300\uD55C \uD53C\uD574\uB97C \uC90D\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Viking1
    {{
        "It shows outstanding ability anywhere because offensive power and durability are appropriately placed well",  // English
        "\u9002\u5F53\u5730\u653E\u7F6E\u8FDB\u653B\u529B\u548C\u8010\u4E45\u529B\uFF0C\u5728\u4EFB\u4F55\u5730\u65B9\u90FD\u663E\u793A\u51FA\u6770\u51FA\u7684\u80FD\u529B",  // ChinaSimplified
        "\u9069\u7576\u5730\u653E\u7F6E\u9032\u653B\u529B\u548C\u8010\u4E45\u529B\uFF0C\u5728\u4EFB\u4F55\u5730\u65B9\u90FD\u986F\u793A\u51FA\u5091\u51FA\u7684\u80FD\u529B",  // ChinaTraditional
        "Es zeigt \u00FCberall hervorragende F\u00E4higkeiten, da Angriffskraft und Haltbarkeit angemessen platziert sind",  // Deutsch
        "\u653B\u6483\u529B\u3068\u8010\u4E45\u6027\u304C\u9069\u5207\u306B\u914D\u7F6E\u3055\u308C\u3066\u3044\u308B\u305F\u3081\u3001\u3069\u3053\u3067\u3082\u512A\u308C\u305F\u80FD\u529B\u3092\u767A\u63EE\u3057\u307E\u3059",  // Japanese
        "Muestra una habilidad sobresaliente en cualquier lugar porque el poder ofensivo y la durabilidad est\u00E1n bien colocados",  // Espanol
        "Il montre une capacit\u00E9 exceptionnelle n'importe o\u00F9, car la puissance offensive et la durabilit\u00E9 sont bien plac\u00E9es",  // Francais
        "Mostra capacit\u00E0 eccezionali ovunque perch\u00E9 il potere offensivo e la durata sono adeguatamente posizionati bene",  // Italiano
        "\u041E\u043D \u0434\u0435\u043C\u043E\u043D\u0441\u0442\u0440\u0438\u0440\u0443\u0435\u0442 \u0432\u044B\u0434\u0430\u044E\u0449\u0438\u0435\u0441\u044F \u0441\u043F\u043E\u0441\u043E\u0431\u043D\u043E\u0441\u0442\u0438 \u0432 \u043B\u044E\u0431\u043E\u043C \u043C\u0435\u0441\u0442\u0435, \u043F\u043E\u0442\u043E\u043C\u0443 \u0447\u0442\u043E \u0430\u0442\u0430\u043A\u0443\u044E\u0449\u0430\u044F \u0441\u0438\u043B\u0430 \u0438 \u0434\u043E\u043B\u0433\u043E\u0432\u0435\u0447\u043D\u043E\u0441\u0442\u044C \u0440\u0430\u0441\u043F\u043E\u043B\u043E\u0436\u0435\u043D\u044B \u043F\u0440\u0430\u0432\u0438\u043B\u044C\u043D\u043E",  // Russian
        "\uACF5\uACA9\uB825\uACFC \uB0B4\uAD6C\uC131\uC774 \uC801\uC808\uD558\uAC8C \uC798 \uBD84\uD3EC\uB418\uC5B4 \uC5B4\uB514\uC11C\uB4E0 \uB6F0\uC5B4\uB09C \uB2A5\uB825\uC744 \uBC1C\uD718\uD569\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Raven1
    {{
        "It gives supporting fires on the back with fast rate of fire and strong offensive power",  // English
        "\u5B83\u4EE5\u9AD8\u5C04\u901F\u548C\u5F3A\u5927\u7684\u653B\u51FB\u529B\u5728\u540E\u65B9\u63D0\u4F9B\u8F85\u52A9\u706B\u529B",  // ChinaSimplified
        "\u5B83\u4EE5\u9AD8\u5C04\u901F\u548C\u5F37\u5927\u7684\u653B\u64CA\u529B\u5728\u5F8C\u65B9\u63D0\u4F9B\u8F14\u52A9\u706B\u529B",  // ChinaTraditional
        "Es gibt unterst\u00FCtzende Feuer auf dem R\u00FCcken mit schneller Feuerrate und starker Angriffskraft",  // Deutsch
        "\u305D\u308C\u306F\u901F\u3044\u767A\u5C04\u901F\u5EA6\u3068\u5F37\u529B\u306A\u653B\u6483\u529B\u3067\u80CC\u4E2D\u306B\u652F\u63F4\u706B\u3092\u4E0E\u3048\u307E\u3059",  // Japanese
        "Proporciona fuego de apoyo en la espalda con una velocidad de disparo r\u00E1pida y un fuerte poder ofensivo.",  // Espanol
        "Il donne des feux de soutien sur le dos avec une cadence de tir rapide et une forte puissance offensive",  // Francais
        "Fornisce fuochi di supporto sulla schiena con una rapida velocit\u00E0 di fuoco e un forte potere offensivo",  // Italiano
        "\u041E\u043D \u043E\u0431\u0435\u0441\u043F\u0435\u0447\u0438\u0432\u0430\u0435\u0442 \u043F\u043E\u0434\u0434\u0435\u0440\u0436\u043A\u0443 \u043E\u0433\u043D\u044F \u0432 \u0441\u043F\u0438\u043D\u0443 \u0441 \u0432\u044B\u0441\u043E\u043A\u043E\u0439 \u0441\u043A\u043E\u0440\u043E\u0441\u0442\u0440\u0435\u043B\u044C\u043D\u043E\u0441\u0442\u044C\u044E \u0438 \u0441\u0438\u043B\u044C\u043D\u043E\u0439 \u043D\u0430\u0441\u0442\u0443\u043F\u0430\u0442\u0435\u043B\u044C\u043D\u043E\u0439 \u043C\u043E\u0449\u044C\u044E",  // Russian
        "\uBE60\uB978 \uC5F0\uC0AC \uC18D\uB3C4\uC640 \uAC15\uB825\uD55C \uACF5\uACA9\uC73C\uB85C \uD6C4\uBC29\uC5D0\uC11C \uC9C0\uC6D0 \uC0AC\uACA9\uC744 \uD569\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Scourge1
    {{
        "It is suicide bombing drone which is fatal to both medium and big units",  // English
        "\u8FD9\u662F\u5BF9\u4E2D\u578B\u548C\u5927\u578B\u5355\u4F4D\u90FD\u81F4\u547D\u7684\u81EA\u6740\u70B8\u5F39\u65E0\u4EBA\u673A",  // ChinaSimplified
        "\u9019\u662F\u5C0D\u4E2D\u578B\u548C\u5927\u578B\u55AE\u4F4D\u90FD\u81F4\u547D\u7684\u81EA\u6BBA\u70B8\u5F48\u7121\u4EBA\u6A5F",  // ChinaTraditional
        "Es ist eine Selbstmordattentat-Drohne, die sowohl f\u00FCr mittlere als auch f\u00FCr gro\u00DFe Einheiten t\u00F6dlich ist",  // Deutsch
        "\u4E2D\u578B\u3068\u5927\u578B\u306E\u4E21\u65B9\u306E\u30E6\u30CB\u30C3\u30C8\u306B\u81F4\u547D\u7684\u306A\u306E\u306F\u81EA\u7206\u30C6\u30ED\u30C9\u30ED\u30FC\u30F3\u3067\u3059",  // Japanese
        "Es un dron de bombardeo suicida que es fatal tanto para unidades medianas como grandes",  // Espanol
        "C'est un drone d'attentat suicide qui est fatal aux unit\u00E9s moyennes et grandes",  // Francais
        "\u00C8 un drone suicida che \u00E8 fatale sia per le unit\u00E0 medie che per quelle grandi",  // Italiano
        "\u042D\u0442\u043E \u0434\u0440\u043E\u043D-\u0441\u043C\u0435\u0440\u0442\u043D\u0438\u043A, \u043A\u043E\u0442\u043E\u0440\u044B\u0439 \u0441\u043C\u0435\u0440\u0442\u0435\u043D \u043A\u0430\u043A \u0434\u043B\u044F \u0441\u0440\u0435\u0434\u043D\u0438\u0445, \u0442\u0430\u043A \u0438 \u0434\u043B\u044F \u043A\u0440\u0443\u043F\u043D\u044B\u0445 \u043F\u043E\u0434\u0440\u0430\u0437\u0434\u0435\u043B\u0435\u043D\u0438\u0439.",  // Russian
        "\uC790\uD3ED \uB4DC\uB860\uC73C\uB85C \uC911, \uB300\uD615 \uC720\uB2DB\uC5D0\uAC90 \uCE58\uBA85\uC801\uC785\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Valkyrie1
    {{
        "Although it has less accuracy of shooting fires 6 shots at once, it has great destructive power",  // English
        "\u867D\u7136\u4E00\u6B21\u8FDE\u53D16\u6B21\u5C04\u51FB\u7684\u51C6\u786E\u6027\u8F83\u5DEE\uFF0C\u4F46\u7834\u574F\u529B\u5374\u5F88\u5927",  // ChinaSimplified
        "\u96D6\u7136\u4E00\u6B21\u9023\u767C6\u6B21\u5C04\u64CA\u7684\u6E96\u78BA\u6027\u8F03\u5DEE\uFF0C\u4F46\u7834\u58DE\u529B\u537B\u5F88\u5927",  // ChinaTraditional
        "Obwohl es weniger genau schie\u00DFt und 6 Sch\u00FCsse gleichzeitig abfeuert, hat es eine gro\u00DFe zerst\u00F6rerische Kraft",  // Deutsch
        "\u4E00\u5EA6\u306B6\u767A\u767A\u5C04\u3059\u308B\u7CBE\u5EA6\u306F\u52A3\u308A\u307E\u3059\u304C\u3001\u7834\u58CA\u529B\u306F\u5927\u304D\u3044\u3067\u3059",  // Japanese
        "Aunque tiene menos precisi\u00F3n para disparar 6 tiros a la vez, tiene un gran poder destructivo",  // Espanol
        "Bien qu'il ait moins de pr\u00E9cision pour tirer 6 coups \u00E0 la fois, il a un grand pouvoir destructeur",  // Francais
        "Sebbene abbia una minore precisione di tiro spara 6 colpi contemporaneamente, ha un grande potere distruttivo",  // Italiano
        "",  // Russian
        "6\uBC1C\uC744 \uD55C \uBC88\uC5D0 \uBC1C\uC0AC\uD560 \uC218 \uC788\uC73C\uBA70 \uC815\uD655\uB3C4\uB294 \uBD80\uC871\uD558\uC9C0\uB9CC \uD30C\uAD34\uB825\uC740 \uC5C4\uCCAD\uB0A9\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Reaper1
    {{
        "It fires electric shot and it can target 4 at the maximum",  // English
        "\u53EF\u4EE5\u53D1\u5C04\u7535\u5B50\u5C04\u51FB\uFF0C\u6700\u591A\u53EF\u4EE5\u7784\u51C64\u4E2A",  // ChinaSimplified
        "\u53EF\u4EE5\u767C\u5C04\u96FB\u5B50\u5C04\u64CA\uFF0C\u6700\u591A\u53EF\u4EE5\u7784\u6E964\u500B",  // ChinaTraditional
        "Es feuert einen elektrischen Schuss ab und kann maximal 4 zielen",  // Deutsch
        "\u30A8\u30EC\u30AF\u30C8\u30EA\u30C3\u30AF\u30B7\u30E7\u30C3\u30C8\u3092\u767A\u5C04\u3057\u3001\u6700\u59274\u767A\u3092\u72D9\u3046\u3053\u3068\u304C\u3067\u304D\u307E\u3059",  // Japanese
        "Dispara un tiro el\u00E9ctrico y puede apuntar a 4 como m\u00E1ximo",  // Espanol
        "Il tire un coup \u00E9lectrique et peut cibler 4 au maximum",  // Francais
        "Spara colpi elettrici e pu\u00F2 bersagliare 4 al massimo",  // Italiano
        "\u041E\u043D \u0441\u0442\u0440\u0435\u043B\u044F\u0435\u0442 \u044D\u043B\u0435\u043A\u0442\u0440\u0438\u0447\u0435\u0441\u043A\u0438\u043C \u0442\u043E\u043A\u043E\u043C \u0438 \u043C\u043E\u0436\u0435\u0442 \u043F\u043E\u0440\u0430\u0437\u0438\u0442\u044C \u043C\u0430\u043A\u0441\u0438\u043C\u0443\u043C 4 \u0446\u0435\u043B\u0438",  // Russian
        "\uC804\uAE30\uB97C \uBC1C\uC0AC\uD558\uC5EC \uCD5C\uB300 \uB124 \uAC1C\uC758 \uBAA9\uD45C\uB97C \uACF5\uACA9\uD569\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Wasp1
    {{
        "It is possible to have overlap unit that shows tremendous firepower if it gets together",  // English
        "\u5982\u679C\u5B83\u4EEC\u91CD\u53E0\u5728\u4E00\u8D77\uFF0C\u5219\u53EF\u80FD\u5177\u6709\u663E\u793A\u5DE8\u5927\u706B\u529B\u7684\u91CD\u53E0\u5355\u5143",  // ChinaSimplified
        "\u5982\u679C\u5B83\u5011\u91CD\u758A\u5728\u4E00\u8D77\uFF0C\u5247\u53EF\u80FD\u5177\u6709\u986F\u793A\u5DE8\u5927\u706B\u529B\u7684\u91CD\u758A\u55AE\u5143",  // ChinaTraditional
        "Es ist m\u00F6glich, eine \u00DCberlappungseinheit zu haben, die eine enorme Feuerkraft zeigt, wenn sie zusammenkommt",  // Deutsch
        "\u96C6\u307E\u308B\u3068\u51C4\u307E\u3058\u3044\u706B\u529B\u3092\u767A\u63EE\u3059\u308B\u30AA\u30FC\u30D0\u30FC\u30E9\u30C3\u30D7\u30E6\u30CB\u30C3\u30C8\u304C\u53EF\u80FD",  // Japanese
        "Es posible tener una unidad superpuesta que muestre una potencia de fuego tremenda si se junta",  // Espanol
        "Il est possible d'avoir une unit\u00E9 de chevauchement qui montre une puissance de feu \u00E9norme si elle se r\u00E9unit",  // Francais
        "\u00C8 possibile avere unit\u00E0 sovrapposte che mostrano un'enorme potenza di fuoco se si uniscono",  // Italiano
        "\u0412\u043E\u0437\u043C\u043E\u0436\u043D\u043E \u043F\u0435\u0440\u0435\u043A\u0440\u044B\u0442\u0438\u0435 \u044E\u043D\u0438\u0442\u043E\u0432, \u043A\u043E\u0442\u043E\u0440\u044B\u0435 \u0434\u0435\u043C\u043E\u043D\u0441\u0442\u0440\u0438\u0440\u0443\u044E\u0442 \u043E\u0433\u0440\u043E\u043C\u043D\u0443\u044E \u043E\u0433\u043D\u0435\u0432\u0443\u044E \u043C\u043E\u0449\u044C, \u0435\u0441\u043B\u0438 \u043E\u043D\u0438 \u0441\u043E\u0431\u0438\u0440\u0430\u044E\u0442\u0441\u044F \u0432\u043C\u0435\u0441\u0442\u0435",  // Russian
        "\uC911\uCCA9\uC774 \uAC00\uB2A5\uD55C \uC720\uB2DB\uC73C\uB85C \uBB49\uCE58\uBA74 \uC5C4\uCCAD\uB09C \uD654\uB825\uC744 \uBCF4\uC5EC\uC90D\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Thor1
    {{
        "It goes through all units by attack using electricity",  // English
        "\u901A\u8FC7\u7535\u653B\u51FB\u8D2F\u7A7F\u6240\u6709\u5355\u4F4D",  // ChinaSimplified
        "\u901A\u904E\u96FB\u653B\u64CA\u8CAB\u7A7F\u6240\u6709\u55AE\u4F4D",  // ChinaTraditional
        "Es geht durch alle Einheiten durch Angriff mit Elektrizit\u00E4t",  // Deutsch
        "\u96FB\u6C17\u3092\u4F7F\u3063\u305F\u653B\u6483\u3067\u5168\u30E6\u30CB\u30C3\u30C8\u3092\u901A\u904E",  // Japanese
        "Atraviesa todas las unidades atacando con electricidad",  // Espanol
        "Il traverse toutes les unit\u00E9s par attaque en utilisant l'\u00E9lectricit\u00E9",  // Francais
        "Attraversa tutte le unit\u00E0 attaccando usando l'elettricit\u00E0",  // Italiano
        "\u041E\u043D \u043F\u0440\u043E\u0445\u043E\u0434\u0438\u0442 \u0447\u0435\u0440\u0435\u0437 \u0432\u0441\u0435 \u044E\u043D\u0438\u0442\u044B \u0430\u0442\u0430\u043A\u043E\u0439 \u0441 \u0438\u0441\u043F\u043E\u043B\u044C\u0437\u043E\u0432\u0430\u043D\u0438\u0435\u043C \u044D\u043B\u0435\u043A\u0442\u0440\u0438\u0447\u0435\u0441\u0442\u0432\u0430.",  // Russian
        "\uC804\uAE30\uB97C \uC774\uC6A9\uD55C \uACF5\uACA9\uC73C\uB85C \uBAA8\uB4E0 \uC720\uB2DB\uC744 \uAD00\uD1B5\uD569\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Inferno1
    {{
        "It destroys enemies by ray which gives massive damages as the longer it attack",  // English
        "\u5B83\u4F1A\u901A\u8FC7\u5C04\u7EBF\u6D88\u706D\u654C\u4EBA\uFF0C\u968F\u7740\u653B\u51FB\u65F6\u95F4\u7684\u5EF6\u957F\uFF0C\u4F1A\u9020\u6210\u5DE8\u5927\u4F24\u5BB3",  // ChinaSimplified
        "\u5B83\u6703\u901A\u904E\u5C04\u7DDA\u6D88\u6EC5\u6575\u4EBA\uFF0C\u96A8\u8457\u653B\u64CA\u6642\u9593\u7684\u5EF6\u9577\uFF0C\u6703\u9020\u6210\u5DE8\u5927\u50B7\u5BB3",  // ChinaTraditional
        "Es zerst\u00F6rt Feinde durch Strahlen, was massiven Schaden verursacht, je l\u00E4nger es angreift",  // Deutsch
        "\u5149\u7DDA\u3067\u6575\u3092\u7834\u58CA\u3057\u3001\u653B\u6483\u304C\u9577\u3051\u308C\u3070\u9577\u3044\u307B\u3069\u5927\u304D\u306A\u30C0\u30E1\u30FC\u30B8\u3092\u4E0E\u3048\u307E\u3059",  // Japanese
        "Destruye a los enemigos por rayos, lo que causa da\u00F1os masivos a medida que ataca",  // Espanol
        "Il d\u00E9truit les ennemis par rayon, ce qui donne des d\u00E9g\u00E2ts \u00E9normes au fur et \u00E0 mesure qu'il attaque",  // Francais
        "Distrugge i nemici con i raggi che danno enormi danni man mano che pi\u00F9 a lungo attacca",  // Italiano
        "\u041E\u043D \u0443\u043D\u0438\u0447\u0442\u043E\u0436\u0430\u0435\u0442 \u0432\u0440\u0430\u0433\u043E\u0432 \u043B\u0443\u0447\u043E\u043C, \u043A\u043E\u0442\u043E\u0440\u044B\u0439 \u043D\u0430\u043D\u043E\u0441\u0438\u0442 \u043E\u0433\u0440\u043E\u043C\u043D\u044B\u0439 \u0443\u0440\u043E\u043D, \u0447\u0435\u043C \u0434\u043E\u043B\u044C\u0448\u0435 \u043E\u043D \u0430\u0442\u0430\u043A\u0443\u0435\u0442",  // Russian
        "\uC624\uB798 \uACF5\uACA9\uD560\uC218\uB85D \uB354 \uD070 \uBE44\uD574\uB97C \uC8FC\uB294 \uAD11\uC120\uC73C\uB85C \uC801\uC744 \uD30C\uAD34\uD569\uB2C8\uB2E4\t",  // Korean
    }},
    // PawnKind::Aegis1
    {{
        "It is possible to target 4 at the maximum as it can fire 4 shots at once",  // English
        "\u6700\u591A\u53EF\u4EE5\u7784\u51C64\u5F20\uFF0C\u56E0\u4E3A\u5B83\u53EF\u4EE5\u4E00\u6B21\u5C04\u51FB4\u5F20",  // ChinaSimplified
        "\u6700\u591A\u53EF\u4EE5\u7784\u6E964\u5F35\uFF0C\u56E0\u70BA\u5B83\u53EF\u4EE5\u4E00\u6B21\u767C\u5C044\u5F35",  // ChinaTraditional
        "Es ist m\u00F6glich, maximal 4 zu zielen, da 4 Sch\u00FCsse gleichzeitig abgefeuert werden k\u00F6nnen",  // Deutsch
        "\u4E00\u5EA6\u306B4\u767A\u767A\u5C04\u3067\u304D\u308B\u306E\u3067\u6700\u59274\u767A\u3092\u72D9\u3046\u3053\u3068\u304C\u3067\u304D\u307E\u3059",  // Japanese
        "Es posible apuntar a 4 como m\u00E1ximo, ya que puede disparar 4 tiros a la vez",  // Espanol
        "Il est possible de cibler 4 au maximum car il peut tirer 4 coups \u00E0 la fois",  // Francais
        "\u00C8 possibile bersagliare 4 al massimo in quanto pu\u00F2 sparare 4 colpi contemporaneamente",  // Italiano
        "\u041C\u0430\u043A\u0441\u0438\u043C\u0430\u043B\u044C\u043D\u043E\u0435 \u043A\u043E\u043B\u0438\u0447\u0435\u0441\u0442\u0432\u043E \u043C\u0438\u0448\u0435\u043D\u0435\u0439 - 4, \u0442\u0430\u043A \u043A\u0430\u043A \u043E\u043D \u043C\u043E\u0436\u0435\u0442 \u0441\u0434\u0435\u043B\u0430\u0442\u044C 4 \u0432\u044B\u0441\u0442\u0440\u0435\u043B\u0430 \u043E\u0434\u043D\u043E\u0432\u0440\u0435\u043C\u0435\u043D\u043D\u043E",  // Russian
        "4\uBC1C\uC744 \uD55C \uBC88\uC5D0 \uBC1C\uC0AC\uD560 \uC218 \uC788\uC73C\uBA70 \uCD5C\uB300 4\uAC1C\uC758 \uD0C0\uAC9F\uC774 \uAC00\uB2A5\uD569\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Zeus1
    {{
        "It can hold 16 at the maximum as it can produce 1 interceptor within 5 seconds",  // English
        "\u5B83\u6700\u591A\u53EF\u4EE5\u5BB9\u7EB316\u4E2A\uFF0C\u56E0\u4E3A\u5B83\u53EF\u4EE5\u57285\u79D2\u949F\u5185\u4EA7\u751F1\u4E2A\u62E6\u622A\u5668",  // ChinaSimplified
        "\u5B83\u6700\u591A\u53EF\u4EE5\u5BB9\u7D0D16\u500B\uFF0C\u56E0\u70BA\u5B83\u53EF\u4EE5\u57285\u79D2\u9418\u5167\u7522\u751F1\u500B\u6514\u622A\u5668",  // ChinaTraditional
        "Es kann maximal 16 halten, da innerhalb von 5 Sekunden 1 Abfangj\u00E4ger erzeugt werden kann",  // Deutsch
        "5\u79D2\u4EE5\u5185\u306B1\u3064\u306E\u30A4\u30F3\u30BF\u30FC\u30BB\u30D7\u30BF\u30FC\u3092\u751F\u6210\u3067\u304D\u308B\u305F\u3081\u3001\u6700\u592716\u3092\u4FDD\u6301\u3067\u304D\u307E\u3059",  // Japanese
        "Puede contener 16 como m\u00E1ximo, ya que puede producir 1 interceptor en 5 segundos",  // Espanol
        "Il peut contenir 16 au maximum car il peut produire 1 intercepteur en 5 secondes",  // Francais
        "Pu\u00F2 tenere 16 al massimo in quanto pu\u00F2 produrre 1 intercettore entro 5 secondi",  // Italiano
        "\u041E\u043D \u043C\u043E\u0436\u0435\u0442 \u0443\u0434\u0435\u0440\u0436\u0438\u0432\u0430\u0442\u044C \u043C\u0430\u043A\u0441\u0438\u043C\u0443\u043C 16, \u0442\u0430\u043A \u043A\u0430\u043A \u043C\u043E\u0436\u0435\u0442 \u043F\u0440\u043E\u0438\u0437\u0432\u0435\u0441\u0442\u0438 1 \u043F\u0435\u0440\u0435\u0445\u0432\u0430\u0442\u0447\u0438\u043A \u0432 \u0442\u0435\u0447\u0435\u043D\u0438\u0435 5 \u0441\u0435\u043A\u0443\u043D\u0434",  // Russian
        "5\uCD08\uC5D0 \uC694\uACA9\uAE30 1\uB300\uB97C \uC0DD\uC0B0 \uAC00\uB2A5\uD558\uBA70 \uCD5C\uB300 16\uAE30\uAE4C\uC9C0 \uBCF4\uC720\uD560 \uC218 \uC788\uC2B5\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Hercules1
    {{
        "It has strong offensive power which can destroy most of units at once",  // English
        "\u5B83\u5177\u6709\u5F3A\u5927\u7684\u8FDB\u653B\u80FD\u529B\uFF0C\u53EF\u4EE5\u4E00\u6B21\u6467\u6BC1\u5927\u591A\u6570\u5355\u4F4D",  // ChinaSimplified
        "\u5B83\u5177\u6709\u5F37\u5927\u7684\u9032\u653B\u80FD\u529B\uFF0C\u53EF\u4EE5\u4E00\u6B21\u6467\u6BC0\u5927\u591A\u6578\u55AE\u4F4D",  // ChinaTraditional
        "Es hat eine starke Angriffskraft, die die meisten Einheiten gleichzeitig zerst\u00F6ren kann",  // Deutsch
        "\u041E\u0431\u043B\u0430\u0434\u0430\u0435\u0442 \u0441\u0438\u043B\u044C\u043D\u043E\u0439 \u043D\u0430\u0441\u0442\u0443\u043F\u0430\u0442\u0435\u043B\u044C\u043D\u043E\u0439 \u043C\u043E\u0449\u044C\u044E, \u043A\u043E\u0442\u043E\u0440\u0430\u044F \u043C\u043E\u0436\u0435\u0442 \u0443\u043D\u0438\u0447\u0442\u043E\u0436\u0438\u0442\u044C \u0431\u043E\u043B\u044C\u0448\u0438\u043D\u0441\u0442\u0432\u043E \u044E\u043D\u0438\u0442\u043E\u0432 \u0441\u0440\u0430\u0437\u0443",  // Japanese
        "Tiene un fuerte poder ofensivo que puede destruir la mayor\u00EDa de las unidades a la vez",  // Espanol
        "Il a une forte puissance offensive qui peut d\u00E9truire la plupart des unit\u00E9s \u00E0 la fois",  // Francais
        "Ha un forte potere offensivo che pu\u00F2 distruggere la maggior parte delle unit\u00E0 contemporaneamente",  // Italiano
        "\u041E\u0431\u043B\u0430\u0434\u0430\u0435\u0442 \u0441\u0438\u043B\u044C\u043D\u043E\u0439 \u043D\u0430\u0441\u0442\u0443\u043F\u0430\u0442\u0435\u043B\u044C\u043D\u043E\u0439 \u043C\u043E\u0449\u044C\u044E, \u043A\u043E\u0442\u043E\u0440\u0430\u044F \u043C\u043E\u0436\u0435\u0442 \u0443\u043D\u0438\u0447\u0442\u043E\u0436\u0438\u0442\u044C \u0431\u043E\u043B\u044C\u0448\u0438\u043D\u0441\u0442\u0432\u043E \u044E\u043D\u0438\u0442\u043E\u0432 \u0441\u0440\u0430\u0437\u0443",  // Russian
        "\uC6EC\uB9CC\uD55C \uC720\uB2DB\uC740 \uD55C\uBC29\uC5D0 \uD30C\uAD34\uD560 \uC218 \uC788\uB294 \uAC15\uB825\uD55C \uACF5\uACA9\uB825\uC744 \uAC00\uC84C\uC2B5\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Odin1
    {{
        "It can bring devastation to all targets and surroundings using electric energy",  // English
        "\u5B83\u53EF\u4EE5\u5229\u7528\u7535\u80FD\u5BF9\u6240\u6709\u76EE\u6807\u548C\u5468\u56F4\u73AF\u5883\u9020\u6210\u7834\u574F",  // ChinaSimplified
        "\u5B83\u53EF\u4EE5\u5229\u7528\u96FB\u80FD\u5C0D\u6240\u6709\u76EE\u6A19\u548C\u5468\u570D\u74B0\u5883\u9020\u6210\u7834\u58DE",  // ChinaTraditional
        "Es kann mit elektrischer Energie alle Ziele und Umgebungen zerst\u00F6ren",  // Deutsch
        "\u305D\u308C\u306F\u96FB\u6C17\u30A8\u30CD\u30EB\u30AE\u30FC\u3092\u4F7F\u7528\u3057\u3066\u3059\u3079\u3066\u306E\u30BF\u30FC\u30B2\u30C3\u30C8\u3068\u5468\u56F2\u306B\u8352\u5EC3\u3092\u3082\u305F\u3089\u3059\u3053\u3068\u304C\u3067\u304D\u307E\u3059",  // Japanese
        "Puede traer devastaci\u00F3n a todos los objetivos y alrededores utilizando energ\u00EDa el\u00E9ctrica",  // Espanol
        "Il peut d\u00E9vaster toutes les cibles et tous les environs en utilisant l'\u00E9nergie \u00E9lectrique",  // Francais
        "Pu\u00F2 portare devastazione a tutti gli obiettivi e all'ambiente circostante utilizzando l'energia elettrica",  // Italiano
        "\u041E\u043D \u043C\u043E\u0436\u0435\u0442 \u043D\u0430\u043D\u0435\u0441\u0442\u0438 \u0440\u0430\u0437\u0440\u0443\u0448\u0435\u043D\u0438\u0435 \u0432\u0441\u0435\u043C \u0446\u0435\u043B\u044F\u043C \u0438 \u043E\u043A\u0440\u0435\u0441\u0442\u043D\u043E\u0441\u0442\u044F\u043C, \u0438\u0441\u043F\u043E\u043B\u044C\u0437\u0443\u044F \u044D\u043B\u0435\u043A\u0442\u0440\u0438\u0447\u0435\u0441\u043A\u0443\u044E \u044D\u043D\u0435\u0440\u0433\u0438\u044E",  // Russian
        "\uC804\uAE30 \uC5D0\uB108\uC9C0\uB97C \uC774\uC6A9\uD558\uC5EC \uB300\uC0C1\uACFC \uC8FC\uBCC0\uC744 \uCD08\uD1A0\uD654 \uC2DC\uD0B5\uB2C8\uB2E4",  // Korean
    }},
    // PawnKind::Infinity1
    {{
        "It has marvelous offensive power and durability and there is no fighter plane can compete with at all",  // English
        "\u5B83\u5177\u6709\u51FA\u8272\u7684\u8FDB\u653B\u80FD\u529B\u548C\u8010\u7528\u6027\uFF0C\u6CA1\u6709\u6218\u6597\u673A\u53EF\u4EE5\u4E0E\u4E4B\u6297\u8861",  // ChinaSimplified
        "\u5B83\u5177\u6709\u51FA\u8272\u7684\u9032\u653B\u80FD\u529B\u548C\u8010\u7528\u6027\uFF0C\u6C92\u6709\u6230\u9B25\u6A5F\u53EF\u4EE5\u8207\u4E4B\u6297\u8861",  // ChinaTraditional
        "Es hat eine erstaunliche Angriffskraft und Haltbarkeit und es gibt kein Kampfflugzeug, mit dem man \u00FCberhaupt mithalten kann",  // Deutsch
        "\u305D\u308C\u306F\u7D20\u6674\u3089\u3057\u3044\u653B\u6483\u529B\u3068\u8010\u4E45\u6027\u3092\u6301\u3063\u3066\u304A\u308A\u3001\u6226\u95D8\u6A5F\u306F\u307E\u3063\u305F\u304F\u7AF6\u4E89\u3059\u308B\u3053\u3068\u304C\u3067\u304D\u307E\u305B\u3093",  // Japanese
        "Tiene un poder ofensivo y una durabilidad maravillosos y no hay ning\u00FAn avi\u00F3n de combate con el que pueda competir",  // Espanol
        "Il a une puissance offensive et une durabilit\u00E9 merveilleuses et aucun avion de combat ne peut rivaliser avec",  // Francais
        "Ha un potere offensivo e una durata meravigliosi e non esiste alcun aereo da combattimento con cui competere",  // Italiano
        "\u041E\u043D \u043E\u0431\u043B\u0430\u0434\u0430\u0435\u0442 \u043F\u043E\u0442\u0440\u044F\u0441\u0430\u044E\u0449\u0435\u0439 \u043D\u0430\u0441\u0442\u0443\u043F\u0430\u0442\u0435\u043B\u044C\u043D\u043E\u0439 \u043C\u043E\u0449\u044C\u044E \u0438 \u043F\u0440\u043E\u0447\u043D\u043E\u0441\u0442\u044C\u044E, \u0438 \u043D\u0438 \u043E\u0434\u0438\u043D \u0438\u0441\u0442\u0440\u0435\u0431\u0438\u0442\u0435\u043B\u044C \u043D\u0435 \u043C\u043E\u0436\u0435\u0442 \u0441\u043E\u043F\u0435\u0440\u043D\u0438\u0447\u0430\u0442\u044C \u0441 \u043D\u0438\u043C",  // Russian
        "\uACF5\uACA9\uB825\uACFC \uB0B4\uAD6C\uC131\uC774 \uB9E4\uC6B0 \uB6F0\uC5B4\uB098\uBA70 \uB300\uC801\uD560 \uC804\uD22C\uAE30\uAC00 \uC5C6\uC2B5\uB2C8\uB2E4",  // Korean
    }},
}};

// Planet names, with the planet number as the row index, from 0 for Sirius to 25 for Alnilam.
// PlanetName(11) with language number 4 reads row 11, column 4, the Japanese name of Altair.
// Reordering the rows would rename planets for every caller that holds a number, so a new planet
// belongs at the end. Its row needs a larger array size, both here and where the array is
// declared; the lookup takes its limit from the array's type and then accepts the new number
// without a change of its own. Names that are not translated repeat the Latin spelling, as
// Aldebaran does in both Chinese columns, instead of leaving the cell empty.
const std::array<TextRow, 26> PlanetNames = {{
    // planet 0
    {{
        "Sirius",  // English
        "\u5929\u72FC\u661F",  // ChinaSimplified
        "\u5929\u72FC\u661F",  // ChinaTraditional
        "Sirius",  // Deutsch
        "\u30B7\u30EA\u30A6\u30B9",  // Japanese
        "Sirio",  // Espanol
        "Sirius",  // Francais
        "Sirius",  // Italiano
        "\u0421\u0438\u0440\u0438\u0443\u0441",  // Russian
        "\uC2DC\uB9AC\uC6B0\uC2A4",  // Korean
    }},
    // planet 1
    {{
        "Canopus",  // English
        "\u5361\u8BFA\u666E\u65AF",  // ChinaSimplified
        "\u5361\u8AFE\u666E\u65AF",  // ChinaTraditional
        "Canopus",  // Deutsch
        "\u30AB\u30CE\u30D7\u30B9",  // Japanese
        "Canopus",  // Espanol
        "Canopus",  // Francais
        "Canopo",  // Italiano
        "\u041A\u0430\u043D\u043E\u043F\u0443\u0441",  // Russian
        "\uCE74\uB178\uD478\uC2A4",  // Korean
    }},
    // planet 2
    {{
        "Menkent",  // English
        "\u95E8\u80AF\u7279",  // ChinaSimplified
        "\u9580\u80AF\u7279",  // ChinaTraditional
        "Menkent",  // Deutsch
        "\u30E1\u30F3\u30B1\u30F3\u30C8",  // Japanese
        "Menkent",  // Espanol
        "Menkent",  // Francais
        "Menkent",  // Italiano
        "\u0447\u0435\u043B\u043E\u0432\u0435\u043A",  // Russian
        "\uBA58\uCF04\uD2B8",  // Korean
    }},
    // planet 3
    {{
        "Arcturus",  // English
        "\u963F\u514B\u56FE\u9C81\u65AF",  // ChinaSimplified
        "\u963F\u514B\u5716\u9B6F\u65AF",  // ChinaTraditional
        "Arcturus",  // Deutsch
        "\u30A2\u30FC\u30AF\u30C8\u30A5\u30EB\u30B9",  // Japanese
        "Arcturus",  // Espanol
        "Arcturus",  // Francais
        "Arturo",  // Italiano
        "\u0410\u0440\u043A\u0442\u0443\u0440",  // Russian
        "\uC544\uD06C\uD22C\uB8E8\uC2A4",  // Korean
    }},
    // planet 4
    {{
        "Vega",  // English
        "\u7EF4\u52A0",  // ChinaSimplified
        "\u7DAD\u52A0",  // ChinaTraditional
        "Vega",  // Deutsch
        "\u30D9\u30AC",  // Japanese
        "Vega",  // Espanol
        "Vega",  // Francais
        "Vega",  // Italiano
        "\u0412\u0435\u0433\u0430",  // Russian
        "\uBCA0\uAC00",  // Korean
    }},
    // planet 5
    {{
        "Capella",  // English
        "\u6559\u5802",  // ChinaSimplified
        "\u6559\u5802",  // ChinaTraditional
        "Cappela",  // Deutsch
        "\u30C1\u30E3\u30DA\u30EB",  // Japanese
        "Cappela",  // Espanol
        "Cappela",  // Francais
        "Cappela",  // Italiano
        "\u0427\u0430\u0441\u043E\u0432\u043D\u044F",  // Russian
        "\uCE74\uD3A0\uB77C",  // Korean
    }},
    // planet 6
    {{
        "Rigel",  // English
        "\u91CC\u683C\u5C14",  // ChinaSimplified
        "\u91CC\u683C\u723E",  // ChinaTraditional
        "Rigel",  // Deutsch
        "\u30EA\u30B2\u30EB",  // Japanese
        "Rigel",  // Espanol
        "Rigel",  // Francais
        "Rigel",  // Italiano
        "\u0420\u0438\u0433\u0435\u043B\u044C",  // Russian
        "\uB9AC\uAC94",  // Korean
    }},
    // planet 7
    {{
        "Procyon",  // English
        "\u666E\u7F57\u897F\u7FC1",  // ChinaSimplified
        "\u666E\u7F85\u897F\u7FC1",  // ChinaTraditional
        "Procyon",  // Deutsch
        "\u30D7\u30ED\u30B7\u30AA\u30F3",  // Japanese
        "Procyon",  // Espanol
        "Procyon",  // Francais
        "Procyon",  // Italiano
        "\u041F\u0440\u043E\u0446\u0438\u043E\u043D",  // Russian
        "\uD504\uB85C\uD0A4\uC628",  // Korean
    }},
    // planet 8
    {{
        "Achernar",  // English
        "\u963F\u5F7B\u7EB3\u5C14",  // ChinaSimplified
        "\u963F\u5FB9\u7D0D\u723E",  // ChinaTraditional
        "Achernar",  // Deutsch
        "\u30A2\u30B1\u30EB\u30CA\u30EB",  // Japanese
        "Achernar",  // Espanol
        "Achernar",  // Francais
        "Achernar",  // Italiano
        "\u0410\u0445\u0435\u0440\u043D\u0430\u0440",  // Russian
        "\uC544\uCF00\uB974\uB098\uB974",  // Korean
    }},
    // planet 9
    {{
        "Betelgeuse",  // English
        "\u69DF\u6994",  // ChinaSimplified
        "\u6AB3\u6994",  // ChinaTraditional
        "Betelgeuse",  // Deutsch
        "\u30D9\u30C6\u30EB\u30AE\u30A6\u30B9",  // Japanese
        "Betelgeuse",  // Espanol
        "B\u00E9telgeuse",  // Francais
        "Betelgeuse",  // Italiano
        "\u0411\u0435\u0442\u0435\u043B\u044C\u0433\u0435\u0439\u0437\u0435",  // Russian
        "\uBCA0\uD154\uAC8C\uC6B0\uC2A4",  // Korean
    }},
    // planet 10
    {{
        "Hadar",  // English
        "\u54C8\u8FBE\u5C14",  // ChinaSimplified
        "\u54C8\u9054\u723E",  // ChinaTraditional
        "Hadar",  // Deutsch
        "\u30CF\u30C0\u30FC\u30EB",  // Japanese
        "Hadar",  // Espanol
        "Hadar",  // Francais
        "Hadar",  // Italiano
        "\u0410\u0434\u0430\u0440",  // Russian
        "\uD558\uB2E4\uB974",  // Korean
    }},
    // planet 11
    {{
        "Altair",  // English
        "\u725B\u90CE\u661F",  // ChinaSimplified
        "\u725B\u90CE\u661F",  // ChinaTraditional
        "Altair",  // Deutsch
        "\u30A2\u30EB\u30BF\u30A4\u30A2",  // Japanese
        "Altair",  // Espanol
        "Altair",  // Francais
        "Altair",  // Italiano
        "\u0410\u043B\u044C\u0442\u0430\u0438\u0440",  // Russian
        "\uC54C\uD0C0\uC774\uB974",  // Korean
    }},
    // planet 12
    {{
        "Acrux",  // English
        "\u963F\u514B\u9C81\u65AF",  // ChinaSimplified
        "\u963F\u514B\u9B6F\u65AF",  // ChinaTraditional
        "Arkrux",  // Deutsch
        "\u30A2\u30AF\u30EB\u30AF\u30B9",  // Japanese
        "Acrux",  // Espanol
        "Acrux",  // Francais
        "Acrux",  // Italiano
        "\u0410\u043A\u0440\u043E\u0431",  // Russian
        "\uC544\uD06C\uB8E9\uC2A4",  // Korean
    }},
    // planet 13
    {{
        "Aldebaran",  // English
        "Aldebaran",  // ChinaSimplified
        "Aldebaran",  // ChinaTraditional
        "Aldebaran",  // Deutsch
        "\u30A2\u30EB\u30C7\u30D0\u30E9\u30F3",  // Japanese
        "Aldebar\u00E1n",  // Espanol
        "Aldebaran",  // Francais
        "Aldebaran",  // Italiano
        "\u0410\u043B\u044C\u0434\u0435\u0431\u0430\u0440\u0430\u043D",  // Russian
        "\uC54C\uB370\uBC14\uB780",  // Korean
    }},
    // planet 14
    {{
        "Antares",  // English
        "\u5B89\u5854\u96F7\u65AF",  // ChinaSimplified
        "\u5B89\u5854\u96F7\u65AF",  // ChinaTraditional
        "Antares",  // Deutsch
        "\u30A2\u30F3\u30BF\u30EC\u30B9",  // Japanese
        "Antares",  // Espanol
        "Antar\u00E8s",  // Francais
        "Antares",  // Italiano
        "\u0410\u043D\u0442\u0430\u0440\u0435\u0441",  // Russian
        "\uC548\uD0C0\uB808\uC2A4",  // Korean
    }},
    // planet 15
    {{
        "Spica",  // English
        "\u65AF\u76AE\u5361",  // ChinaSimplified
        "\u65AF\u76AE\u5361",  // ChinaTraditional
        "Spica",  // Deutsch
        "\u30B9\u30D4\u30AB",  // Japanese
        "Spica",  // Espanol
        "Spica",  // Francais
        "Spica",  // Italiano
        "\u0421\u043F\u0438\u043A\u0430",  // Russian
        "\uC2A4\uD53C\uCE74",  // Korean
    }},
    // planet 16
    {{
        "Pollux",  // English
        "\u6CE2\u5229\u4E4C\u65AF",  // ChinaSimplified
        "\u6CE2\u5229\u70CF\u65AF",  // ChinaTraditional
        "Pollux",  // Deutsch
        "\u30DD\u30EB\u30AF\u30B9",  // Japanese
        "Pollux",  // Espanol
        "Pollux",  // Francais
        "Pollux",  // Italiano
        "\u041F\u043E\u043B\u044E\u043A\u0438",  // Russian
        "\uD3F4\uB8E9\uC2A4",  // Korean
    }},
    // planet 17
    {{
        "Fomalhaut",  // English
        "\u6CD5\u9A6C\u970D\u7279",  // ChinaSimplified
        "\u6CD5\u99AC\u970D\u7279",  // ChinaTraditional
        "Fomalhaut",  // Deutsch
        "\u30D5\u30A9\u30DE\u30EB\u30DB\u30FC\u30C8",  // Japanese
        "Fomalhaut",  // Espanol
        "Fomalhaut",  // Francais
        "Fomalhaut",  // Italiano
        "\u0424\u043E\u043C\u0430\u043B\u044C\u0433\u0430\u0443\u0442",  // Russian
        "\uD3EC\uB9D0\uD558\uC6B0\uD2B8",  // Korean
    }},
    // planet 18
    {{
        "Deneb",  // English
        "\u5FB7\u5C3C\u535C",  // ChinaSimplified
        "\u5FB7\u5C3C\u535C",  // ChinaTraditional
        "Deneb",  // Deutsch
        "\u30C7\u30CD\u30D6",  // Japanese
        "Deneb",  // Espanol
        "Deneb",  // Francais
        "Deneb",  // Italiano
        "\u0414\u0435\u043D\u0435\u0431",  // Russian
        "\uB370\uB124\uBE0C",  // Korean
    }},
    // planet 19
    {{
        "Alhena",  // English
        "\u963F\u83B2\u5A1C",  // ChinaSimplified
        "\u963F\u84EE\u5A1C",  // ChinaTraditional
        "Alhena",  // Deutsch
        "\u30A2\u30EB\u30D8\u30CA",  // Japanese
        "Alhena",  // Espanol
        "Alhena",  // Francais
        "Alhena",  // Italiano
        "\u0410\u043B\u044C-\u0425\u0430\u043D\u0430",  // Russian
        "\uC54C\uB808\uB098",  // Korean
    }},
    // planet 20
    {{
        "Regulus",  // English
        "\u96F7\u53E4\u62C9\u65AF",  // ChinaSimplified
        "\u96F7\u53E4\u62C9\u65AF",  // ChinaTraditional
        "Regulus",  // Deutsch
        "\u30EC\u30B0\u30EB\u30B9",  // Japanese
        "Regulus",  // Espanol
        "Regulus",  // Francais
        "Regulus",  // Italiano
        "\u0420\u0435\u044E\u043D\u044C\u043E\u043D",  // Russian
        "\uB808\uAD74\uB8E8\uC2A4",  // Korean
    }},
    // planet 21
    {{
        "Adhara",  // English
        "\u963F\u8FBE\u62C9",  // ChinaSimplified
        "\u963F\u9054\u62C9",  // ChinaTraditional
        "Adhara",  // Deutsch
        "\u30A2\u30C9\u30CF\u30E9",  // Japanese
        "Adhara",  // Espanol
        "Adhara",  // Francais
        "Adhara",  // Italiano
        "\u0410\u0434\u0430\u0445\u0430\u0440\u0430",  // Russian
        "\uC544\uB2E4\uB77C",  // Korean
    }},
    // planet 22
    {{
        "Naos",  // English
        "\u5BFA\u5E99",  // ChinaSimplified
        "\u5BFA\u5EDF",  // ChinaTraditional
        "Naos",  // Deutsch
        "\u5BFA\u9662",  // Japanese
        "Naos",  // Espanol
        "Naos",  // Francais
        "Naos",  // Italiano
        "\u0425\u0440\u0430\u043C",  // Russian
        "\uB098\uC624\uC2A4",  // Korean
    }},
    // planet 23
    {{
        "Castor",  // English
        "\u5361\u65AF\u7279\u5C14",  // ChinaSimplified
        "\u5361\u65AF\u7279\u723E",  // ChinaTraditional
        "Castor",  // Deutsch
        "\u30AB\u30B9\u30C8\u30FC\u30EB",  // Japanese
        "Castor",  // Espanol
        "Castor",  // Francais
        "Castor",  // Italiano
        "\u041A\u0430\u0441\u0442\u0435\u0440",  // Russian
        "\uCE74\uC2A4\uD1A0\uB974",  // Korean
    }},
    // planet 24
    {{
        "Gacrux",  // English
        "\u52A0\u514B\u9C81\u514B\u65AF",  // ChinaSimplified
        "\u52A0\u514B\u9B6F\u514B\u65AF",  // ChinaTraditional
        "Gacrux",  // Deutsch
        "\u30AC\u30AF\u30EB\u30AF\u30B9",  // Japanese
        "Gacrux",  // Espanol
        "Gacrux",  // Francais
        "Gacrux",  // Italiano
        "\u0413\u0435\u043A\u0442\u043E\u0440",  // Russian
        "\uAC00\uD06C\uB8E9\uC2A4",  // Korean
    }},
    // planet 25
    {{
        "Alnilam",  // English
        "\u963F\u5229\u5170",  // ChinaSimplified
        "\u963F\u5229\u862D",  // ChinaTraditional
        "Alnilam",  // Deutsch
        "\u30A2\u30EB\u30CB\u30E9\u30E0",  // Japanese
        "Alnilam",  // Espanol
        "Alnilam",  // Francais
        "Alnilam",  // Italiano
        "\u0410\u043B\u044C\u043D\u0438\u043B\u0430\u043C",  // Russian
        "\uC54C\uB2D0\uB78C",  // Korean
    }},
}};

// Our own: the lobby asks this before the game closes.
const TextRow QuitTexts = {{
    "Do you want to quit the game?",  // English
    "\u60A8\u8981\u9000\u51FA\u6E38\u620F\u5417\uFF1F",  // ChinaSimplified
    "\u60A8\u8981\u9000\u51FA\u904A\u6232\u55CE\uFF1F",  // ChinaTraditional
    "M\u00F6chten Sie das Spiel beenden?",  // Deutsch
    "\u30B2\u30FC\u30E0\u3092\u7D42\u4E86\u3057\u307E\u3059\u304B\uFF1F",  // Japanese
    "\u00BFQuieres salir del juego?",  // Espanol
    "Voulez-vous quitter le jeu ?",  // Francais
    "Vuoi uscire dal gioco?",  // Italiano
    "\u0412\u044B \u0445\u043E\u0442\u0438\u0442\u0435 \u0432\u044B\u0439\u0442\u0438 \u0438\u0437 \u0438\u0433\u0440\u044B?",  // Russian
    "\uAC8C\uC784\uC744 \uC885\uB8CC\uD558\uC2DC\uACA0\uC2B5\uB2C8\uAE4C?",  // Korean
}};

}  // namespace game::TextTables
// clang-format on
