/*
 * Pins down the value behaviour of the two-item Tuple: hash, text, equality, null items and
 * unpacking. The expected hashes follow 8993 + 23 * item1 + item2 in wrapping 32-bit arithmetic,
 * and a null item counts as 0 in the hash and as nothing in the text. Equality goes by the item
 * types first and then by the items' values, looking through pointers to what they point at.
 */
#include "game/core/tuple.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(TupleTest, HashAndTextOfIntegerPairs) {
    struct Case {
        int item1;
        int item2;
        std::int32_t hash;
        const char* text;
    };
    // For (3, 7) that is 8993 + 69 + 7 = 9069. In the last row, adding 8993 to 2^31 - 23 passes
    // the largest 32-bit value and comes out negative.
    const Case cases[] = {
        {3, 7, 9069, "Tuple(3, 7)"},
        {0, 0, 8993, "Tuple(0, 0)"},
        {-5, 12, 8890, "Tuple(-5, 12)"},
        // 23 * (2^31 - 1) wraps to 2^31 - 23.
        {2147483647, 0, -2147474678, "Tuple(2147483647, 0)"},
    };
    for (const Case& c : cases) {
        const Tuple<int, int> tuple(c.item1, c.item2);
        EXPECT_EQ(tuple.GetHashCode(), c.hash) << c.text;
        EXPECT_EQ(tuple.ToString(), c.text);
    }
    // The outer parentheses keep the macro from splitting its arguments at the comma between the
    // template arguments.
    EXPECT_LT((Tuple<int, int>(2147483647, 0).GetHashCode()), 0);
}

TEST(TupleTest, DefaultItemsAndReadBack) {
    const Tuple<int, int> empty;
    EXPECT_EQ(empty.Item1(), 0);
    EXPECT_EQ(empty.Item2(), 0);
    const Tuple<int, std::string> tuple(4, "four");
    EXPECT_EQ(tuple.Item1(), 4);
    EXPECT_EQ(tuple.Item2(), "four");
    EXPECT_EQ(tuple.ToString(), "Tuple(4, four)");
}

TEST(TupleTest, ValueEquality) {
    const Tuple<int, int> a(1, 2);
    const Tuple<int, int> b(1, 2);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // The same items in another order make another tuple; the hashes differ as well, 9018 against
    // 9040.
    EXPECT_NE(a, (Tuple<int, int>(2, 1)));
    EXPECT_NE(a, (Tuple<int, int>(1, 3)));
}

TEST(TupleTest, TuplesOfOtherItemTypesAreNeverEqual) {
    const Tuple<int, int> ints(1, 2);
    // Equals takes an argument of any type. Equal numbers in other item types, or a string equal
    // to the tuple's text, are still not equal to it.
    EXPECT_FALSE(ints.Equals(Tuple<long long, long long>(1, 2)));
    EXPECT_FALSE(ints.Equals(Tuple<int, unsigned>(1, 2)));
    EXPECT_FALSE(ints.Equals(std::string("Tuple(1, 2)")));
    EXPECT_FALSE(ints.Equals(12));
}

TEST(TupleTest, AbsentItems) {
    const std::string x = "x";
    // A separate object with equal text, so its address differs from that of x.
    const std::string sameAsX = "x";
    const std::string y = "y";
    using Refs = Tuple<const std::string*, const std::string*>;

    EXPECT_EQ(Refs(nullptr, &x).ToString(), "Tuple(, x)");
    EXPECT_EQ(Refs(nullptr, nullptr).ToString(), "Tuple(, )");
    EXPECT_EQ(Refs(nullptr, nullptr), Refs(nullptr, nullptr));
    EXPECT_EQ(Refs(nullptr, nullptr).GetHashCode(), 8993);
    // A null item is tried on either side, since the comparison must not dereference it in either
    // position.
    EXPECT_NE(Refs(nullptr, &x), Refs(&y, &x));
    EXPECT_NE(Refs(&y, &x), Refs(nullptr, &x));
    // Present items compare by their own equality, not by identity.
    EXPECT_EQ(Refs(&y, &x), Refs(&y, &sameAsX));

    using Shared = Tuple<std::shared_ptr<int>, int>;
    EXPECT_EQ(Shared(nullptr, 5).ToString(), "Tuple(, 5)");
    EXPECT_EQ(Shared(std::make_shared<int>(3), 5), Shared(std::make_shared<int>(3), 5));
    // The hash is that of the number pointed at, 8993 + 69 + 5 = 9067, so equal tuples hash alike
    // although their pointers differ.
    EXPECT_EQ(Shared(std::make_shared<int>(3), 5).GetHashCode(),
              (Tuple<int, int>(3, 5).GetHashCode()));
}

TEST(TupleTest, AbsentTuplesCompareAsOptionals) {
    const std::optional<Tuple<int, int>> none;
    const std::optional<Tuple<int, int>> alsoNone;
    const std::optional<Tuple<int, int>> some = Tuple<int, int>(1, 2);
    EXPECT_TRUE(none == alsoNone);
    EXPECT_FALSE(none == some);
    EXPECT_FALSE(some == none);
    EXPECT_TRUE(some == (Tuple<int, int>(1, 2)));
}

TEST(TupleTest, UnpackCallsOnceWithBothItemsInOrder) {
    std::vector<std::string> calls;
    Tuple<int, std::string>(9, "nine").Unpack([&](int number, const std::string& name) {
        calls.push_back(std::to_string(number) + ":" + name);
    });
    // Comparing the whole list also proves that there was exactly one call.
    EXPECT_EQ(calls, std::vector<std::string>{"9:nine"});
}

}  // namespace
}  // namespace game
