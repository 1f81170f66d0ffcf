/*
 * Opens a folder or tar archive as a list of entries and makes their objects only when asked.
 * Opening collects and checks the whole list first; a local Refusal thrown anywhere in that stage
 * becomes one BundleException, so a refused bundle never reaches the object store. A load then
 * goes from Find to Make, which reads the bytes and hands them to MakeFrom, where the path's
 * ending picks the kind of object. Documents come back through FindReferenced, which may search
 * the other bundles in the shared Loaded() list. Unload reverses this by emptying the bundle and
 * taking it off that list.
 */
#include "platform/bundles/ContentBundle.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/bundles/AudioFileLength.h"
#include "platform/bundles/Tar.h"
#include "platform/content/Content.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/TextAsset.h"
#include "platform/imaging/Png.h"
#include "platform/storage/Files.h"

namespace Platform {

namespace {

namespace fs = std::filesystem;

// Why a bundle is refused.
struct Refusal {
    std::string reason;
};

// Folds ASCII letters only and leaves other bytes as they are, so keys do not depend on the
// locale. Both index maps hold keys made here, and a lookup must fold its text the same way to
// match.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void CheckName(std::string_view name) {
    if (name.empty()) throw Refusal{"an entry has no name"};
    if (name.front() == '/') throw Refusal{"the name " + Quoted(name) + " is absolute"};
    if (name.find('\\') != std::string_view::npos) throw Refusal{"the name " + Quoted(name) + " holds a \"\\\""};
    // The bound is <= so that a trailing slash is caught: for "a/" the second turn starts at 2,
    // the size, and finds an empty segment. For "a" the next begin is 2, past the size of 1, and
    // the loop ends.
    for (std::size_t begin = 0; begin <= name.size();) {
        std::size_t end = name.find('/', begin);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view segment = name.substr(begin, end - begin);
        if (segment.empty()) throw Refusal{"the name " + Quoted(name) + " holds an empty segment"};
        if (segment == "." || segment == "..") throw Refusal{"the name " + Quoted(name) + " holds a " + Quoted(segment) + " segment"};
        begin = end + 1;
    }
}

struct Listed {
    std::string path;
    std::uint64_t offset = 0, size = 0;
};

std::vector<Listed> ReadArchive(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) throw Refusal{error.message()};
    // Exactly 512 MiB still passes. This counts the archive file itself, headers and padding
    // included, whereas ReadFolder adds up file sizes alone.
    if (size > ContentBundle::kMaxBytes) throw Refusal{"it is larger than 512 MiB"};
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Refusal{"the file cannot be opened"};
    std::vector<TarEntry> entries;
    try {
        entries = Tar::ReadEntries(in, size);
    } catch (const TarFormatException& bad) {
        throw Refusal{bad.Message()};
    }
    std::vector<Listed> listed;
    listed.reserve(entries.size());
    for (TarEntry& entry : entries) {
        // The tar reader accepts any entry type, so kinds are sorted out here. Links are told
        // apart only to give a clearer reason; a folder entry is refused too, so an archive must
        // list files alone.
        if (entry.type == '1' || entry.type == '2') throw Refusal{Quoted(entry.name) + " is a link"};
        if (entry.type != '0' && entry.type != '\0' && entry.type != '7') throw Refusal{Quoted(entry.name) + " is not a file"};
        CheckName(entry.name);
        listed.push_back(Listed{std::move(entry.name), entry.offset, entry.size});
    }
    return listed;
}

std::vector<Listed> ReadFolder(const fs::path& folder) {
    std::vector<Listed> listed;
    std::uint64_t total = 0;
    std::error_code error;
    // A failed step leaves its code in error and ends the loop, as the breaks below do; the check
    // after the loop turns it into a refusal, so a partly read folder is never returned.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().lexically_relative(folder).generic_string();
        // symlink_status looks at the link itself. With the following kind, a link to a file would
        // pass as a regular file.
        const fs::file_status status = it->symlink_status(error);
        if (error) break;
        if (fs::is_symlink(status)) throw Refusal{Quoted(name) + " is a link"};
        if (fs::is_directory(status)) continue;
        if (!fs::is_regular_file(status)) throw Refusal{Quoted(name) + " is not a file"};
        CheckName(name);
        const std::uintmax_t size = it->file_size(error);
        if (error) break;
        total += size;
        if (total > ContentBundle::kMaxBytes) throw Refusal{"it is larger than 512 MiB"};
        listed.push_back(Listed{name, 0, size});
    }
    if (error) throw Refusal{error.message()};
    // Directory iteration has no set order. Sorting fixes AssetPaths and, with it, which of two
    // equal file stems Index keeps. The comparison is by bytes, so "B.txt" comes before "a.txt".
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.path < b.path; });
    return listed;
}

std::string BundleName(const fs::path& path) {
    fs::path named = path;
    // A path ending in a slash has no file name, so "x/Logo.bundle/" steps up to "x/Logo.bundle"
    // and gives "Logo". A file called just ".bundle" keeps its name, since cutting it would leave
    // nothing.
    if (!named.has_filename()) named = named.parent_path();
    std::string name = named.filename().string();
    if (name.size() > 7 && Lower(name).ends_with(".bundle")) name.resize(name.size() - 7);
    return name;
}

