/*
 * Builds the members and values that records are described with, and derives from a schema the
 * class layouts and library list that its stream has to match. Each member factory sets the fields
 * its kind uses and each value factory fills one part of a BinaryMember; the rest keeps its
 * defaults. LayoutOf describes a record class, ListLayoutOf the list object around such records,
 * and both take the list's name from ListClassName. Layouts hold views of names inside the schema,
 * so the schema must outlive them unchanged.
 */
#include "engine/serialization/binary_object.h"

#include <algorithm>
#include <utility>

#include "engine/serialization/binary_layout.h"

namespace engine {

MemberSchema MemberSchema::Primitive(std::string name, PrimitiveType type) {
    MemberSchema member;
    member.name = std::move(name);
    member.kind = MemberKind::Primitive;
    member.type = type;
    return member;
}

// The byte limit goes into maxCount, the field that bounds element counts for arrays and lists;
// minCount stays 0.
MemberSchema MemberSchema::String(std::string name, std::int32_t maxBytes) {
    MemberSchema member;
    member.name = std::move(name);
    member.kind = MemberKind::String;
    member.maxCount = maxBytes;
    return member;
}

// The reader takes both bounds as inclusive, so 16 and 16 accept exactly 16 elements.
MemberSchema MemberSchema::PrimitiveArray(std::string name, PrimitiveType type,
                                          std::int32_t minCount, std::int32_t maxCount) {
    MemberSchema member;
    member.name = std::move(name);
    member.kind = MemberKind::PrimitiveArray;
    member.type = type;
    member.minCount = minCount;
    member.maxCount = maxCount;
    return member;
}

MemberSchema MemberSchema::ObjectList(std::string name, const ClassSchema& element,
                                      std::int32_t maxCount) {
    MemberSchema member;
    member.name = std::move(name);
    member.kind = MemberKind::ObjectList;
    member.maxCount = maxCount;
    // Only the address is kept: the element schema must stay alive and in place while this member
    // is used. The reader also tells classes apart by this address.
    member.element = &element;
    return member;
}

// Nothing is converted: a value holding the integer 1 gives false, because get_if returns null for
// any other alternative.
bool AsBool(const PrimitiveValue& value) {
    const bool* v = std::get_if<bool>(&value);
    return v != nullptr && *v;
}

std::int64_t AsSigned(const PrimitiveValue& value) {
    const std::int64_t* v = std::get_if<std::int64_t>(&value);
    return v != nullptr ? *v : 0;
}

// A Byte is held as unsigned, so it is read with this one; AsSigned would give 0 for it.
std::uint64_t AsUnsigned(const PrimitiveValue& value) {
    const std::uint64_t* v = std::get_if<std::uint64_t>(&value);
    return v != nullptr ? *v : 0;
}

double AsReal(const PrimitiveValue& value) {
    const double* v = std::get_if<double>(&value);
    return v != nullptr ? *v : 0.0;
}

BinaryMember BinaryMember::Of(PrimitiveValue value) {
    BinaryMember member;
    member.value = value;
    return member;
}

BinaryMember BinaryMember::Text(std::optional<std::string> text) {
    BinaryMember member;
    member.text = std::move(text);
    return member;
}

BinaryMember BinaryMember::Array(std::vector<PrimitiveValue> values) {
    BinaryMember member;
    member.values = std::move(values);
    return member;
}

BinaryMember BinaryMember::Objects(std::vector<BinaryObject> objects) {
    BinaryMember member;
    member.objects = std::move(objects);
    return member;
}

namespace binary_layout {

// For a class Item this gives List`1[Item]. LayoutOf uses it as a member's type name and
// ListLayoutOf as the list's own class name, so both must come from here to agree.
std::string ListClassName(const ClassSchema& element) {
    return "List`1[" + element.className + "]";
}

std::string ItemsTypeName(const ClassSchema& element) {
    return element.className + "[]";
}

ClassLayout LayoutOf(const ClassSchema& schema) {
    ClassLayout layout;
    layout.className = schema.className;
    layout.library = schema.libraryName;
    layout.members.reserve(schema.members.size());
    for (const MemberSchema& member : schema.members) {
        MemberLayout m;
        m.name = member.name;
        // Copied for all kinds, but it counts only where binaryType is kPrimitive or
        // kPrimitiveArray.
        m.primitive = member.type;
        switch (member.kind) {
            case MemberKind::Primitive:
                m.binaryType = kPrimitive;
                break;
            case MemberKind::String:
                m.binaryType = kString;
                break;
            case MemberKind::PrimitiveArray:
                m.binaryType = kPrimitiveArray;
                break;
            case MemberKind::ObjectList:
                // A list is an object of its own, so the member is declared by class name and
                // library. Without an element class both stay empty, and the reader refuses such a
                // member.
                m.binaryType = kClass;
                if (member.element != nullptr) {
                    m.typeName = ListClassName(*member.element);
                    m.library = member.element->libraryName;
                }
                break;
        }
        layout.members.push_back(std::move(m));
    }
    return layout;
}

ClassLayout ListLayoutOf(const ClassSchema& element) {
    ClassLayout layout;
    layout.className = ListClassName(element);
    layout.library = element.libraryName;
    MemberLayout items;
    items.name = kItemsMember;
    items.binaryType = kClass;
    items.typeName = ItemsTypeName(element);
    items.library = element.libraryName;
    MemberLayout size;
    size.name = kSizeMember;
    size.binaryType = kPrimitive;
    size.primitive = PrimitiveType::Int32;
    // The order matters: the reader takes the reference to the items first and the count after it.
    layout.members.push_back(std::move(items));
    layout.members.push_back(std::move(size));
    return layout;
}

// Walks the schemas depth first with its own stack. Schemas are compared by address, which ends
// the walk when a class holds a list of its own kind; libraries are compared by name, so two
// classes in one library give one entry.
std::vector<std::string_view> LibrariesOf(const ClassSchema& root) {
    std::vector<std::string_view> libraries;
    std::vector<const ClassSchema*> seen;
    std::vector<const ClassSchema*> todo{&root};
    while (!todo.empty()) {
        const ClassSchema* schema = todo.back();
        todo.pop_back();
        if (std::find(seen.begin(), seen.end(), schema) != seen.end()) continue;
        seen.push_back(schema);
        if (std::find(libraries.begin(), libraries.end(), schema->libraryName) == libraries.end()) {
            libraries.push_back(schema->libraryName);
        }
        // Pushed backwards because the stack hands out the last one first: for lists A and B, B is
        // pushed before A, so A and what lies below it are visited before B.
        for (auto it = schema->members.rbegin(); it != schema->members.rend(); ++it) {
            if (it->kind == MemberKind::ObjectList && it->element != nullptr) {
                todo.push_back(it->element);
            }
        }
    }
    return libraries;
}

std::size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
            return 8;
    }
    // Reached only by a value outside the enum; the reader then takes no bytes and reports the
    // type as unsupported.
    return 0;
}

bool IsPrimitiveType(std::uint8_t code) {
    // The enum has a fixed underlying type, so casting any byte is well defined; 3, for instance,
    // matches no case and gives false.
    switch (static_cast<PrimitiveType>(code)) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::Double:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::SByte:
        case PrimitiveType::Single:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return true;
    }
    return false;
}

}  // namespace binary_layout
}  // namespace engine
