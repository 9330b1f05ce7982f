/*
 * Checks the writer and the reader of a binary object stream against schemas that fix the classes,
 * members, types and bounds. Expected bytes are put together by hand with Stream, while
 * Everything() supplies one large value for the round trip and for the tests that cut, damage or
 * misdescribe its bytes. Failures come back as a result with an error text, and the tests look for
 * the telling part of that text. The schemas are shared statics, so a test that needs another
 * layout edits copies.
 */
#include "engine/serialization/binary_object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds expected streams by hand, little-endian as the format wants.
struct Stream {
    Bytes bytes;
    Stream& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // Goes through an unsigned type so that the shift works on the plain bit pattern: -2 becomes
    // 0xFFFFFFFE and is written as FE FF FF FF.
    Stream& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The length takes a single byte here, which agrees with the format up to 127 bytes. From 128
    // on the format spreads it over several bytes, as the two-byte case in the last test does by
    // hand.
    Stream& Str(std::string_view s) {
        bytes.push_back(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // 17 bytes: one byte and four 32-bit numbers. The noise test copies just as many from a valid
    // stream, so the two have to stay in step.
    Stream& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
};

const ClassSchema& PointSchema() {
    static const ClassSchema schema{"Point",
                                    "Lib",
                                    {MemberSchema::Primitive("X", PrimitiveType::Int32),
                                     MemberSchema::Primitive("Y", PrimitiveType::Int16)}};
    return schema;
}

const ClassSchema& ItemSchema() {
    static const ClassSchema schema{"It", "L", {MemberSchema::Primitive("V", PrimitiveType::Byte)}};
    return schema;
}

const ClassSchema& BagSchema() {
    // A list member holds a pointer to its element schema, so the element schema has to live at
    // least as long. The function-local static behind ItemSchema() sees to that.
    static const ClassSchema schema{
        "Bag", "L", {MemberSchema::ObjectList("Items", ItemSchema(), 8)}};
    return schema;
}

// An element with references of its own, so that nested objects and class reuse are covered.
const ClassSchema& EntrySchema() {
    // Its library is not the one of the class that holds the entries, so a stream with entries has
    // to deal with two libraries.
    static const ClassSchema schema{
        "Entry",
        "Other.Library",
        {MemberSchema::String("Name", 16),
         MemberSchema::PrimitiveArray("Marks", PrimitiveType::Int16, 0, 4),
         MemberSchema::Primitive("On", PrimitiveType::Boolean)}};
    return schema;
}

const ClassSchema& EverythingSchema() {
    // Other tests reach members by position: 2 is S8, 5 is I32, 9 is F, 11 is Text, 13 is Bytes
    // and 14 is Entries. Everything() lists its values in this order too, and some expected errors
    // contain the count of 16, so a new member means changes in all these places.
    static const ClassSchema schema{
        "Everything",
        "Lib",
        {
            MemberSchema::Primitive("B", PrimitiveType::Boolean),
            MemberSchema::Primitive("U8", PrimitiveType::Byte),
            MemberSchema::Primitive("S8", PrimitiveType::SByte),
            MemberSchema::Primitive("I16", PrimitiveType::Int16),
            MemberSchema::Primitive("U16", PrimitiveType::UInt16),
            MemberSchema::Primitive("I32", PrimitiveType::Int32),
            MemberSchema::Primitive("U32", PrimitiveType::UInt32),
            MemberSchema::Primitive("I64", PrimitiveType::Int64),
            MemberSchema::Primitive("U64", PrimitiveType::UInt64),
            MemberSchema::Primitive("F", PrimitiveType::Single),
            MemberSchema::Primitive("D", PrimitiveType::Double),
            MemberSchema::String("Text", 64),
            MemberSchema::String("None", 64),
            MemberSchema::PrimitiveArray("Bytes", PrimitiveType::Byte, 0, 100),
            MemberSchema::ObjectList("Entries", EntrySchema(), 10),
            MemberSchema::ObjectList("Empty", EntrySchema(), 10),
        }};
    return schema;
}

BinaryObject Entry(std::optional<std::string> name, std::vector<std::int64_t> marks, bool on) {
    // Each mark becomes the signed alternative of the value type, which is the one the writer
    // wants for signed members such as Int16.
    std::vector<PrimitiveValue> values(marks.begin(), marks.end());
    return {{BinaryMember::Text(std::move(name)), BinaryMember::Array(std::move(values)),
             BinaryMember::Of(on)}};
}

// Integers sit at the limits of their types, signed ones given as int64 and unsigned ones as
// uint64, because the writer checks the alternative as well as the range. The single is 0.5, which
// a float holds exactly. The text has five characters but six bytes, and text bounds count bytes.
// A text of nullopt stands for a null string, which is not the same as an empty one.
BinaryObject Everything() {
    return {{
        BinaryMember::Of(true),
        BinaryMember::Of(std::uint64_t{255}),
        BinaryMember::Of(std::int64_t{-128}),
        BinaryMember::Of(std::int64_t{-32768}),
        BinaryMember::Of(std::uint64_t{65535}),
        BinaryMember::Of(std::int64_t{std::numeric_limits<std::int32_t>::min()}),
        BinaryMember::Of(std::uint64_t{std::numeric_limits<std::uint32_t>::max()}),
        BinaryMember::Of(std::int64_t{std::numeric_limits<std::int64_t>::min()}),
        BinaryMember::Of(std::uint64_t{std::numeric_limits<std::uint64_t>::max()}),
        BinaryMember::Of(0.5),
        BinaryMember::Of(-1e300),
        BinaryMember::Text("h\xC3\xA9llo"),
        BinaryMember::Text(std::nullopt),
        BinaryMember::Array({std::uint64_t{0}, std::uint64_t{7}, std::uint64_t{255}}),
        BinaryMember::Objects({Entry("first", {1, -2}, true), Entry(std::nullopt, {}, false),
                               Entry("third", {32767, -32768, 0, 5}, true)}),
        BinaryMember::Objects({}),
    }};
}

// Compares all fields whatever the kind of member, so the ones a kind does not use must agree as
// well. Sizes are asserted first, since the loops index both sides. A failed ASSERT leaves just
// the current call, so after a mismatch inside a nested object the outer comparison goes on.
void ExpectSame(const BinaryObject& a, const BinaryObject& b) {
    ASSERT_EQ(a.members.size(), b.members.size());
    for (std::size_t i = 0; i < a.members.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.members[i].value, b.members[i].value);
        EXPECT_EQ(a.members[i].text, b.members[i].text);
        EXPECT_EQ(a.members[i].values, b.members[i].values);
        ASSERT_EQ(a.members[i].objects.size(), b.members[i].objects.size());
        for (std::size_t k = 0; k < a.members[i].objects.size(); ++k) {
            ExpectSame(a.members[i].objects[k], b.members[i].objects[k]);
        }
    }
}

// A refusal is reported as a test failure but does not stop the caller, which goes on with empty
// bytes.
Bytes Written(const ClassSchema& schema, const BinaryObject& object) {
    auto written = WriteBinaryObject(schema, object);
    EXPECT_TRUE(written.Ok()) << written.Error();
    return written.Ok() ? written.Value() : Bytes{};
}

TEST(BinaryObjectTest, WritesTheStreamRecordByRecord) {
    // clang-format off
    const Bytes point = Stream()
        .Header()
        .U8(12).I32(2).Str("Lib")                                          // library 2
        .U8(5).I32(1).Str("Point").I32(2).Str("X").Str("Y")                // class, members
            .U8(0).U8(0).U8(8).U8(7).I32(2)                                // Int32, Int16, library
        .I32(7).U8(0xFE).U8(0xFF)                                          // X, Y
        .U8(11)
        .bytes;
    // clang-format on
    EXPECT_EQ(Written(PointSchema(),
                      {{BinaryMember::Of(std::int64_t{7}), BinaryMember::Of(std::int64_t{-2})}}),
              point);

    // A list is a list object holding its item array and its count; the first item carries
    // the class metadata and later ones refer to it.
    // clang-format off
    const Bytes bag = Stream()
        .Header()
        .U8(12).I32(2).Str("L")
        .U8(5).I32(1).Str("Bag").I32(1).Str("Items").U8(4).Str("List`1[It]").I32(2).I32(2)
        .U8(9).I32(3)                                                      // Items: object 3
        .U8(5).I32(3).Str("List`1[It]").I32(2).Str("_items").Str("_size")  // the list object
            .U8(4).U8(0).Str("It[]").I32(2).U8(8).I32(2)
        .U8(9).I32(4).I32(2)                                               // _items: object 4
        .U8(7).I32(4).U8(0).I32(1).I32(2).U8(4).Str("It").I32(2)           // array of 2 It
        .U8(5).I32(5).Str("It").I32(1).Str("V").U8(0).U8(2).I32(2).U8(5)   // It 5, V = 5
        .U8(1).I32(6).I32(5).U8(6)                                         // It 6 as 5, V = 6
        .U8(11)
        .bytes;
    // clang-format on
    const BinaryObject items{{BinaryMember::Objects(
        {{{BinaryMember::Of(std::uint64_t{5})}}, {{BinaryMember::Of(std::uint64_t{6})}}})}};
    // Ids run through the whole stream: 1 the bag, 2 the library, 3 the list, 4 its array, 5 and 6
    // the items. The second item names object 5 as the source of its class metadata instead of
    // repeating it. The array's length and the list's size are both 2.
    EXPECT_EQ(Written(BagSchema(), items), bag);
}

TEST(BinaryObjectTest, ReadsBackEveryKindOfMember) {
    const Bytes bytes = Written(EverythingSchema(), Everything());
    const auto read = ReadBinaryObject(EverythingSchema(), bytes);
    ASSERT_TRUE(read.Ok()) << read.Error();
    // A round trip cannot show a mistake that writer and reader share; the streams built by hand
    // in the test before it pin down the bytes themselves.
    ExpectSame(read.Value(), Everything());
}

TEST(BinaryObjectTest, EveryCutOfAStreamFails) {
    const Bytes bytes = Written(EverythingSchema(), Everything());
    // Runs through each proper prefix, from no bytes at all to one byte short. The full length is
    // left out because it is valid.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const auto read = ReadBinaryObject(EverythingSchema(), std::span(bytes.data(), length));
        ASSERT_FALSE(read.Ok()) << length;
        // The error has to name the missing bytes, so the reader must check what is left before it
        // judges a value it could only read in part.
        EXPECT_NE(read.Error().find("truncated stream"), std::string::npos) << read.Error();
    }
    Bytes longer = bytes;
    // One byte too many is refused as well, so nothing may follow the record that ends the
    // message.
    longer.push_back(0);
    const auto read = ReadBinaryObject(EverythingSchema(), longer);
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.Error().find("1 bytes after the end of message"), std::string::npos)
        << read.Error();
}

