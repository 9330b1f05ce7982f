/*
 * Reads a stream into a BinaryObject in one forward pass, checking each record against the schema
 * and stopping at the first mismatch. Stream takes the header, the libraries and the root record;
 * arrays and lists are only referenced from a record, so each reference joins a queue and its own
 * record is read when its turn comes. Records must therefore follow in the order in which they
 * were referenced. A step that fails leaves its text in problem_ and returns false up the chain,
 * and Run joins the text with the offset in mark_. The steps share the read position, the ids
 * already used, the declared libraries and the classes whose metadata has been seen.
 */
#include <algorithm>
#include <bit>
#include <deque>
#include <limits>
#include <unordered_set>
#include <utility>

#include "engine/runtime/text.h"
#include "engine/serialization/binary_layout.h"
#include "engine/serialization/binary_object.h"
#include "engine/serialization/utf8.h"

namespace engine {
namespace {

using namespace binary_layout;

// Bytes taken from a damaged stream, shown safely in an error text.
std::string Quoted(std::string_view text) {
    // A 60-byte text shows its first 48 bytes and then three dots, which keeps error texts short
    // whatever length the stream gave.
    constexpr std::size_t kShown = 48;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const char c = text[i];
        // Bytes of multi-byte UTF-8 characters come out as question marks too, whether char is
        // signed or not.
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    if (text.size() > kShown) out += "...";
    out += '"';
    return out;
}

std::string BinaryTypeName(std::uint8_t code) {
    // The codes run from 0 to kPrimitiveArray without a gap, so one comparison covers the cast. A
    // code added after it needs this bound moved.
    if (code <= kPrimitiveArray) return ToText(static_cast<BinaryType>(code));
    return Format("unknown ({0})", code);
}

std::string PrimitiveCodeName(std::uint8_t code) {
    // These codes have gaps, so a range check would not do here.
    if (IsPrimitiveType(code)) return ToText(static_cast<PrimitiveType>(code));
    return Format("unsupported ({0})", code);
}

// The smallest record that stands for one list item (a class reference and its id).
constexpr std::size_t kMinItemBytes = 9;

// Reads one stream, once: Run moves the result out. The schema is held by reference and the bytes
// as a span, so both must stay alive until Run returns.
class Reader {
public:
    Reader(const ClassSchema& root, std::span<const std::uint8_t> in) : root_(root), in_(in) {}

    // On failure the partly filled result is dropped with the reader and only the text is
    // returned.
    Result<BinaryObject> Run() {
        if (Stream()) return std::move(result_);
        return Failure{Format("binary {0}: {1} at byte {2}", root_.className, problem_, mark_)};
    }

private:
    // A reference whose record has not been read yet. The record must carry this id; owner and
    // member give the bounds and the names for error texts, and target receives the values.
    struct Pending {
        enum class Kind { Array, List, Items };
        std::int32_t id = 0;
        Kind kind = Kind::Array;
        const ClassSchema* owner = nullptr;
        const MemberSchema* member = nullptr;
        BinaryMember* target = nullptr;
        // Used by Items alone: the count its list object gave, which the array must match.
        std::int32_t count = 0;
    };
    using Known = std::vector<std::pair<const void*, std::int32_t>>;

    // Returns false so that callers can fail in one statement. It leaves mark_ alone: the offset
    // reported is the start of the last field taken, unless the caller moved mark_ first.
    bool Fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

    // Cannot wrap below zero, because pos_ moves only after a check that the bytes are there.
    std::size_t Left() const { return in_.size() - pos_; }

    // Checks and marks but does not advance; the caller moves pos_. Comparing with what is left,
    // instead of adding size to pos_, rules out overflow.
    bool Take(std::size_t size) {
        mark_ = pos_;
        if (Left() < size) return Fail("truncated stream");
        return true;
    }

    bool Byte(std::uint8_t& out) {
        if (!Take(1)) return false;
        out = in_[pos_++];
        return true;
    }

