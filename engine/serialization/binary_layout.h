#pragma once

// Shared by the binary writer and reader: record codes, and the class layouts both derive from a
// schema, so that what one writes is exactly what the other expects.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/binary_object.h"

namespace engine::binary_layout {

enum RecordType : std::uint8_t {
    kStreamHeader = 0,
    kClassWithId = 1,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kArray = 7,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kArraySinglePrimitive = 15,
};

enum BinaryType : std::uint8_t {
    kPrimitive = 0,
    kString = 1,
    kObject = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7,
};

}  // namespace engine::binary_layout

template <>
struct engine::EnumNames<engine::binary_layout::BinaryType> {
    using E = engine::binary_layout::BinaryType;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::kPrimitive, "Primitive"},
        {E::kString, "String"},
        {E::kObject, "Object"},
        {E::kSystemClass, "SystemClass"},
        {E::kClass, "Class"},
        {E::kObjectArray, "ObjectArray"},
        {E::kStringArray, "StringArray"},
        {E::kPrimitiveArray, "PrimitiveArray"},
    };
};

namespace engine::binary_layout {

inline constexpr std::uint8_t kSingleArray = 0;
inline constexpr std::int32_t kHeaderId = -1;
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;
inline constexpr std::string_view kItemsMember = "_items";
inline constexpr std::string_view kSizeMember = "_size";

// Names longer than this are not ours; it bounds what a reader takes in before comparing.
inline constexpr std::int32_t kMaxNameBytes = 1024;

struct MemberLayout {
    std::string_view name;
    BinaryType binaryType = kPrimitive;
    PrimitiveType primitive = PrimitiveType::Int32;  // kPrimitive, kPrimitiveArray
    std::string typeName;                            // kClass
    std::string_view library;                        // kClass
};

struct ClassLayout {
    std::string className;
    std::string_view library;
    std::vector<MemberLayout> members;
};

// A list of records of one class is a list object with the item array and the count.
std::string ListClassName(const ClassSchema& element);
std::string ItemsTypeName(const ClassSchema& element);

ClassLayout LayoutOf(const ClassSchema& schema);
ClassLayout ListLayoutOf(const ClassSchema& element);

// Every library the schema's classes use, each once, root's first.
std::vector<std::string_view> LibrariesOf(const ClassSchema& root);

std::size_t PrimitiveSize(PrimitiveType type);
bool IsPrimitiveType(std::uint8_t code);

}  // namespace engine::binary_layout