TEST(BinaryObjectTest, DamagedStreamsFailOrReadWithinTheSchema) {
    // The standard fixes the sequence of mt19937 for a given seed, so a failing round can be
    // repeated and the count checked below does not vary between platforms.
    std::mt19937 random(20240611);
    const Bytes valid = Written(EverythingSchema(), Everything());
    int failed = 0;
    for (int round = 0; round < 4000; ++round) {
        Bytes bytes = valid;
        const int changes = 1 + round % 3;
        for (int c = 0; c < changes; ++c) {
            // The new value can equal the old one, and two changes can hit the same place, so a
            // round may leave the stream as it was.
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        }
        const auto read = ReadBinaryObject(EverythingSchema(), bytes);
        if (!read.Ok()) {
            ++failed;
            EXPECT_FALSE(read.Error().empty());
            continue;
        }
        // What is accepted fits the schema, so it writes again.
        EXPECT_TRUE(WriteBinaryObject(EverythingSchema(), read.Value()).Ok());
    }
    // Not all of the 4000 can fail, because a changed byte within a number or a text may still fit
    // the schema. The bound makes sure that most damage is noticed.
    EXPECT_GT(failed, 3000);

    for (int round = 0; round < 2000; ++round) {
        Bytes noise(random() % 300);
        for (auto& b : noise)
            b = static_cast<std::uint8_t>(random());
        // More than 17, so that at least one byte of noise is left behind the header.
        if (round % 2 == 0 && noise.size() > 17) {
            // Behind a valid header, so that the noise reaches the record readers.
            std::copy_n(valid.begin(), 17, noise.begin());
        }
        EXPECT_FALSE(ReadBinaryObject(EverythingSchema(), noise).Ok());
    }
}

