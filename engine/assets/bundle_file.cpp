/*
 * Turns the contents of a bundle into the bytes of one file and back, and checks bundle names. The
 * writer appends fields to a string, and the reader takes the same fields in the same order
 * through a Cursor, so a change to one side needs the same change to the other. Reading stops at
 * the first problem and gives its text, so half-read contents never reach the caller.
 */
#include "engine/assets/bundle_file.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

// Shifts give the lowest byte first whatever the host's byte order: 0x0102 is written as 02 01 00
// 00.
void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Reads with every length checked against what is left.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    bool U8(std::uint8_t& out) {
        if (bytes_.size() - at_ < 1) return false;
        out = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool U32(std::uint32_t& out) {
        if (bytes_.size() - at_ < 4) return false;
        out = 0;
        // Each byte goes through uint8_t because char may be signed: 0xFF would otherwise widen to
        // 0xFFFFFFFF and spoil the higher bytes.
        for (int i = 0; i < 4; ++i)
            out |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_ + i]))
                   << (8 * i);
        at_ += 4;
        return true;
    }
    // When the text itself is cut short, its length has already been consumed, so reading cannot
    // resume after a false.
    bool Text(std::string& out) {
        std::uint32_t size;
        if (!U32(size) || bytes_.size() - at_ < size) return false;
        out.assign(bytes_.substr(at_, size));
        at_ += size;
        return true;
    }
    // Gives a view into the input, not a copy, so it lives only as long as those bytes.
    bool Raw(std::size_t size, std::string_view& out) {
        if (bytes_.size() - at_ < size) return false;
        out = bytes_.substr(at_, size);
        at_ += size;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    // Never passes bytes_.size(), so the subtractions in the length checks cannot wrap.
    std::size_t at_ = 0;
};

// The kinds a file may hold; a kind missing here makes ReadBundleFile refuse the whole file.
bool KnownStoredKind(std::uint8_t kind) {
    switch (static_cast<AssetKind>(kind)) {
        case AssetKind::Template:
        case AssetKind::Scene:
        case AssetKind::AudioClip:
        case AssetKind::SpriteAtlas:
        case AssetKind::Text:
        case AssetKind::Manifest:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string WriteBundleFile(const BundleContents& contents) {
    // Sorting pointers leaves the caller's entries in their order and copies no payloads.
    std::vector<const BundleEntry*> sorted;
    for (const BundleEntry& entry : contents.entries)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](const BundleEntry* a, const BundleEntry* b) {
        return std::tie(a->name, a->kind) < std::tie(b->name, b->kind);
    });
    std::string out(kBundleMagic);
    PutU32(out, kBundleVersion);
    PutText(out, contents.name);
    PutU32(out, static_cast<std::uint32_t>(sorted.size()));
    for (const BundleEntry* entry : sorted) {
        out += static_cast<char>(entry->kind);
        PutText(out, entry->name);
        PutText(out, entry->payload);
    }
    return out;
}

Result<BundleContents> ReadBundleFile(std::string_view bytes) {
    auto fail = [](std::string text) { return Failure{std::move(text)}; };
    Cursor cursor(bytes);
    std::string_view magic;
    if (!cursor.Raw(kBundleMagic.size(), magic) || magic != kBundleMagic)
        return fail("not a bundle file");
    std::uint32_t version;
    if (!cursor.U32(version)) return fail("the file is cut short");
    if (version != kBundleVersion)
        return fail("bundle format version " + std::to_string(version) + " is not supported");
    BundleContents contents;
    std::uint32_t count;
    if (!cursor.Text(contents.name) || !cursor.U32(count)) return fail("the file is cut short");
    // Each entry takes at least 9 bytes, which bounds what a damaged count can ask for.
    if (count > cursor.left() / 9) return fail("the entry count is damaged");
    // The 9 bytes are the kind and two lengths of empty texts. With 90 bytes left, a count above
    // 10 has already failed, so this reserve stays in proportion to the file.
    contents.entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        BundleEntry entry;
        std::uint8_t kind;
        if (!cursor.U8(kind) || !cursor.Text(entry.name) || !cursor.Text(entry.payload))
            return fail("the file is cut short");
        // Checked after both texts are read, so that the message can name the entry.
        if (!KnownStoredKind(kind))
            return fail("entry \"" + entry.name + "\" has an unknown kind " + std::to_string(kind));
        entry.kind = static_cast<AssetKind>(kind);
        contents.entries.push_back(std::move(entry));
    }
    if (!cursor.AtEnd()) return fail("the file has bytes after its last entry");
    return contents;
}

std::optional<std::string> BundleNameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.front() == '/') return "the name is an absolute path";
    if (name.find('\\') != std::string_view::npos) return "the name has a backslash";
    if (name.find(':') != std::string_view::npos) return "the name has a colon";
    // As unsigned char, UTF-8 bytes from 0x80 up stay above 0x20; as negative chars they would be
    // refused as control characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return "the name has a control character";
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        // On the last segment slash is npos, and substr cuts the huge length down to what is left.
        // "a/" ends with an empty segment and is refused.
        const std::string_view segment = name.substr(start, slash - start);
        if (segment.empty()) return "the name has an empty segment";
        if (segment == "." || segment == "..")
            return "the name has a \"" + std::string(segment) + "\" segment";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return std::nullopt;
}

}  // namespace engine
