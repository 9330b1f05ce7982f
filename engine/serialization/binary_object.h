#pragma once

// Objects in the .NET remoting binary format (the stream that BinaryFormatter writes), limited to
// what plain records need: one class per object with its library, primitive members, strings,
// single-dimension primitive arrays and lists of class records. The reader checks every record
// against a schema it is given; it never builds anything the stream names on its own.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/runtime/enum_names.h"
#include "engine/runtime/result.h"

namespace engine {

// The primitive types a schema may use, with their codes in the stream.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

template <>
struct EnumNames<PrimitiveType> {
    static constexpr std::pair<PrimitiveType, std::string_view> values[] = {
        {PrimitiveType::Boolean, "Boolean"}, {PrimitiveType::Byte, "Byte"},
        {PrimitiveType::Double, "Double"},   {PrimitiveType::Int16, "Int16"},
        {PrimitiveType::Int32, "Int32"},     {PrimitiveType::Int64, "Int64"},
        {PrimitiveType::SByte, "SByte"},     {PrimitiveType::Single, "Single"},
        {PrimitiveType::UInt16, "UInt16"},   {PrimitiveType::UInt32, "UInt32"},
        {PrimitiveType::UInt64, "UInt64"},
    };
};

enum class MemberKind : std::uint8_t {
    Primitive,       // one value inline
    String,          // a string object, or null
    PrimitiveArray,  // a referenced single-dimension array of one primitive type
    ObjectList,      // a referenced list object whose item array holds records of one class
};

struct ClassSchema;

struct MemberSchema {
    std::string name;
    MemberKind kind = MemberKind::Primitive;
    PrimitiveType type = PrimitiveType::Int32;
    // Bounds on the element count of an array or list, or on the UTF-8 length of a string.
    std::int32_t minCount = 0;
    std::int32_t maxCount = 0;
    const ClassSchema* element = nullptr;

    static MemberSchema Primitive(std::string name, PrimitiveType type);
    static MemberSchema String(std::string name, std::int32_t maxBytes);
    static MemberSchema PrimitiveArray(std::string name, PrimitiveType type, std::int32_t minCount,
                                       std::int32_t maxCount);
    static MemberSchema ObjectList(std::string name, const ClassSchema& element,
                                   std::int32_t maxCount);
};

// One class as it is written: its name, its library and its members in declaration order.
struct ClassSchema {
    std::string className;
    std::string libraryName;
    std::vector<MemberSchema> members;
};

// A primitive widened to 64 bits: Boolean as bool, signed integer types as int64, Byte and the
// unsigned types as uint64, Single and Double as double.
using PrimitiveValue = std::variant<bool, std::int64_t, std::uint64_t, double>;

// Readers fill the alternative that the member's type calls for; these give 0 / false otherwise.
bool AsBool(const PrimitiveValue& value);
std::int64_t AsSigned(const PrimitiveValue& value);
std::uint64_t AsUnsigned(const PrimitiveValue& value);
double AsReal(const PrimitiveValue& value);

struct BinaryObject;

// The value of one member; the part used follows the member's kind.
struct BinaryMember {
    PrimitiveValue value;                // Primitive
    std::optional<std::string> text;     // String (none: null)
    std::vector<PrimitiveValue> values;  // PrimitiveArray
    std::vector<BinaryObject> objects;   // ObjectList

    static BinaryMember Of(PrimitiveValue value);
    static BinaryMember Text(std::optional<std::string> text);
    static BinaryMember Array(std::vector<PrimitiveValue> values);
    static BinaryMember Objects(std::vector<BinaryObject> objects);
};

// Members in the order of the schema's members.
struct BinaryObject {
    std::vector<BinaryMember> members;
};

// One stream holding the object as its root. Fails when the object does not fit the schema
// (member count, value types and ranges, counts and lengths outside the schema's bounds).
Result<std::vector<std::uint8_t>> WriteBinaryObject(const ClassSchema& schema,
                                                    const BinaryObject& object);

// The root object of a stream written for this schema. Anything else (another class, library,
// member name, order or type, a count beyond its bound, truncated or trailing bytes) fails
// with a text that names the problem and its byte offset.
Result<BinaryObject> ReadBinaryObject(const ClassSchema& schema,
                                      std::span<const std::uint8_t> bytes);

}  // namespace engine
