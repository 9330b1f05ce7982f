#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>

#include "engine/runtime/text.h"
#include "engine/serialization/binary_layout.h"
#include "engine/serialization/binary_object.h"
#include "engine/serialization/utf8.h"

namespace engine {
namespace {

using namespace binary_layout;

// Whether the value has the alternative and range the type calls for; its bits when it does.
bool EncodePrimitive(PrimitiveType type, const PrimitiveValue& value, std::uint64_t& bits) {
    const auto fitsUnsigned = [&](std::uint64_t max) {
        const std::uint64_t* v = std::get_if<std::uint64_t>(&value);
        if (v == nullptr || *v > max) return false;
        bits = *v;
        return true;
    };
    const auto fitsSigned = [&](std::int64_t min, std::int64_t max) {
        const std::int64_t* v = std::get_if<std::int64_t>(&value);
        if (v == nullptr || *v < min || *v > max) return false;
        bits = static_cast<std::uint64_t>(*v);
        return true;
    };
    switch (type) {
        case PrimitiveType::Boolean: {
            const bool* v = std::get_if<bool>(&value);
            if (v == nullptr) return false;
            bits = *v ? 1 : 0;
            return true;
        }
        case PrimitiveType::Byte:
            return fitsUnsigned(std::numeric_limits<std::uint8_t>::max());
        case PrimitiveType::UInt16:
            return fitsUnsigned(std::numeric_limits<std::uint16_t>::max());
        case PrimitiveType::UInt32:
            return fitsUnsigned(std::numeric_limits<std::uint32_t>::max());
        case PrimitiveType::UInt64:
            return fitsUnsigned(std::numeric_limits<std::uint64_t>::max());
        case PrimitiveType::SByte:
            return fitsSigned(std::numeric_limits<std::int8_t>::min(),
                              std::numeric_limits<std::int8_t>::max());
        case PrimitiveType::Int16:
            return fitsSigned(std::numeric_limits<std::int16_t>::min(),
                              std::numeric_limits<std::int16_t>::max());
        case PrimitiveType::Int32:
            return fitsSigned(std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max());
        case PrimitiveType::Int64:
            return fitsSigned(std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max());
        case PrimitiveType::Single: {
            const double* v = std::get_if<double>(&value);
            if (v == nullptr) return false;
            // Only values a float holds exactly, so that a reread gives the same number.
            if (std::isfinite(*v) && std::fabs(*v) > std::numeric_limits<float>::max()) {
                return false;
            }
            const float f = static_cast<float>(*v);
            if (!std::isnan(*v) && static_cast<double>(f) != *v) return false;
            bits = std::bit_cast<std::uint32_t>(f);
            return true;
        }
        case PrimitiveType::Double: {
            const double* v = std::get_if<double>(&value);
            if (v == nullptr) return false;
            bits = std::bit_cast<std::uint64_t>(*v);
            return true;
        }
    }
    return false;
}

class Writer {
public:
    explicit Writer(const ClassSchema& root) : root_(root) {}

    Result<std::vector<std::uint8_t>> Run(const BinaryObject& object) {
        out_.reserve(256);
        const std::int32_t rootId = NextId();
        Byte(kStreamHeader);
        Int32(rootId);
        Int32(kHeaderId);
        Int32(kMajorVersion);
        Int32(kMinorVersion);
        for (std::string_view library : LibrariesOf(root_)) {
            const std::int32_t id = NextId();
            libraries_.emplace_back(library, id);
            Byte(kLibrary);
            Int32(id);
            Text(library);
        }
        ClassRecord(LayoutOf(root_), rootId);
        classes_.emplace_back(&root_, rootId);
        Members(root_, object);
        while (ok_ && !pending_.empty()) {
            const Pending next = pending_.front();
            pending_.pop_front();
            switch (next.kind) {
                case Pending::Kind::Array:
                    ArrayObject(next);
                    break;
                case Pending::Kind::List:
                    ListObject(next);
                    break;
                case Pending::Kind::Items:
                    ItemsObject(next);
                    break;
            }
        }
        if (!ok_) return Failure{error_};
        Byte(kMessageEnd);
        return std::move(out_);
    }

private:
    struct Pending {
        enum class Kind { Array, List, Items };
        std::int32_t id = 0;
        Kind kind = Kind::Array;
        const ClassSchema* owner = nullptr;
        const MemberSchema* member = nullptr;
        const BinaryMember* value = nullptr;
    };

