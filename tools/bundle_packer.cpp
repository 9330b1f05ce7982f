// Packs the asset sources into bundles:
//   bundle-packer ASSETS_DIR OUT_DIR [--platform NAME]
//
// Every folder under ASSETS_DIR that holds a bundle.json is a bundle:
//   {"name": "fighters/fighter1", "dependencies": ["shaders"], "variant": "hd"}
// ("dependencies" and "variant" may be left out). The files beside it are its assets, named
// after the file without its ending:
//   NAME.template.json  a template       NAME.scene.json  a scene
//   NAME.clip.json      an audio clip    NAME.atlas.json  a sprite atlas
//   NAME.txt            a text asset     *.md and dot files are notes and are skipped
// ASSETS_DIR/builtin/ holds the built-in resources and is copied as it is.
//
// Writes OUT_DIR/AssetBundles/PLATFORM/<bundle name> for every bundle, the manifest bundle
// OUT_DIR/AssetBundles/PLATFORM/PLATFORM, and OUT_DIR/Builtin/. PLATFORM is "Linux" unless
// given. Nothing is written unless every source is sound; a bad one fails with one line.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/bundle_file.h"
#include "engine/serialization/json_form.h"

namespace fs = std::filesystem;

namespace {

// Thrown by Fail and caught in main, which prints the text and returns 1. It does not derive from
// std::exception, so main needs a separate catch for it.
struct Failure {
    std::string text;
};

// Being [[noreturn]], this may stand at the end of a function that must return a value, as in
// ReadAsset.
[[noreturn]] void Fail(const fs::path& file, const std::string& message) {
    throw Failure{file.string() + ": " + message};
}

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the bytes as they are stored, which matters for text assets and built-in
    // files: both go into the pack unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, "cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) Fail(path, "cannot be read");
    return std::move(bytes).str();
}

// bundle.json, JSON assets and built-in JSON files all pass through here, so the same size and
// depth limits hold for them and an error names the file.
engine::Json ParseJson(const fs::path& path, const std::string& text) {
    engine::Result<engine::Json> json =
        engine::ParseJson(text, engine::MaxAssetJsonBytes, engine::MaxAssetJsonDepth);
    if (!json) Fail(path, "bad JSON: " + json.Error());
    return std::move(json).Value();
}

// The value with every object's members in name order, so that neither formatting nor the
// order of keys in a source changes a bundle's hash.
engine::Json Sorted(const engine::Json& value) {
    // The order of array items carries meaning and is kept; only objects inside them are sorted.
    // {"b": 1, "a": [{"d": 2, "c": 3}]} becomes {"a": [{"c": 3, "d": 2}], "b": 1}.
    if (value.is_array()) {
        engine::Json out = engine::Json::array();
        for (const auto& item : value)
            out.push_back(Sorted(item));
        return out;
    }
    if (!value.is_object()) return value;
    // Pointers into `value` avoid copying whole subtrees just to sort them; they hold because
    // `value` is not changed meanwhile.
    std::vector<std::pair<std::string, const engine::Json*>> members;
    for (const auto& [key, item] : value.items())
        members.emplace_back(key, &item);
    std::sort(members.begin(), members.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    engine::Json out = engine::Json::object();
    for (const auto& [key, item] : members)
        out[key] = Sorted(*item);
    return out;
}

// One bundle as read from its folder. `fullName` names the output file and the manifest entry;
// `dependencies` stay as written, and Graph resolves them once all bundles are known.
struct SourceBundle {
    fs::path file;  // its bundle.json
    std::string baseName;
    std::string variant;
    std::string fullName;
    std::vector<std::string> dependencies;
    std::vector<engine::BundleEntry> entries;
};

// The size test is strict, so a text that equals the ending does not match, and a name cut from a
// match is never empty.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsNoteFile(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.starts_with(".") || path.extension() == ".md";
}

// A directory iterator gives no fixed order. Sorting makes the entries of a bundle, and with them
// its bytes and hash, come out the same on each run.
std::vector<fs::path> SortedChildren(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& item : fs::directory_iterator(folder))
        out.push_back(item.path());
    std::sort(out.begin(), out.end());
    return out;
}

