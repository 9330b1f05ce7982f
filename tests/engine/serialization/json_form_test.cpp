/*
 * Pins down the JSON layer from raw text to checked values: parsing with a size and a depth limit,
 * exact integer conversion, writing, and reading an object member by member. Most tests go through
 * Parsed, which turns a failed parse into a test failure plus a null value; the tests about
 * parsing itself call ParseJson directly to look at its result. Errors are compared as text, so
 * the wording of a message is part of what is tested. The tests share no state and can run in any
 * order.
 */
#include "engine/serialization/json_form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {

// Uses EXPECT because gtest's ASSERT macros return void and cannot stand in a function that
// returns a value. After a failed parse the caller goes on with a null Json.
Json Parsed(std::string_view text) {
    auto parsed = ParseJson(text, 1000);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    return parsed.Ok() ? parsed.Value() : Json();
}

// A refused conversion becomes nullopt. Text that is not JSON ends as nullopt too, by way of the
// null value, but then Parsed has already failed the test, so the two cannot be confused.
template <class T>
std::optional<T> Integer(std::string_view text) {
    T out{};
    if (!JsonToInteger(Parsed(text), out)) return std::nullopt;
    return out;
}

TEST(JsonFormTest, IntegersAreExactAndInRange) {
    EXPECT_EQ(Integer<std::uint8_t>("255"), 255);
    EXPECT_EQ(Integer<std::uint8_t>("256"), std::nullopt);
    EXPECT_EQ(Integer<std::uint8_t>("-1"), std::nullopt);
    EXPECT_EQ(Integer<std::int16_t>("-32768"), -32768);
    EXPECT_EQ(Integer<std::int16_t>("32768"), std::nullopt);
    EXPECT_EQ(Integer<std::int16_t>("-32769"), std::nullopt);
    EXPECT_EQ(Integer<std::int64_t>("-9223372036854775808"), INT64_MIN);
    // One more than INT64_MAX. It still fits an unsigned 64-bit integer, so the parser can hold it
    // exactly and the refusal has to come from the range check of the conversion.
    EXPECT_EQ(Integer<std::int64_t>("9223372036854775808"), std::nullopt);
    // Above 2^53 a double would round; these must come back to the last digit.
    EXPECT_EQ(Integer<std::uint64_t>("9007199254740993"), 9007199254740993ull);
    EXPECT_EQ(Integer<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    // This is 2^64, too big for any 64-bit integer. nlohmann then falls back to a double, which
    // must not be converted back to a whole number.
    EXPECT_EQ(Integer<std::uint64_t>("18446744073709551616"), std::nullopt);
    // The way a number is written decides: 1.0 and 1e2 have whole values, but a fraction or
    // exponent makes them floating point and they are refused. The other kinds of value are not
    // coerced either, not even true or the text "5".
    for (const char* notWhole : {"1.0", "1e2", "0.5", "true", "null", "\"5\"", "[5]", "{}"}) {
        EXPECT_EQ(Integer<std::int32_t>(notWhole), std::nullopt) << notWhole;
    }
    EXPECT_EQ(WriteJson(Json(UINT64_MAX)), "18446744073709551615");
}

TEST(JsonFormTest, ParseFailsWithAReasonInsteadOfThrowing) {
    struct Case {
        std::string text;
        std::size_t maxBytes;
        const char* error;
    };
    // Each text breaks one rule while keeping the others. The 101 spaces are one byte over their
    // limit and must report the size rather than bad JSON; the 65 bracket pairs are 130 bytes, far
    // below 1000, so only the depth can fail. In the fourth text \xC3 opens a two-byte UTF-8
    // sequence that \x28 does not continue.
    const Case cases[] = {
        {"{\"a\":", 100, "not JSON: "},
        {"", 100, "not JSON: "},
        {"{} {}", 100, "not JSON: "},
        {"\"\xC3\x28\"", 100, "not JSON: "},
        {std::string(101, ' '), 100, "JSON text of 101 bytes, at most 100"},
        {std::string(65, '[') + std::string(65, ']'), 1000, "JSON nested more than 64 levels deep"},
        // Deep enough to overflow the stack when such a value is written out for an error text.
        {"{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}", 1 << 20,
         "JSON nested more than 64 levels deep"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseJson(c.text, c.maxBytes);
        // Must be an ASSERT: the next line asks for the error, which only a failed parse has.
        ASSERT_FALSE(parsed.Ok()) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The parser's own words may follow "not JSON: " without being fixed here.
        EXPECT_EQ(parsed.Error().rfind(c.error, 0), 0u) << parsed.Error();
    }
    // Writing does not throw on broken UTF-8 either: the lone byte becomes U+FFFD, which is EF BF
    // BD in UTF-8.
    EXPECT_EQ(WriteJson(Json("\xC3")), "\"\xEF\xBF\xBD\"");
    // The deepest nesting still accepted, one level less than the failing case above.
    EXPECT_TRUE(ParseJson(std::string(64, '[') + std::string(64, ']'), 1000).Ok());
}

TEST(JsonFormTest, ParseKeepsMemberOrderAndMergesRepeatedNames) {
    // Read as nlohmann's own parser reads them: a repeated name keeps its first place and takes
    // the last value.
    for (const char* text : {
             R"({"b":1,"a":2,"c":3})",
             R"({"a":1,"b":2,"a":3})",
             R"({"x":{"k":1,"k":{"k":2,"j":0,"k":3}},"x":[{"z":1,"y":2,"z":3}],"w":null})",
             R"([{"a":1},{"a":2,"a":[]},[],{}])",
             R"({"":1,"":2,"\u0061":3,"a":4})",
             R"("text")",
             R"(-1.5e3)",
         }) {
        const auto parsed = ParseJson(text, 1000);
        ASSERT_TRUE(parsed.Ok()) << text << ": " << parsed.Error();
        // Compares the written texts, so a member in the wrong place fails just as a wrong value
        // does.
        EXPECT_EQ(WriteJson(parsed.Value()), WriteJson(Json::parse(text))) << text;
    }
}

TEST(JsonFormTest, ParsesAnObjectOfManyMembersAsWritten) {
    // Each member used to search all members before it: this many took minutes.
    constexpr int kMembers = 300000;
    // Distinct names in a scrambled order (7919 is prime to the count).
    const auto name = [](int i) { return std::to_string(std::int64_t{i} * 7919 % kMembers); };
    // The index is widened to 64 bits before the multiplication because 299999 * 7919 is about 2.4
    // billion, more than a 32-bit int holds. Index 1 gives the name 7919, index 38 gives 300922 %
    // 300000 = 922.
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i) {
        text += (i ? ",\"" : "\"") + name(i) + "\":" + std::to_string(i);
    }
    // Index 0 already produced the name "0", so this last member is a repeat. The object must keep
    // its size of kMembers, with the first member still in first place but now holding -1.
    text += ",\"0\":-1}";
    const auto parsed = ParseJson(text, text.size());
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    const Json& value = parsed.Value();
    ASSERT_EQ(value.size(), static_cast<std::size_t>(kMembers));
    int i = 0;
    for (const auto& [key, member] : value.items()) {
        ASSERT_EQ(key, name(i));
        ASSERT_EQ(member, i == 0 ? Json(-1) : Json(i));
        ++i;
    }
}

TEST(JsonFormTest, ObjectReaderChecksEveryMember) {
    struct Out {
        std::uint16_t n = 0;
        bool flag = false;
        std::optional<std::string> text = "unset";
        std::size_t items = 0;
    };
    // Reads all members without checking in between and asks for the outcome once at the end. The
    // first failure is the one kept: for [1] the result is "is not a JSON object", although each
    // required member is absent as well.
    const auto read = [](std::string_view text) -> std::string {
        const Json json = Parsed(text);
        JsonObjectReader in(json, "Thing");
        Out out;
        in.Integer("N", out.n);
        in.Boolean("Flag", out.flag);
        in.OptionalText("Text", out.text, 4);
        // Gives null when the member is unusable, so the size is read only from an array with 1 to
        // 2 entries.
        if (const Json* items = in.Array("Items", 1, 2)) out.items = items->size();
        // Finish is also what notices members that no call asked for, such as "Extra". It
        // therefore has to come after all the reads.
        return in.Finish() ? "ok" : in.Error();
    };
    struct Case {
        const char* text;
        const char* result;
    };
    // The accepted cases show that member order is free, that Text may be null or absent, and that
    // the limits are inclusive: 65535 for a 16-bit number, 4 bytes for the text. Each refused case
    // has one fault, so its message cannot depend on which check runs first.
    const Case cases[] = {
        {R"({"N":7,"Flag":true,"Text":"abcd","Items":[1]})", "ok"},
        {R"({"Items":[1,2],"Text":null,"Flag":false,"N":65535})", "ok"},
        {R"({"N":7,"Flag":true,"Items":[1]})", "ok"},
        {R"([1])", "Thing: is not a JSON object"},
        {R"({"Flag":true,"Items":[1]})", "Thing: member \"N\" is missing"},
        {R"({"N":65536,"Flag":true,"Items":[1]})",
         "Thing: member \"N\" is out of range 0 to 65535: 65536"},
        {R"({"N":-1,"Flag":true,"Items":[1]})",
         "Thing: member \"N\" is out of range 0 to 65535: -1"},
        {R"({"N":7.5,"Flag":true,"Items":[1]})", "Thing: member \"N\" is not a whole number: 7.5"},
        {R"({"N":7,"Flag":1,"Items":[1]})", "Thing: member \"Flag\" is not true or false: 1"},
        {R"({"N":7,"Flag":true,"Text":5,"Items":[1]})", "Thing: member \"Text\" is not a text: 5"},
        {R"({"N":7,"Flag":true,"Text":"abcde","Items":[1]})",
         "Thing: member \"Text\" has 5 bytes, at most 4"},
        {R"({"N":7,"Flag":true,"Items":{}})", "Thing: member \"Items\" is not an array: {}"},
        {R"({"N":7,"Flag":true,"Items":[]})",
         "Thing: member \"Items\" has 0 entries, expected 1 to 2"},
        {R"({"N":7,"Flag":true,"Items":[1],"Extra":0})", "Thing: unknown member \"Extra\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.text), c.result) << c.text;
}

}  // namespace
}  // namespace engine