    void Fail(const ClassSchema& owner, std::string_view member, std::string_view problem) {
        if (!ok_) return;
        ok_ = false;
        error_ =
            Format("binary {0}: {1}.{2}: {3}", root_.className, owner.className, member, problem);
    }

    std::int32_t NextId() {
        if (nextId_ == std::numeric_limits<std::int32_t>::max()) {
            Fail(root_, "", "too many objects");
            return nextId_;
        }
        return nextId_++;
    }

    void Byte(std::uint8_t value) { out_.push_back(value); }

    void Bits(std::uint64_t bits, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }

    void Int32(std::int32_t value) { Bits(static_cast<std::uint32_t>(value), 4); }

    void Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t part = length & 0x7F;
            length >>= 7;
            if (length != 0) part |= 0x80;
            Byte(part);
        } while (length != 0);
        out_.insert(out_.end(), text.begin(), text.end());
    }

    std::int32_t LibraryId(std::string_view library) const {
        for (const auto& [name, id] : libraries_) {
            if (name == library) return id;
        }
        return 0;
    }

    void ClassRecord(const ClassLayout& layout, std::int32_t id) {
        Byte(kClassWithMembersAndTypes);
        Int32(id);
        Text(layout.className);
        Int32(static_cast<std::int32_t>(layout.members.size()));
        for (const MemberLayout& member : layout.members)
            Text(member.name);
        for (const MemberLayout& member : layout.members)
            Byte(member.binaryType);
        for (const MemberLayout& member : layout.members) {
            if (member.binaryType == kPrimitive || member.binaryType == kPrimitiveArray) {
                Byte(static_cast<std::uint8_t>(member.primitive));
            } else if (member.binaryType == kClass) {
                Text(member.typeName);
                Int32(LibraryId(member.library));
            }
        }
        Int32(LibraryId(layout.library));
    }

    // A full class record the first time a class is written, a reference to it afterwards.
    void ObjectHeader(const void* key, const ClassLayout& layout, std::int32_t id,
                      std::vector<std::pair<const void*, std::int32_t>>& known) {
        for (const auto& [k, metadataId] : known) {
            if (k == key) {
                Byte(kClassWithId);
                Int32(id);
                Int32(metadataId);
                return;
            }
        }
        ClassRecord(layout, id);
        known.emplace_back(key, id);
    }

    void Primitive(const ClassSchema& owner, const MemberSchema& member,
                   const PrimitiveValue& value) {
        std::uint64_t bits = 0;
        if (!EncodePrimitive(member.type, value, bits)) {
            Fail(owner, member.name, Format("value does not fit {0}", ToText(member.type)));
            return;
        }
        Bits(bits, PrimitiveSize(member.type));
    }

    void Reference(Pending::Kind kind, const ClassSchema& owner, const MemberSchema& member,
                   const BinaryMember& value) {
        const std::int32_t id = NextId();
        Byte(kMemberReference);
        Int32(id);
        pending_.push_back(Pending{id, kind, &owner, &member, &value});
    }