    // Little-endian, the lowest byte first: 01 02 00 00 gives 0x0201, or 513. The size must be at
    // most 8, or the shift would leave the 64 bits.
    bool Bits(std::size_t size, std::uint64_t& out) {
        if (!Take(size)) return false;
        out = 0;
        for (std::size_t i = 0; i < size; ++i)
            out |= std::uint64_t{in_[pos_ + i]} << (8 * i);
        pos_ += size;
        return true;
    }

    bool Int32(std::int32_t& out) {
        std::uint64_t bits = 0;
        if (!Bits(4, bits)) return false;
        // The bytes are taken as two's complement, so FF FF FF FF becomes -1, the value kHeaderId
        // asks for.
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        return true;
    }

    // A length-prefixed UTF-8 string: a 7-bit variable-length count, shortest form, then bytes.
    bool Text(std::int32_t maxBytes, std::string& out) {
        // Kept because every Byte call moves mark_; errors about the string should point at its
        // length prefix.
        const std::size_t start = pos_;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t part = 0;
            if (!Byte(part)) return false;
            // The fifth byte may add only bits 28 to 30, which keeps the length within a positive
            // int32. The test also refuses a continuation bit there, so the loop ends after five
            // bytes at most.
            if (shift == 28 && part > 0x07) {
                mark_ = start;
                return Fail("string length out of range");
            }
            // Each byte brings seven bits, lowest first: AC 02 gives 44 + (2 << 7) = 300.
            length |= std::uint32_t{part & 0x7Fu} << shift;
            if ((part & 0x80) == 0) {
                // A last byte of 0 adds nothing, so 80 00 would be a second way to write length 0.
                // A single 00 is the empty string and passes.
                if (part == 0 && shift != 0) {
                    mark_ = start;
                    return Fail("string length not in shortest form");
                }
                break;
            }
        }
        // Tested before the bytes are taken, so an oversized length is reported as such, even in a
        // short stream, and nothing is copied.
        if (length > static_cast<std::uint32_t>(maxBytes)) {
            mark_ = start;
            return Fail(Format("string of {0} bytes, at most {1}", length, maxBytes));
        }
        if (!Take(length)) return false;
        out.assign(reinterpret_cast<const char*>(in_.data() + pos_), length);
        pos_ += length;
        // Callers check the text after this returns; with the mark back at the prefix, a wrong
        // name or bad UTF-8 is reported at the start of the string.
        mark_ = start;
        return true;
    }

    bool Expect(std::uint8_t record, std::string_view what) {
        std::uint8_t code = 0;
        if (!Byte(code)) return false;
        if (code != record) return Fail(Format("expected {0}, found record type {1}", what, code));
        return true;
    }

    bool ExpectId(std::int32_t expected, std::string_view what) {
        std::int32_t id = 0;
        if (!Int32(id)) return false;
        if (id != expected) return Fail(Format("{0} has id {1}, expected {2}", what, id, expected));
        return true;
    }

    // Root, libraries, strings, list items and references all draw on the same set of ids. A
    // reference claims its id when it is read, before its record arrives, so two members cannot
    // share one array or list.
    bool NewId(std::int32_t& id) {
        if (!Int32(id)) return false;
        if (id <= 0) return Fail(Format("object id {0}", id));
        if (!ids_.insert(id).second) return Fail(Format("object id {0} used twice", id));
        return true;
    }

    // Library ids are the stream's own choice, so the id is looked up among the declared ones and
    // the name behind it is compared.
    bool LibraryRef(std::string_view expected, std::string_view what) {
        std::int32_t id = 0;
        if (!Int32(id)) return false;
        for (const auto& [libraryId, name] : libraries_) {
            if (libraryId != id) continue;
            if (name != expected) {
                return Fail(Format("{0} is in library {1}, expected {2}", what, Quoted(name),
                                   Quoted(expected)));
            }
            return true;
        }
        return Fail(Format("{0} names undeclared library id {1}", what, id));
    }

    bool Name(std::string_view expected, std::string_view what) {
        std::string found;
        if (!Text(kMaxNameBytes, found)) return false;
        if (found != expected) {
            return Fail(
                Format("expected {0} {1}, found {2}", what, Quoted(expected), Quoted(found)));
        }
        return true;
    }