engine::BundleEntry ReadAsset(const fs::path& path) {
    static const std::pair<const char*, engine::AssetKind> kEndings[] = {
        {".template.json", engine::AssetKind::Template},
        {".scene.json", engine::AssetKind::Scene},
        {".clip.json", engine::AssetKind::AudioClip},
        {".atlas.json", engine::AssetKind::SpriteAtlas},
        {".txt", engine::AssetKind::Text},
    };
    const std::string fileName = path.filename().string();
    // No ending is the tail of another, so the order of the table does not matter.
    // "hero.clip.json" has 14 characters and its ending 10, which leaves the first 4, "hero", as
    // the name.
    for (const auto& [ending, kind] : kEndings) {
        if (!EndsWith(fileName, ending)) continue;
        engine::BundleEntry entry{kind, fileName.substr(0, fileName.size() - std::strlen(ending)),
                                  ReadFile(path)};
        if (kind == engine::AssetKind::Text) return entry;
        // Templates and scenes are only checked to be well-formed JSON within the limits. Clips
        // and atlases are also built once and thrown away, so that bad contents stop the pack
        // here.
        const engine::Json json = ParseJson(path, entry.payload);
        if (kind == engine::AssetKind::AudioClip) {
            if (auto clip = engine::AudioClip::FromJson(entry.name, json); !clip)
                Fail(path, clip.Error());
        }
        if (kind == engine::AssetKind::SpriteAtlas) {
            if (auto atlas = engine::SpriteAtlas::FromJson(entry.name, json); !atlas)
                Fail(path, atlas.Error());
        }
        // Stored compact and sorted: formatting alone does not change a bundle's hash.
        entry.payload = Sorted(json).dump();
        return entry;
    }
    Fail(path, "not an asset source (.template.json, .scene.json, .clip.json, .atlas.json, .txt)");
}