// The file name without its ending.
std::string_view FileStem(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last dot counts, so "a/b.tar.gz" gives "b.tar". A leading dot starts no ending:
    // ".hidden" stays whole. The result is a view into path and must not outlive it.
    const std::size_t dot = file.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot);
}

std::vector<Ref<ContentBundle>>& Loaded() {
    static std::vector<Ref<ContentBundle>> loaded;
    // The static's initializer runs once, so the reset hook is added on the first call and not
    // again, however often the list is used.
    static const bool hooked = (FrameHooks::AddReset([] { loaded.clear(); }), true);
    (void)hooked;
    return loaded;
}

}  // namespace

ContentBundle::ContentBundle(Key, std::string name) : EngineObject(std::move(name)) {}

ContentBundle& ContentBundle::Open(const fs::path& path, std::string address) {
    if (address.empty()) address = path.generic_string();
    std::vector<Listed> listed;
    bool archive = false;
    try {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (fs::is_directory(status)) {
            listed = ReadFolder(path);
        } else if (fs::is_regular_file(status)) {
            archive = true;
            listed = ReadArchive(path);
        } else {
            throw Refusal{fs::exists(status) ? "it is neither a file nor a folder" : "there is no such file or folder"};
        }
        // Maps the folded path to the path as written, which lets the message tell a true
        // duplicate from a difference in case. The views point into listed, which stays unchanged
        // until the map is gone.
        std::unordered_map<std::string, std::string_view> seen;
        for (const Listed& entry : listed)
            if (const auto [at, added] = seen.emplace(Lower(entry.path), entry.path); !added)
                throw Refusal{at->second == entry.path ? Quoted(entry.path) + " is there twice"
                                                       : Quoted(at->second) + " and " + Quoted(entry.path) + " differ only in case"};
    } catch (const Refusal& refusal) {
        throw BundleException("Cannot read bundle " + address + ": " + refusal.reason);
    }

    ContentBundle& bundle = Engine::CreateObject<ContentBundle>(Key(), BundleName(path));
    bundle.source_ = path;
    bundle.archive_ = archive;
    bundle.entries_.reserve(listed.size());
    for (Listed& entry : listed) bundle.entries_.push_back(Entry{std::move(entry.path), entry.offset, entry.size, {}, {}, false, false});
    // Must follow the filling of entries_, because the maps store positions in that vector.
    bundle.Index();
    Loaded().emplace_back(bundle);
    return bundle;
}

void ContentBundle::Index() {
    byPath_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        byPath_.emplace(Lower(entries_[i].path), i);
        // emplace leaves an existing key alone, so of "a/logo.png" and "b/logo.txt" the stem
        // "logo" finds the first. The second can still be had by its full path.
        byFileName_.emplace(Lower(FileStem(entries_[i].path)), i);
    }
}

std::vector<ContentBundle*> ContentBundle::LoadedBundles() {
    std::vector<ContentBundle*> bundles;
    // Returns a fresh list of plain pointers, so a caller can walk it even if Loaded() changes
    // meanwhile. Empty references are passed over.
    for (const Ref<ContentBundle>& ref : Loaded())
        if (ContentBundle* bundle = ref.Get(); bundle != nullptr && bundle->loaded_) bundles.push_back(bundle);
    return bundles;
}

std::vector<std::string> ContentBundle::AssetPaths() const {
    std::vector<std::string> paths;
    paths.reserve(entries_.size());
    for (const Entry& entry : entries_) paths.push_back(Lower(entry.path));
    return paths;
}

bool ContentBundle::Contains(std::string_view path) const { return byPath_.contains(Lower(path)); }

ContentBundle::Entry* ContentBundle::Find(std::string_view path, bool byFileName) {
    const std::string key = Lower(path);
    // A full path wins over a file stem. The pointer stays good until Unload empties entries_, as
    // nothing else changes that vector after Open.
    if (const auto found = byPath_.find(key); found != byPath_.end()) return &entries_[found->second];
    if (!byFileName) return nullptr;
    const auto found = byFileName_.find(key);
    return found == byFileName_.end() ? nullptr : &entries_[found->second];
}

EngineObject* ContentBundle::Load(std::string_view path) {
    Entry* entry = Find(path, true);
    return entry != nullptr ? Make(*entry) : nullptr;
}

EngineObject* ContentBundle::Load(std::string_view path, const Type& type) {
    Entry* entry = Find(path, true);
    EngineObject* object = entry != nullptr ? Make(*entry) : nullptr;
    if (object == nullptr) return nullptr;
    if (type.IsInstanceOfType(object)) return object;
    // A picture's main object is the texture, so a type that fits both, such as EngineObject,
    // gives the texture; asking for Sprite falls through to here.
    if (Sprite* sprite = entry->sprite.Get(); sprite != nullptr && type.IsInstanceOfType(sprite)) return sprite;
    if (auto* root = dynamic_cast<SceneNode*>(object); root != nullptr && type.IsSubclassOf(TypeOf<Component>()))
        return root->GetComponent(type);
    return nullptr;
}

