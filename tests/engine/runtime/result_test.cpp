/*
 * Checks Result, which carries either a value or the text of a failure. Half() and Check() supply
 * both outcomes, for a Result with a value and for the void form.
 */
#include "engine/runtime/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

Result<int> Half(int n) {
    if (n % 2 != 0) return Failure{"odd"};
    return n / 2;
}

Result<> Check(bool good) {
    if (!good) return Failure{"bad"};
    // An empty initializer is the success of the void form.
    return {};
}

TEST(ResultTest, AValueOrTheReasonThereIsNone) {
    const Result<int> half = Half(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(half.Value(), 4);
    EXPECT_EQ(*half, 4);
    EXPECT_EQ(half.Error(), "");
    const Result<int> odd = Half(3);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.Error(), "odd");
    EXPECT_EQ(odd.ValueOr(-1), -1);
    EXPECT_EQ(half.ValueOr(-1), 4);
}

TEST(ResultTest, TheVoidFormOnlySaysWhetherItWorked) {
    EXPECT_TRUE(Check(true));
    EXPECT_EQ(Check(true).Error(), "");
    const Result<> failed = Check(false);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Error(), "bad");
}

TEST(ResultTest, ValuesConvertIntoTheResultType) {
    struct Base {
        virtual ~Base() = default;
    };
    struct Derived : Base {};
    // The shared_ptr<Derived> becomes a shared_ptr<Base> on its way into the Result, with no cast
    // at the caller.
    const Result<std::shared_ptr<Base>> held = std::make_shared<Derived>();
    ASSERT_TRUE(held);
    EXPECT_NE(held.Value(), nullptr);
    const Result<std::string> text = "literal";
    EXPECT_EQ(text->size(), 7u);
}

#ifndef NDEBUG
// The assertion is expected only where NDEBUG is not defined, so the test is compiled under the
// same condition.
TEST(ResultDeathTest, ReadingTheValueOfAFailureAsserts) {
    EXPECT_DEATH((void)Half(3).Value(), "the value of a failed Result was read");
}
#endif

}  // namespace
}  // namespace engine