// Neither a variant nor a base name may hold a dot, so the single dot in a full name such as
// "ui.hd" marks where the variant begins. The cast is needed because isalnum is undefined for
// negative char values.
bool IsVariantName(const std::string& variant) {
    return !variant.empty() && std::all_of(variant.begin(), variant.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

SourceBundle ReadBundle(const fs::path& folder) {
    SourceBundle bundle;
    bundle.file = folder / "bundle.json";
    const engine::Json json = ParseJson(bundle.file, ReadFile(bundle.file));
    if (!json.is_object()) Fail(bundle.file, "expected an object");
    for (const auto& [key, value] : json.items()) {
        // Keys that begin with "//" serve as notes. Other unknown keys are refused below, so a
        // misspelled "dependencies" stops the pack instead of silently losing the list.
        if (key.starts_with("//")) continue;
        if (key == "name") {
            if (!value.is_string()) Fail(bundle.file, "\"name\" must be a text");
            bundle.baseName = value.get<std::string>();
        } else if (key == "variant") {
            if (!value.is_string()) Fail(bundle.file, "\"variant\" must be a text");
            bundle.variant = value.get<std::string>();
            if (!IsVariantName(bundle.variant))
                Fail(bundle.file, "bad variant \"" + bundle.variant +
                                      "\": use letters, digits, \"_\" and \"-\"");
        } else if (key == "dependencies") {
            if (!value.is_array()) Fail(bundle.file, "\"dependencies\" must be a list of names");
            for (const auto& item : value) {
                if (!item.is_string())
                    Fail(bundle.file, "\"dependencies\" must be a list of names");
                bundle.dependencies.push_back(item.get<std::string>());
            }
        } else {
            Fail(bundle.file, "unknown key \"" + key + "\"");
        }
    }
    if (!json.contains("name")) Fail(bundle.file, "\"name\" is missing");
    if (auto problem = engine::BundleNameProblem(bundle.baseName))
        Fail(bundle.file, "bad bundle name \"" + bundle.baseName + "\": " + *problem);
    if (bundle.baseName.find('.') != std::string::npos)
        Fail(bundle.file, "bad bundle name \"" + bundle.baseName +
                              "\": \".\" separates a variant; give \"variant\" instead");
    bundle.fullName =
        bundle.variant.empty() ? bundle.baseName : bundle.baseName + "." + bundle.variant;
    // Subfolders are passed over here because FindBundles visits them itself; each needs its own
    // bundle.json if it holds assets.
    for (const fs::path& path : SortedChildren(folder)) {
        if (fs::is_directory(path) || path.filename() == "bundle.json" || IsNoteFile(path))
            continue;
        bundle.entries.push_back(ReadAsset(path));
    }
    return bundle;
}

// Walks the tree depth first, adding a folder's own bundle before those below it. Only the given
// `builtin` path is left out, so a deeper folder of the same name is treated like any other. A
// stray file stops the pack instead of being dropped from it.
void FindBundles(const fs::path& folder, const fs::path& builtin, std::vector<SourceBundle>& out) {
    const bool isBundle = fs::exists(folder / "bundle.json");
    if (isBundle) out.push_back(ReadBundle(folder));
    for (const fs::path& path : SortedChildren(folder)) {
        if (fs::is_directory(path)) {
            if (path != builtin) FindBundles(path, builtin, out);
        } else if (!isBundle && !IsNoteFile(path)) {
            Fail(path, "lies in no bundle folder (a folder with a bundle.json)");
        }
    }
}

// Resolves dependency names among the bundles. It keeps a reference to the caller's vector and
// indices into it, so the vector must outlive the graph and stay unchanged. Run Check before using
// AllDependencies, which would list an unknown name without complaint.
class Graph {
public:
    explicit Graph(const std::vector<SourceBundle>& bundles) : bundles_(bundles) {
        for (std::size_t i = 0; i < bundles.size(); ++i) {
            byFullName_[bundles[i].fullName] = i;
            if (!bundles[i].variant.empty()) byBaseName_[bundles[i].baseName].push_back(i);
        }
    }

    // The bundles a written dependency stands for: the bundle of that name, or every variant
    // of that base name.
    std::vector<std::size_t> Targets(const std::string& name) const {
        // An exact full name wins. With "ui.hd" and "ui.sd" defined, "ui.hd" gives one index and
        // "ui" gives both; if a plain "ui" exists too, "ui" means that one alone.
        if (auto it = byFullName_.find(name); it != byFullName_.end()) return {it->second};
        if (auto it = byBaseName_.find(name); it != byBaseName_.end()) return it->second;
        return {};
    }

    // Unknown names are reported first, then cycles. The search starts from every bundle in turn,
    // since some may not be reachable from the others.
    void Check() const {
        for (const SourceBundle& bundle : bundles_) {
            for (const std::string& dependency : bundle.dependencies) {
                if (Targets(dependency).empty())
                    Fail(bundle.file, "unknown dependency \"" + dependency + "\"");
            }
        }
        std::vector<int> state(bundles_.size(), 0);  // 0 new, 1 on the path, 2 done
        std::vector<std::string> path;
        for (std::size_t i = 0; i < bundles_.size(); ++i)
            Visit(i, state, path);
    }

    // Every dependency, transitively, each after its own dependencies.
    std::vector<std::string> AllDependencies(const SourceBundle& bundle) const {
        std::vector<std::string> out;
        std::set<std::string> seen;
        for (const std::string& dependency : bundle.dependencies)
            Collect(dependency, out, seen);
        return out;
    }

private:
    void Visit(std::size_t index, std::vector<int>& state, std::vector<std::string>& path) const {
        // State 2 means that everything reachable from this bundle was already found free of
        // cycles, so a dependency shared by many bundles is walked once.
        if (state[index] == 2) return;
        const SourceBundle& bundle = bundles_[index];
        // The name is pushed before the test for state 1 so that a cycle shows its closing name.
        // If c needs a, a needs b and b needs a, the path is c, a, b, a; printing from the first
        // "a" gives "a -> b -> a" and leaves out c.
        path.push_back(bundle.fullName);
        if (state[index] == 1) {
            auto first = std::find(path.begin(), path.end(), bundle.fullName);
            std::string cycle;
            for (auto it = first; it != path.end(); ++it)
                cycle += (cycle.empty() ? "" : " -> ") + *it;
            Fail(bundle.file, "dependency cycle: " + cycle);
        }
        state[index] = 1;
        for (const std::string& dependency : bundle.dependencies) {
            for (std::size_t target : Targets(dependency))
                Visit(target, state, path);
        }
        state[index] = 2;
        path.pop_back();
    }

    // Adds a name after everything it needs, and only once. If a bundle needs b and c, and b needs
    // c, the result is c, b: the later visit to c finds it in `seen`. Names go out as written, so
    // a base name stays a base name, yet brings in the dependencies of all its variants.
    void Collect(const std::string& name, std::vector<std::string>& out,
                 std::set<std::string>& seen) const {
        if (!seen.insert(name).second) return;
        for (std::size_t target : Targets(name)) {
            for (const std::string& dependency : bundles_[target].dependencies)
                Collect(dependency, out, seen);
        }
        out.push_back(name);
    }

    const std::vector<SourceBundle>& bundles_;
    std::map<std::string, std::size_t> byFullName_;
    std::map<std::string, std::vector<std::size_t>> byBaseName_;
};

struct OutputFile {
    fs::path path;
    std::string bytes;
};

void WriteAll(const std::vector<OutputFile>& files) {
    for (const OutputFile& file : files) {
        std::error_code code;
        // The error code is not looked at: if the folder is missing, opening the file fails and
        // the test below reports it.
        fs::create_directories(file.path.parent_path(), code);
        std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        // Closing before the test flushes the buffered bytes, so an error that shows only then,
        // such as a full disk, is still caught.
        out.close();
        if (!out) Fail(file.path, "cannot be written");
    }
}

int Pack(const fs::path& assets, const fs::path& output, const std::string& platform) {
    if (!fs::is_directory(assets)) Fail(assets, "is not a folder");
    // The platform serves both as a folder name and as the name of the manifest bundle inside it,
    // so it must be a valid bundle name and a single path part.
    if (auto problem = engine::BundleNameProblem(platform);
        problem || platform.find('/') != std::string::npos) {
        Fail(assets, "bad platform folder name \"" + platform + "\"");
    }
    const fs::path builtin = assets / "builtin";

    std::vector<SourceBundle> bundles;
    FindBundles(assets, builtin, bundles);
    // The map finds duplicates and also fixes the order of the manifest by name, whatever the
    // folder layout. Its pointers reach into `bundles`, which must not grow from here on.
    std::map<std::string, const SourceBundle*> names;
    for (const SourceBundle& bundle : bundles) {
        if (bundle.fullName == platform)
            Fail(bundle.file, "the name \"" + platform + "\" belongs to the manifest bundle");
        auto [it, fresh] = names.emplace(bundle.fullName, &bundle);
        if (!fresh)
            Fail(bundle.file, "the bundle \"" + bundle.fullName + "\" is also defined by " +
                                  it->second->file.string());
    }
    // A bundle's file cannot also be the folder of another one.
    for (const auto& [name, bundle] : names) {
        // Tries each leading part of the name: "a/b/c" is tested as "a" and then "a/b". On disk,
        // either one would have to be a file and a folder at once.
        for (std::size_t slash = name.find('/'); slash != std::string::npos;
             slash = name.find('/', slash + 1)) {
            const std::string folder = name.substr(0, slash);
            if (folder == platform || names.contains(folder))
                Fail(bundle->file,
                     "the bundle \"" + name + "\" would lie inside the file of \"" + folder + "\"");
        }
    }
    const Graph graph(bundles);
    graph.Check();

    const fs::path bundleFolder = output / "AssetBundles" / platform;
    std::vector<OutputFile> files;
    std::vector<engine::AssetBundleManifest::Entry> manifest;
    for (const auto& [name, bundle] : names) {
        OutputFile file{bundleFolder / name,
                        engine::WriteBundleFile({bundle->fullName, bundle->entries})};
        // The hash covers the finished bundle file and has to be taken before `file` is moved away
        // below.
        manifest.push_back({bundle->fullName, bundle->variant, bundle->dependencies,
                            graph.AllDependencies(*bundle), engine::Hash128::Of(file.bytes)});
        files.push_back(std::move(file));
    }
    const engine::AssetBundleManifest manifestAsset("AssetBundleManifest", std::move(manifest));
    // The manifest bundle is built last because it carries the hashes of the others; it has no
    // entry for itself.
    files.push_back({bundleFolder / platform,
                     engine::WriteBundleFile({platform,
                                              {{engine::AssetKind::Manifest, "AssetBundleManifest",
                                                manifestAsset.ToJsonText()}}})});

    const fs::path builtinOut = output / "Builtin";
    if (fs::is_directory(builtin)) {
        for (const auto& item : fs::recursive_directory_iterator(builtin)) {
            if (!item.is_regular_file()) continue;
            OutputFile file{builtinOut / fs::relative(item.path(), builtin), ReadFile(item.path())};
            // The parse is only a check and its result is dropped; the file's original bytes are
            // what gets written.
            if (item.path().extension() == ".json") ParseJson(item.path(), file.bytes);
            files.push_back(std::move(file));
        }
    }

    // Stale bundles of an earlier pack must not linger.
    std::error_code code;
    // Deleting waits until all sources are read into memory and checked, so a bad source leaves
    // the earlier pack in place. Only this platform's bundle folder goes, but the built-in folder
    // is shared by all platforms.
    fs::remove_all(bundleFolder, code);
    fs::remove_all(builtinOut, code);
    WriteAll(files);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string platform = "Linux";
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The option may stand anywhere among the arguments, and `++i` skips its value; if it is
        // given twice, the last one counts.
        if (args[i] == "--platform" && i + 1 < args.size()) {
            platform = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        std::cerr << "usage: bundle-packer ASSETS_DIR OUT_DIR [--platform NAME]\n";
        return 2;
    }
    // Exit codes: 0 for a finished pack, 1 for a failed one, 2 for wrong usage. Errors thrown by
    // the filesystem library, for example from an unreadable folder, arrive through the
    // std::exception branch.
    try {
        return Pack(positional[0], positional[1], platform);
    } catch (const Failure& failure) {
        std::cerr << "bundle-packer: " << failure.text << "\n";
    } catch (const std::exception& e) {
        std::cerr << "bundle-packer: " << e.what() << "\n";
    }
    return 1;
}