std::string ContentBundle::ReadEntry(const Entry& entry) const {
    if (!archive_) {
        const Files::Bytes bytes = Files::ReadBytes(source_ / entry.path);
        return std::string(bytes.begin(), bytes.end());
    }
    // The archive is opened anew for each entry, and the offset was noted by Open, so the file
    // must stay in place and unchanged while entries are still to be made.
    std::ifstream in(source_, std::ios::binary);
    std::string bytes(entry.size, '\0');
    if (!in.seekg(static_cast<std::streamoff>(entry.offset)) || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw IOException("the archive " + source_.generic_string() + " cannot be read");
    return bytes;
}

EngineObject* ContentBundle::Make(Entry& entry) {
    // An object already made is returned even if the entry is still being made. That is how a
    // document referring back to itself can get its own object, once the loader has registered it
    // through the callback in MakeFrom.
    if (EngineObject* made = entry.object.Get()) return made;
    // The making flag stops endless recursion: if A refers to B and B back to A before A's object
    // is registered, the inner request gets null.
    if (entry.failed || entry.making || !loaded_) return nullptr;
    entry.making = true;
    EngineObject* made = nullptr;
    try {
        made = MakeFrom(entry, ReadEntry(entry));
    } catch (const Exception& error) {  // IOException, ImageDecodeException
        Debug::LogError("Bundle " + name() + ": cannot load " + entry.path + ": " + error.Message(), this);
    }
    entry.making = false;
    // Also covers a loader that returned null without throwing. The mark stays, so a later Load
    // neither reads the file nor logs again.
    if (made == nullptr) entry.failed = true;
    return made;
}

EngineObject* ContentBundle::MakeFrom(Entry& entry, const std::string& bytes) {
    const std::string key = Lower(entry.path);
    const std::string stem(FileStem(entry.path));
    const auto document = [&]() {
        // The first callback stores the object in the entry, so the document branches do not set
        // entry.object themselves as the others do. The second resolves the document's asset
        // references. Both hold references to this call's entry and bundle.
        return Content::Document{name() + "/" + entry.path, bytes, stem, [&entry](EngineObject& object) { entry.object = Ref(object); },
                                 [this](std::string_view path) { return FindReferenced(path); }};
    };
    if (key.ends_with(".blueprint")) return Content::LoadTemplate(document());
    if (key.ends_with(".asset")) return Content::LoadAsset(document());
    if (key.ends_with(".png")) {
        Texture2D& texture = Png::DecodeTexture(bytes, stem);
        const auto width = static_cast<float>(texture.width()), height = static_cast<float>(texture.height());
        entry.sprite = Sprite::Create(texture, Rect(0.0f, 0.0f, width, height), Vector2(0.5f, 0.5f), 100.0f, {}, {}, stem);
        entry.object = texture;
        return &texture;
    }
    if (key.ends_with(".mp3") || key.ends_with(".wav") || key.ends_with(".ogg")) {
        // The bytes serve only to work out the length; the clip gets a name and a duration in
        // seconds. A file whose length cannot be told throws, and Make logs it and marks the entry
        // failed.
        const AudioFileLength length = AudioFileLength::Of(bytes);
        if (!length.ok) throw IOException(length.problem);
        AudioClip& clip = AudioClip::Create(stem, static_cast<float>(length.seconds));
        entry.object = clip;
        return &clip;
    }
    TextAsset& text = TextAsset::Create(stem, std::string_view(bytes));
    entry.object = text;
    return &text;
}

EngineObject* ContentBundle::FindReferenced(std::string_view path) {
    // Null here means the path is not an asset path at all. The prefix is matched without regard
    // to case, so "assets/x.png" passes and "Textures/x.png" does not.
    if (path.size() < 7 || Lower(path.substr(0, 7)) != "assets/") return nullptr;
    // References need the full path; a file stem is not tried. The first bundle holding the path
    // settles the matter: if its entry cannot be made the result is null, and no further bundle is
    // asked.
    if (Entry* entry = Find(path, false)) return Make(*entry);
    for (ContentBundle* other : LoadedBundles())
        if (other != this)
            if (Entry* entry = other->Find(path, false)) return other->Make(*entry);
    return nullptr;
}

void ContentBundle::Unload(bool destroyLoaded) {
    if (!loaded_) return;
    // Cleared before anything else, so a second Unload returns at once and Make starts no new
    // object.
    loaded_ = false;
    std::erase_if(Loaded(), [this](const Ref<ContentBundle>& ref) { return ref.Get() == this || !ref; });
    // The entries move to a local and the maps are emptied before any object is destroyed, so a
    // lookup during the destruction finds nothing. Without destroyLoaded the objects live on and
    // the bundle merely forgets them.
    std::vector<Entry> entries = std::move(entries_);
    entries_.clear();
    byPath_.clear();
    byFileName_.clear();
    if (destroyLoaded)
        for (Entry& entry : entries) {
            EngineObject::DestroyImmediate(entry.sprite);
            EngineObject::DestroyImmediate(entry.object);
        }
    EngineObject::Destroy(this);
}

}  // namespace Platform