    // The class record's metadata after its object id: it must match the layout exactly.
    bool ClassMetadata(const ClassLayout& layout) {
        if (!Name(layout.className, "class")) return false;
        std::int32_t count = 0;
        if (!Int32(count)) return false;
        if (count < 0 || static_cast<std::size_t>(count) != layout.members.size()) {
            return Fail(Format("class {0} has {1} members, expected {2}", layout.className, count,
                               layout.members.size()));
        }
        // The stream groups metadata by sort, not by member: all names, then all binary type
        // codes, then the extra type data. An Int32 and a string member give two names, the codes
        // 0 and 1, and then a single 8 for the Int32.
        for (const MemberLayout& member : layout.members) {
            if (!Name(member.name, Format("member of {0}", layout.className))) return false;
        }
        for (const MemberLayout& member : layout.members) {
            std::uint8_t type = 0;
            if (!Byte(type)) return false;
            if (type != member.binaryType) {
                return Fail(Format("member {0}.{1} is of binary type {2}, expected {3}",
                                   layout.className, member.name, BinaryTypeName(type),
                                   BinaryTypeName(member.binaryType)));
            }
        }
        // Only primitives, primitive arrays and classes have extra data; a string member has none,
        // so nothing may be read for it.
        for (const MemberLayout& member : layout.members) {
            if (member.binaryType == kPrimitive || member.binaryType == kPrimitiveArray) {
                std::uint8_t type = 0;
                if (!Byte(type)) return false;
                if (type != static_cast<std::uint8_t>(member.primitive)) {
                    return Fail(Format("member {0}.{1} is of type {2}, expected {3}",
                                       layout.className, member.name, PrimitiveCodeName(type),
                                       ToText(member.primitive)));
                }
            } else if (member.binaryType == kClass) {
                const std::string what =
                    Format("type of member {0}.{1}", layout.className, member.name);
                if (!Name(member.typeName, what)) return false;
                if (!LibraryRef(member.library, what)) return false;
            }
        }
        return LibraryRef(layout.library, Format("class {0}", layout.className));
    }

    // A record of a class: full metadata, or a reference to an earlier record of the same class.
    // expectedId 0 means a new id.
    bool ObjectHeader(const void* key, const ClassLayout& layout, Known& known,
                      std::int32_t expectedId) {
        std::uint8_t code = 0;
        if (!Byte(code)) return false;
        if (code != kClassWithMembersAndTypes && code != kClassWithId) {
            return Fail(Format("expected a record of class {0}, found record type {1}",
                               layout.className, code));
        }
        std::int32_t id = expectedId;
        // 0 can stand for a new id because NewId refuses ids that are not positive, so it never
        // clashes with a real one.
        if (expectedId == 0) {
            if (!NewId(id)) return false;
        } else if (!ExpectId(expectedId, Format("record of class {0}", layout.className))) {
            return false;
        }
        if (code == kClassWithMembersAndTypes) {
            if (!ClassMetadata(layout)) return false;
            // Entered only once the metadata has matched, so later short records may rely on it. A
            // record in the short form is not entered and cannot be referred to itself.
            known.emplace_back(key, id);
            return true;
        }
        std::int32_t metadataId = 0;
        if (!Int32(metadataId)) return false;
        // The key must match as well as the id; otherwise a record could borrow the metadata of
        // another class.
        const bool found = std::any_of(known.begin(), known.end(), [&](const auto& entry) {
            return entry.first == key && entry.second == metadataId;
        });
        if (!found) {
            return Fail(Format("record of class {0} refers to id {1}, which is no {0} record",
                               layout.className, metadataId));
        }
        return true;
    }