TEST(BinaryObjectTest, ReadsOnlyTheLayoutItIsGiven) {
    const Bytes bytes = Written(EverythingSchema(), Everything());
    struct Case {
        const char* change;
        void (*edit)(ClassSchema& root, ClassSchema& entry);
        const char* error;
    };
    // The bytes stay the same and the schema is edited, so in these errors "expected" is the
    // edited schema and "found" is what the stream holds.
    const Case cases[] = {
        {"class name", [](ClassSchema& r, ClassSchema&) { r.className = "Other"; },
         "expected class \"Other\", found \"Everything\""},
        {"library", [](ClassSchema& r, ClassSchema&) { r.libraryName = "Lib2"; },
         "foreign library \"Lib\""},
        {"member name", [](ClassSchema& r, ClassSchema&) { r.members[2].name = "S9"; },
         "expected member of Everything \"S9\", found \"S8\""},
        {"member order",
         [](ClassSchema& r, ClassSchema&) { std::swap(r.members[0], r.members[1]); },
         "expected member of Everything \"U8\", found \"B\""},
        {"member count", [](ClassSchema& r, ClassSchema&) { r.members.pop_back(); },
         "class Everything has 16 members, expected 15"},
        {"primitive type",
         [](ClassSchema& r, ClassSchema&) { r.members[5].type = PrimitiveType::Int16; },
         "member Everything.I32 is of type Int32, expected Int16"},
        {"member kind",
         [](ClassSchema& r, ClassSchema&) { r.members[11].kind = MemberKind::Primitive; },
         "member Everything.Text is of binary type String, expected Primitive"},
        {"array type",
         [](ClassSchema& r, ClassSchema&) { r.members[13].type = PrimitiveType::SByte; },
         "member Everything.Bytes is of type Byte, expected SByte"},
        {"element class", [](ClassSchema&, ClassSchema& e) { e.className = "Entry2"; },
         "expected type of member Everything.Entries \"List`1[Entry2]\", found \"List`1[Entry]\""},
        {"element member",
         [](ClassSchema&, ClassSchema& e) { e.members[2].type = PrimitiveType::Byte; },
         "member Entry.On is of type Boolean, expected Byte"},
        {"array bound", [](ClassSchema& r, ClassSchema&) { r.members[13].maxCount = 2; },
         "array of Everything.Bytes has 3 elements, expected 0 to 2"},
        {"list bound", [](ClassSchema& r, ClassSchema&) { r.members[14].maxCount = 2; },
         "list Everything.Entries has 3 records, at most 2"},
        {"string bound", [](ClassSchema& r, ClassSchema&) { r.members[11].maxCount = 3; },
         "string of 6 bytes, at most 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ClassSchema entry = EntrySchema();
        ClassSchema root = EverythingSchema();
        for (auto& member : root.members) {
            // The copied list members still point at the shared entry schema. Without this
            // redirection an edit to the local entry would not reach the reader.
            if (member.element != nullptr) member.element = &entry;
        }
        c.edit(root, entry);
        const auto read = ReadBinaryObject(root, bytes);
        ASSERT_FALSE(read.Ok());
        EXPECT_NE(read.Error().find(c.error), std::string::npos) << read.Error();
        // Searching backwards from position 0 can match just at the start, so this asks whether
        // the error begins with that word.
        EXPECT_EQ(read.Error().rfind("binary ", 0), 0u) << read.Error();
        EXPECT_NE(read.Error().find(" at byte "), std::string::npos) << read.Error();
    }
}

TEST(BinaryObjectTest, HostileCountsAndIdsFailBeforeAnythingIsBuilt) {
    // The bound allows as many elements as an int32 can count, so the schema does not stop the
    // huge array below. At 8 bytes each, 2147483647 elements would take about 16 GiB, which is why
    // the reader has to compare the count with the bytes that are left.
    const ClassSchema wide{
        "Wide",
        "Lib",
        {MemberSchema::PrimitiveArray("A", PrimitiveType::Int64, 0,
                                      std::numeric_limits<std::int32_t>::max())}};
    // clang-format off
    const Bytes head = Stream()
        .Header()
        .U8(12).I32(2).Str("Lib")
        .U8(5).I32(1).Str("Wide").I32(1).Str("A").U8(7).U8(9).I32(2)
        .bytes;
    // clang-format on
    struct Case {
        const char* what;
        Bytes tail;
        const char* error;
    };
    // Each tail takes the place of the array member's value. A proper one starts with a reference,
    // 9 and id 3, followed by an array record, 15, that carries the same id. Ids 1 and 2 are taken
    // by the root object and the library, which is why a reference to 1 counts as used twice.
    const Case cases[] = {
        {"huge array", Stream().U8(9).I32(3).U8(15).I32(3).I32(0x7FFFFFFF).U8(9).bytes,
         "truncated stream"},
        {"negative length", Stream().U8(9).I32(3).U8(15).I32(3).I32(-1).U8(9).bytes,
         "has -1 elements"},
        {"reused id", Stream().U8(9).I32(1).bytes, "object id 1 used twice"},
        {"wrong object id", Stream().U8(9).I32(3).U8(15).I32(4).I32(0).U8(9).U8(11).bytes,
         "has id 4, expected 3"},
        {"inline instead of reference", Stream().U8(15).I32(3).I32(0).U8(9).bytes,
         "expected a reference"},
        {"other record", Stream().U8(9).I32(3).U8(16).I32(3).I32(0).bytes, "found record type 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = head;
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        const auto read = ReadBinaryObject(wide, bytes);
        ASSERT_FALSE(read.Ok());
        EXPECT_NE(read.Error().find(c.error), std::string::npos) << read.Error();
    }
}

TEST(BinaryObjectTest, WriterRefusesValuesOutsideTheSchema) {
    const ClassSchema& schema = EverythingSchema();
    struct Case {
        const char* what;
        void (*edit)(BinaryObject&);
        const char* error;
    };
    // Everything() itself is accepted, so the single edit in each case is what the writer must
    // object to. Most go just past a limit: 256 for a byte, 128 for a signed byte, 101 elements
    // where 100 are allowed. The 1 for I32 is in range but uses the unsigned alternative, 0.1 has
    // no exact float, and C3 alone opens a two-byte character that never comes.
    const Case cases[] = {
        {"byte range", [](BinaryObject& o) { o.members[1].value = std::uint64_t{256}; },
         "Everything.U8: value does not fit Byte"},
        {"signed range", [](BinaryObject& o) { o.members[2].value = std::int64_t{128}; },
         "Everything.S8: value does not fit SByte"},
        {"alternative", [](BinaryObject& o) { o.members[5].value = std::uint64_t{1}; },
         "Everything.I32: value does not fit Int32"},
        {"inexact single", [](BinaryObject& o) { o.members[9].value = 0.1; },
         "Everything.F: value does not fit Single"},
        {"array count", [](BinaryObject& o) { o.members[13].values.resize(101, std::uint64_t{0}); },
         "Everything.Bytes: 101 elements, expected 0 to 100"},
        {"list count",
         [](BinaryObject& o) { o.members[14].objects.resize(11, o.members[14].objects[0]); },
         "Everything.Entries: 11 records, at most 10"},
        {"text length", [](BinaryObject& o) { o.members[11].text = std::string(65, 'x'); },
         "Everything.Text: text of 65 bytes, at most 64"},
        {"text encoding", [](BinaryObject& o) { o.members[11].text = "\xC3"; },
         "Everything.Text: text is not UTF-8"},
        {"member count", [](BinaryObject& o) { o.members.pop_back(); },
         "15 member values for 16 members"},
        {"nested",
         [](BinaryObject& o) {
             // The bad value sits in the second entry of the list, and the error names the entry's
             // class and member, not the path from the root.
             o.members[14].objects[1].members[1].values = {std::int64_t{70000}};
         },
         "Entry.Marks: value does not fit Int16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BinaryObject object = Everything();
        c.edit(object);
        const auto written = WriteBinaryObject(schema, object);
        ASSERT_FALSE(written.Ok());
        EXPECT_NE(written.Error().find(c.error), std::string::npos) << written.Error();
    }
}

TEST(BinaryObjectTest, RejectsNonCanonicalOrInvalidValues) {
    const ClassSchema schema{
        "S",
        "Lib",
        {MemberSchema::Primitive("B", PrimitiveType::Boolean), MemberSchema::String("T", 200)}};
    // The text argument brings its own length bytes, so a case can choose how the length is
    // encoded, and the flag is written as a raw byte instead of a bool.
    const auto stream = [](std::uint8_t flag, Bytes text) {
        Stream s;
        // clang-format off
        s.Header()
            .U8(12).I32(2).Str("Lib")
            .U8(5).I32(1).Str("S").I32(2).Str("B").Str("T").U8(0).U8(1).U8(1).I32(2)
            .U8(flag)
            .U8(6).I32(3);
        // clang-format on
        s.bytes.insert(s.bytes.end(), text.begin(), text.end());
        s.U8(11);
        return s.bytes;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;  // empty: accepted
    };
    // A length comes in groups of 7 bits, lowest first, with the high bit set while more follow.
    // 82 00 therefore means 2, which fits one byte, so the longer form is refused. FF FF FF FF 7F
    // goes beyond an int32. C0 80 is an overlong form of zero and ED A0 80 encodes the surrogate
    // U+D800, neither of which is valid UTF-8.
    const Case cases[] = {
        {"plain", stream(1, {2, 'o', 'k'}), ""},
        {"two-byte length",
         stream(0,
                [] {
                    // 80 gives 0 and says that more follows, 01 adds 1 shifted by 7, so the length
                    // is 128. Resizing to 130 leaves exactly 128 letters after these two bytes,
                    // within the schema's bound of 200.
                    Bytes b{0x80, 0x01};
                    b.resize(130, 'a');
                    return b;
                }()),
         ""},
        {"boolean 2", stream(2, {0}), "Boolean value 2"},
        {"long length form", stream(0, {0x82, 0x00, 'a', 'b'}), "not in shortest form"},
        {"length above int32", stream(0, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
         "string length out of range"},
        {"invalid UTF-8", stream(0, {2, 0xC0, 0x80}), "S.T: text is not UTF-8"},
        {"surrogate", stream(0, {3, 0xED, 0xA0, 0x80}), "S.T: text is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = ReadBinaryObject(schema, c.bytes);
        if (*c.error == '\0') {
            EXPECT_TRUE(read.Ok()) << read.Error();
        } else {
            ASSERT_FALSE(read.Ok());
            EXPECT_NE(read.Error().find(c.error), std::string::npos) << read.Error();
        }
    }
}

}  // namespace
}  // namespace engine