    void Members(const ClassSchema& schema, const BinaryObject& object) {
        if (object.members.size() != schema.members.size()) {
            Fail(schema, "",
                 Format("{0} member values for {1} members", object.members.size(),
                        schema.members.size()));
            return;
        }
        for (std::size_t i = 0; i < schema.members.size() && ok_; ++i) {
            const MemberSchema& member = schema.members[i];
            const BinaryMember& value = object.members[i];
            switch (member.kind) {
                case MemberKind::Primitive:
                    Primitive(schema, member, value.value);
                    break;
                case MemberKind::String:
                    if (!value.text) {
                        Byte(kObjectNull);
                    } else if (value.text->size() > static_cast<std::size_t>(member.maxCount)) {
                        Fail(schema, member.name,
                             Format("text of {0} bytes, at most {1}", value.text->size(),
                                    member.maxCount));
                    } else if (!IsValidUtf8(*value.text)) {
                        Fail(schema, member.name, "text is not UTF-8");
                    } else {
                        Byte(kObjectString);
                        Int32(NextId());
                        Text(*value.text);
                    }
                    break;
                case MemberKind::PrimitiveArray:
                    Reference(Pending::Kind::Array, schema, member, value);
                    break;
                case MemberKind::ObjectList:
                    if (member.element == nullptr) {
                        Fail(schema, member.name, "list without an element class");
                        break;
                    }
                    Reference(Pending::Kind::List, schema, member, value);
                    break;
            }
        }
    }

    void ArrayObject(const Pending& next) {
        const MemberSchema& member = *next.member;
        const auto& values = next.value->values;
        if (values.size() < static_cast<std::size_t>(member.minCount) ||
            values.size() > static_cast<std::size_t>(member.maxCount)) {
            Fail(*next.owner, member.name,
                 Format("{0} elements, expected {1} to {2}", values.size(), member.minCount,
                        member.maxCount));
            return;
        }
        Byte(kArraySinglePrimitive);
        Int32(next.id);
        Int32(static_cast<std::int32_t>(values.size()));
        Byte(static_cast<std::uint8_t>(member.type));
        for (const PrimitiveValue& value : values) {
            Primitive(*next.owner, member, value);
            if (!ok_) return;
        }
    }

    void ListObject(const Pending& next) {
        const MemberSchema& member = *next.member;
        const auto& objects = next.value->objects;
        if (objects.size() > static_cast<std::size_t>(member.maxCount)) {
            Fail(*next.owner, member.name,
                 Format("{0} records, at most {1}", objects.size(), member.maxCount));
            return;
        }
        ObjectHeader(member.element, ListLayoutOf(*member.element), next.id, lists_);
        const std::int32_t itemsId = NextId();
        Byte(kMemberReference);
        Int32(itemsId);
        Int32(static_cast<std::int32_t>(objects.size()));
        pending_.push_back(Pending{itemsId, Pending::Kind::Items, next.owner, &member, next.value});
    }

    void ItemsObject(const Pending& next) {
        const ClassSchema& element = *next.member->element;
        const auto& objects = next.value->objects;
        Byte(kArray);
        Int32(next.id);
        Byte(kSingleArray);
        Int32(1);
        Int32(static_cast<std::int32_t>(objects.size()));
        Byte(kClass);
        Text(element.className);
        Int32(LibraryId(element.libraryName));
        const ClassLayout layout = LayoutOf(element);
        for (const BinaryObject& object : objects) {
            ObjectHeader(&element, layout, NextId(), classes_);
            Members(element, object);
            if (!ok_) return;
        }
    }

    const ClassSchema& root_;
    std::vector<std::uint8_t> out_;
    std::int32_t nextId_ = 1;
    bool ok_ = true;
    std::string error_;
    std::vector<std::pair<std::string_view, std::int32_t>> libraries_;
    std::vector<std::pair<const void*, std::int32_t>> classes_;
    std::vector<std::pair<const void*, std::int32_t>> lists_;
    std::deque<Pending> pending_;
};

}  // namespace

Result<std::vector<std::uint8_t>> WriteBinaryObject(const ClassSchema& schema,
                                                    const BinaryObject& object) {
    return Writer(schema).Run(object);
}

}  // namespace engine