    bool Primitive(PrimitiveType type, PrimitiveValue& out) {
        std::uint64_t bits = 0;
        // The size is 0 for a type outside the enum: Bits then takes nothing and the switch falls
        // through to the failure at the end.
        const std::size_t size = PrimitiveSize(type);
        if (!Bits(size, bits)) return false;
        switch (type) {
            case PrimitiveType::Boolean:
                // Only 0 and 1 are accepted, so each Boolean has one form in the stream.
                if (bits > 1) return Fail(Format("Boolean value {0}", bits));
                out = bits == 1;
                return true;
            case PrimitiveType::Byte:
            case PrimitiveType::UInt16:
            case PrimitiveType::UInt32:
            case PrimitiveType::UInt64:
                out = bits;
                return true;
            case PrimitiveType::SByte:
            case PrimitiveType::Int16:
            case PrimitiveType::Int32:
            case PrimitiveType::Int64: {
                // For an SByte this is 56: FF moves to the top byte and comes back as -1, while 7F
                // comes back as 127. For an Int64 it is 0 and nothing shifts.
                const unsigned unused = 64 - 8 * static_cast<unsigned>(size);
                // Sign-extend through the top bits.
                out = static_cast<std::int64_t>(bits << unused) >> unused;
                return true;
            }
            case PrimitiveType::Single:
                // The bits are reinterpreted, not converted, and a double then holds any finite
                // float exactly.
                out = static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
                return true;
            case PrimitiveType::Double:
                out = std::bit_cast<double>(bits);
                return true;
        }
        return Fail("unsupported primitive type");
    }

    bool Reference(Pending::Kind kind, const ClassSchema& owner, const MemberSchema& member,
                   BinaryMember& target) {
        std::uint8_t code = 0;
        if (!Byte(code)) return false;
        if (code != kMemberReference) {
            return Fail(Format("member {0}.{1}: expected a reference, found record type {2}",
                               owner.className, member.name, code));
        }
        std::int32_t id = 0;
        if (!NewId(id)) return false;
        // The addresses kept here must hold until the queue is empty: owner and member lie in the
        // caller's schema, target in result_.
        pending_.push_back(Pending{id, kind, &owner, &member, &target, 0});
        return true;
    }

    bool Members(const ClassSchema& schema, BinaryObject& object) {
        // Sized once: pending references point into it.
        object.members.resize(schema.members.size());
        for (std::size_t i = 0; i < schema.members.size(); ++i) {
            const MemberSchema& member = schema.members[i];
            BinaryMember& target = object.members[i];
            switch (member.kind) {
                case MemberKind::Primitive:
                    if (!Primitive(member.type, target.value)) return false;
                    break;
                case MemberKind::String: {
                    std::uint8_t code = 0;
                    if (!Byte(code)) return false;
                    // The text is left without a value, which keeps null apart from an empty
                    // string.
                    if (code == kObjectNull) break;
                    if (code != kObjectString) {
                        return Fail(
                            Format("member {0}.{1}: expected a string, found record type {2}",
                                   schema.className, member.name, code));
                    }
                    std::int32_t id = 0;
                    if (!NewId(id)) return false;
                    std::string text;
                    if (!Text(member.maxCount, text)) return false;
                    if (!IsValidUtf8(text)) {
                        return Fail(Format("member {0}.{1}: text is not UTF-8", schema.className,
                                           member.name));
                    }
                    target.text = std::move(text);
                    break;
                }
                case MemberKind::PrimitiveArray:
                    if (!Reference(Pending::Kind::Array, schema, member, target)) return false;
                    break;
                case MemberKind::ObjectList:
                    // Must come before the reference is queued: ListObject and ItemsObject use the
                    // element class without testing it again.
                    if (member.element == nullptr) return Fail("list without an element class");
                    if (!Reference(Pending::Kind::List, schema, member, target)) return false;
                    break;
            }
        }
        return true;
    }

