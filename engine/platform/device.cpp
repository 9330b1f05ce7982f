/*
 * Gives the device a random identifier that lasts between runs by keeping it in a small text file
 * in the persistent data folder. A request is answered from the override first, then from the
 * identifiers remembered per folder, and only then from the file. If the file is absent,
 * unreadable or malformed, a new identifier is made and written in its place. Problems are logged
 * and never passed to the caller, who gets an identifier either way.
 */
#include "engine/platform/device.h"

#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>

#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/reset.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "device-id.txt";
constexpr std::size_t kLength = 32;

struct DeviceState {
    std::optional<std::string> override;
    // Identifiers already settled this run, by data folder.
    std::map<std::string, std::string> known;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

bool WellFormed(std::string_view id) {
    // Uppercase digits are refused, since MakeIdentifier writes lowercase only.
    return id.size() == kLength && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A weaker mix of clocks and process identity, for the unlikely case that the kernel refuses.
std::array<unsigned char, kLength / 2> FallbackBytes() {
    std::seed_seq seed{
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()),
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()),
        static_cast<unsigned>(::getpid()),
        static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&seed))};
    std::mt19937 generator(seed);
    std::array<unsigned char, kLength / 2> bytes{};
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(generator());
    return bytes;
}

// From the kernel's random source; the shared game random source is seeded and scripted, so it
// must not decide identities.
std::string MakeIdentifier() {
    std::array<unsigned char, kLength / 2> raw{};
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked for, so each round requests just the remainder.
    while (filled < raw.size()) {
        const ssize_t n = ::getrandom(raw.data() + filled, raw.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error(
                Format("The system gave no random bytes for the device identifier ({0}); "
                       "a weaker source is used",
                       std::strerror(errno)));
            // Replaces the whole array, including bytes the kernel already gave.
            raw = FallbackBytes();
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (unsigned char byte : raw) {
        // The high half goes first, so 0xA7 becomes "a7" and 16 bytes make the 32 digits of
        // kLength.
        id.push_back(kDigits[byte >> 4]);
        id.push_back(kDigits[byte & 0x0F]);
    }
    return id;
}

std::string Settle(const std::string& folder) {
    const fs::path path = fs::path(folder) / kFileName;
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link counts as present. So does a
    // path whose status can't be read, since its type is then not not_found. Both reach the read
    // below and have their failure logged instead of being taken for a first run.
    const bool present = fs::symlink_status(path, ec).type() != fs::file_type::not_found;
    if (present) {
        if (Result<std::string> bytes = ReadFileBytes(path, 4096)) {
            // A line break added by an editor is forgiven.
            while (!bytes->empty() && (bytes->back() == '\n' || bytes->back() == '\r')) {
                bytes->pop_back();
            }
            if (WellFormed(*bytes)) return *bytes;
            Log::Error(Format("The device identifier in {0} is damaged; a new one is made",
                              path.string()));
        } else {
            Log::Error(Format("{0}; a new device identifier is made", bytes.Error()));
        }
    }

    const std::string id = MakeIdentifier();
    // A failed write doesn't stop the identifier from being used: the caller remembers it for this
    // run, but a later run finds no stored copy of it.
    if (auto written = WriteFileAtomic(path, id); !written) {
        Log::Error(Format("The device identifier could not be kept: {0}", written.Error()));
    }
    return id;
}

}  // namespace

std::string DeviceUniqueIdentifier() {
    DeviceState& state = State();
    // Checked before the data folder is asked for, because that request would create the folder.
    if (state.override) return *state.override;
    const std::string folder = Application::persistentDataPath();
    auto found = state.known.find(folder);
    // Settle runs once per folder, so switching to another data folder and back gives the first
    // identifier again without reading its file.
    if (found == state.known.end()) found = state.known.emplace(folder, Settle(folder)).first;
    return found->second;
}

void SetDeviceUniqueIdentifierOverride(std::optional<std::string> identifier) {
    State().override = std::move(identifier);
}

namespace detail {
void ResetDevice() {
    DeviceState& state = State();
    state.override.reset();
    // Forgetting these sends the next request back to the file, as a new run would.
    state.known.clear();
}
}  // namespace detail

}  // namespace engine