    bool ArrayObject(const Pending& next) {
        const MemberSchema& member = *next.member;
        const std::string what = Format("array of {0}.{1}", next.owner->className, member.name);
        if (!Expect(kArraySinglePrimitive, what)) return false;
        if (!ExpectId(next.id, what)) return false;
        std::int32_t length = 0;
        if (!Int32(length)) return false;
        // Both bounds are inclusive. With a minCount of 0 or more, a negative length is refused
        // here, which the casts to size_t below count on.
        if (length < member.minCount || length > member.maxCount) {
            if (member.minCount == member.maxCount) {
                return Fail(
                    Format("{0} has {1} elements, expected {2}", what, length, member.maxCount));
            }
            return Fail(Format("{0} has {1} elements, expected {2} to {3}", what, length,
                               member.minCount, member.maxCount));
        }
        std::uint8_t type = 0;
        if (!Byte(type)) return false;
        if (type != static_cast<std::uint8_t>(member.type)) {
            return Fail(Format("{0} is of type {1}, expected {2}", what, PrimitiveCodeName(type),
                               ToText(member.type)));
        }
        // Checks the whole payload before the vector is sized, so a length the stream cannot back
        // allocates nothing: 1000 Int32 values need 4000 bytes left. It does not advance; the loop
        // below reads the same bytes.
        if (!Take(static_cast<std::size_t>(length) * PrimitiveSize(member.type))) return false;
        auto& values = next.target->values;
        values.resize(static_cast<std::size_t>(length));
        for (PrimitiveValue& value : values) {
            if (!Primitive(member.type, value)) return false;
        }
        return true;
    }

    bool ListObject(const Pending& next) {
        const MemberSchema& member = *next.member;
        // Lists have their own table because a list and its items share one key, the element
        // schema. In a single table, a list record could pass off an item's metadata as its own.
        if (!ObjectHeader(member.element, ListLayoutOf(*member.element), lists_, next.id)) {
            return false;
        }
        const std::string what = Format("list {0}.{1}", next.owner->className, member.name);
        std::uint8_t code = 0;
        if (!Byte(code)) return false;
        if (code != kMemberReference) {
            return Fail(Format("{0}: expected a reference to its items, found record type {1}",
                               what, code));
        }
        std::int32_t itemsId = 0;
        if (!NewId(itemsId)) return false;
        std::int32_t size = 0;
        if (!Int32(size)) return false;
        if (size < 0 || size > member.maxCount) {
            return Fail(Format("{0} has {1} records, at most {2}", what, size, member.maxCount));
        }
        // Joins the end of the queue, behind the references already waiting: a root with lists A
        // and B is followed by list A, list B, the items of A and the items of B.
        pending_.push_back(
            Pending{itemsId, Pending::Kind::Items, next.owner, &member, next.target, size});
        return true;
    }

    bool ItemsObject(const Pending& next) {
        const ClassSchema& element = *next.member->element;
        const std::string what =
            Format("items of {0}.{1}", next.owner->className, next.member->name);
        if (!Expect(kArray, what)) return false;
        if (!ExpectId(next.id, what)) return false;
        std::uint8_t arrayType = 0;
        if (!Byte(arrayType)) return false;
        if (arrayType != kSingleArray) return Fail(Format("{0}: array kind {1}", what, arrayType));
        std::int32_t rank = 0;
        if (!Int32(rank)) return false;
        if (rank != 1) return Fail(Format("{0}: rank {1}", what, rank));
        std::int32_t length = 0;
        if (!Int32(length)) return false;
        // The array must be exactly as long as the list's count, so spare entries at its end are
        // refused. It also means length is not negative, since ListObject checked that count.
        if (length != next.count) {
            return Fail(Format("{0}: {1} entries, its list holds {2}", what, length, next.count));
        }
        std::uint8_t type = 0;
        if (!Byte(type)) return false;
        if (type != kClass) {
            return Fail(Format("{0}: element type {1}, expected {2}", what, BinaryTypeName(type),
                               BinaryTypeName(kClass)));
        }
        if (!Name(element.className, Format("element class of {0}", what))) return false;
        if (!LibraryRef(element.libraryName, what)) return false;
        // An item takes at least one byte of record code and two 4-byte ids, so 90 bytes left
        // allow 10 items. Testing this before the resize keeps a large count in a short stream
        // from allocating, and dividing avoids an overflowing product.
        if (static_cast<std::size_t>(length) > Left() / kMinItemBytes) {
            mark_ = pos_;
            return Fail("truncated stream");
        }
        const ClassLayout layout = LayoutOf(element);
        auto& objects = next.target->objects;
        // Sized once and not grown later, since queued references point into these objects.
        objects.resize(static_cast<std::size_t>(length));
        for (BinaryObject& object : objects) {
            // Items stand inline, one after another, each with a new id. The first of its class
            // needs full metadata, later ones may refer back to it, and a null entry fails here.
            // Arrays and lists inside an item go to the queue.
            if (!ObjectHeader(&element, layout, classes_, 0)) return false;
            if (!Members(element, object)) return false;
        }
        return true;
    }

    bool Stream() {
        if (!Expect(kStreamHeader, "stream header")) return false;
        std::int32_t rootId = 0;
        // The header announces the root's id; claiming it now keeps libraries from using it, and
        // the root record must carry it below.
        if (!NewId(rootId)) return false;
        std::int32_t headerId = 0;
        std::int32_t major = 0;
        std::int32_t minor = 0;
        if (!Int32(headerId) || !Int32(major) || !Int32(minor)) return false;
        if (headerId != kHeaderId || major != kMajorVersion || minor != kMinorVersion) {
            return Fail(Format("stream header {0}, version {1}.{2}", headerId, major, minor));
        }

        const std::vector<std::string_view> expected = LibrariesOf(root_);
        // Looks at the code without taking it, so the first record that is not a library is left
        // whole for ObjectHeader.
        while (Left() > 0 && in_[pos_] == kLibrary) {
            ++pos_;
            std::int32_t id = 0;
            if (!NewId(id)) return false;
            std::string name;
            if (!Text(kMaxNameBytes, name)) return false;
            if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
                return Fail(Format("foreign library {0}", Quoted(name)));
            }
            // NewId already refuses a repeated id; this refuses the same name under a second one.
            // Order is not checked, and a library left out shows up when a class refers to it.
            const bool twice = std::any_of(libraries_.begin(), libraries_.end(),
                                           [&](const auto& entry) { return entry.second == name; });
            if (twice) return Fail(Format("library {0} declared twice", Quoted(name)));
            libraries_.emplace_back(id, std::move(name));
        }

        if (!ObjectHeader(&root_, LayoutOf(root_), classes_, rootId)) return false;
        if (!Members(root_, result_)) return false;
        // Handlers may add to the queue while it is worked off. Each turn takes bytes or fails, so
        // even a class that holds lists of itself comes to an end with the stream.
        while (!pending_.empty()) {
            // A copy, because the entry is popped before its handler runs and the handler may push
            // new ones.
            const Pending next = pending_.front();
            pending_.pop_front();
            bool ok = false;
            switch (next.kind) {
                case Pending::Kind::Array:
                    ok = ArrayObject(next);
                    break;
                case Pending::Kind::List:
                    ok = ListObject(next);
                    break;
                case Pending::Kind::Items:
                    ok = ItemsObject(next);
                    break;
            }
            if (!ok) return false;
        }
        if (!Expect(kMessageEnd, "end of message")) return false;
        if (Left() != 0) {
            mark_ = pos_;
            return Fail(Format("{0} bytes after the end of message", Left()));
        }
        return true;
    }

    const ClassSchema& root_;
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    // Where the field last tried begins; this is the byte offset shown in errors.
    std::size_t mark_ = 0;
    std::string problem_;
    // Filled in place and moved out only at the end, because queued references point into it.
    BinaryObject result_;
    std::unordered_set<std::int32_t> ids_;
    std::vector<std::pair<std::int32_t, std::string>> libraries_;
    // Pairs of element or root schema address and the id of a record that carried full metadata;
    // lists_ holds the same for list objects.
    Known classes_;
    Known lists_;
    // First in, first out: this order is the order in which records must appear in the stream.
    std::deque<Pending> pending_;
};

}  // namespace

Result<BinaryObject> ReadBinaryObject(const ClassSchema& schema,
                                      std::span<const std::uint8_t> bytes) {
    // The result owns its strings and values, so the bytes may go once this returns.
    return Reader(schema, bytes).Run();
}

}  // namespace engine
