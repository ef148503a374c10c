/*
 * Keeps typed key-value settings in memory and saves them as one JSON file in the user's folder.
 * All calls share a single Store: the folder is worked out on first need and the file is read on
 * the first access to an entry. Setters and deletes change only memory and mark the store dirty;
 * it reaches the disk through Save, or at the end of a frame in which the app is quitting. Size
 * limits are enforced while setting, so that what is saved can be read back. There is no locking
 * here, so callers on several threads must arrange their own.
 */
#include "engine/data/settings.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr const char* kStoreFile = "settings.json";
constexpr const char* kFormat = "getaway-settings";
// Keys are short names in practice and the largest value is the bindings text; these
// limits only keep a runaway caller from growing the file without bound.
constexpr size_t kMaxKeyBytes = 4096;
// Counted before escaping. A value of this size is reckoned at three times as much in the file, so
// five such values fit under the file limit below and a sixth is refused.
constexpr size_t kMaxValueBytes = 1u << 20;
// A file written by us is far smaller: a few dozen keys and the bindings text. A larger one
// is damaged or not ours, and reading it whole would stall the start.
constexpr size_t kMaxFileBytes = 16u << 20;

// One stored value. kind says which of the three fields counts; the others keep their defaults.
struct Entry {
    enum Kind : uint8_t { Int, Float, String } kind = Int;
    int i = 0;
    float f = 0;
    std::string s;
};

// loaded means that a read was attempted, not that a file existed. dirty means memory holds
// changes that have not been saved.
struct Store {
    std::string folder;
    bool loaded = false;
    bool dirty = false;
    std::map<std::string, Entry, std::less<>> entries;
    // Must stay equal to the sum of fileBytesAtMost over entries, so whatever adds, replaces or
    // removes an entry has to adjust it. A float under "volume" counts 3 * 6 + 48 = 66 bytes.
    size_t fileBound = 0;  // the most the entries can take in the file
    detail::SettingsSaveHook hook = nullptr;
};

// The most one entry can take in the file: every byte escaped, and the JSON round it.
size_t fileBytesAtMost(std::string_view key, const Entry& e) { return 3 * (key.size() + e.s.size()) + 48; }

Store& store() {
    static Store s;
    return s;
}

std::string defaultFolder() {
    // SDL allocates the string, so it is copied and then released with SDL_free. SDL ends it with
    // a separator, which the loop below strips because storePath adds its own.
    char* p = SDL_GetPrefPath("getaway", "getaway");
    if (!p) {
        Debug::LogWarning("Settings: no user data folder (", SDL_GetError(), "); using the working folder");
        return ".";
    }
    std::string folder = p;
    SDL_free(p);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Settles the folder without reading the store, for callers that need only the path. Use ready
// when the entries are needed.
Store& resolved() {
    Store& s = store();
    if (s.folder.empty()) s.folder = defaultFolder();
    return s;
}

std::string storePath(const Store& s) { return s.folder + "/" + kStoreFile; }

// The file holds only printable ASCII: every other byte, and '%', is written as %XX, so any
// key or text (quotes, line breaks, bytes that are not UTF-8) survives the JSON round trip.
std::string escapeBytes(std::string_view in) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(in.size());
    // The byte must be unsigned: as a signed char, anything from 0x80 up would be negative and
    // index outside the digit table. For example, byte 0xC3 gives 12 and 3, written "%C3".
    for (unsigned char c : in) {
        if (c < 0x20 || c >= 0x7F || c == '%') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes escapeBytes: "%25" gives 2 * 16 + 5 = 37, the '%' sign. False when an escape is cut short
// or has a character that is not a hex digit; out then holds only the part decoded so far and must
// not be used.
bool unescapeBytes(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (size_t k = 0; k < in.size(); ++k) {
        if (in[k] != '%') {
            out += in[k];
            continue;
        }
        if (k + 2 >= in.size()) return false;
        int hi = hexDigit(in[k + 1]), lo = hexDigit(in[k + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own step passes the '%'.
        k += 2;
    }
    return true;
}

// JSON has no number for NaN or infinity, so these are written as words that floatFromJson knows.
// Other values widen to double exactly and come back as the same float.
json floatToJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return static_cast<double>(f);
}

bool floatFromJson(const json& j, float& out) {
    if (j.is_number()) {
        double d = j.get<double>();
        // Checked before the cast, since converting a double beyond the float range is undefined.
        if (std::abs(d) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (j.is_string()) {
        const std::string& t = j.get_ref<const std::string&>();
        if (t == "nan") { out = std::nanf(""); return true; }
        if (t == "inf") { out = INFINITY; return true; }
        if (t == "-inf") { out = -INFINITY; return true; }
    }
    return false;
}

bool fitsInt(const json& v) {
    // Large positive numbers are tested as unsigned first. Read as int64_t, 18446744073709551615
    // would turn into -1 and pass the range test below.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

// Sorts the entries into one section per kind. Each key has a single entry, so it lands in exactly
// one section. Escaping leaves plain ASCII, so dump cannot fail on invalid UTF-8.
std::string serialize(const Store& s) {
    json ints = json::object(), floats = json::object(), strings = json::object();
    for (const auto& [key, e] : s.entries) {
        std::string k = escapeBytes(key);
        switch (e.kind) {
            case Entry::Int: ints[k] = e.i; break;
            case Entry::Float: floats[k] = floatToJson(e.f); break;
            case Entry::String: strings[k] = escapeBytes(e.s); break;
        }
    }
    json doc = {{"format", kFormat}, {"version", 1}, {"int", ints}, {"float", floats}, {"string", strings}};
    return doc.dump(1) + "\n";
}

// Reads the sections of a parsed file; false when its shape is not ours at all. Single
// entries that are damaged are skipped and counted.
bool readDocument(const json& doc, std::map<std::string, Entry, std::less<>>& out, int& skipped) {
    if (!doc.is_object()) return false;
    auto fmt = doc.find("format");
    if (fmt == doc.end() || *fmt != kFormat) return false;
    for (const char* section : {"int", "float", "string"}) {
        auto it = doc.find(section);
        if (it == doc.end()) continue;
        // A section of the wrong shape condemns the whole file, while a bad entry inside a good
        // section costs only that entry.
        if (!it->is_object()) return false;
        for (const auto& [rawKey, v] : it->items()) {
            std::string key;
            Entry e;
            bool ok = unescapeBytes(rawKey, key) && key.size() <= kMaxKeyBytes;
            if (ok && section[0] == 'i') {
                e.kind = Entry::Int;
                ok = fitsInt(v);
                if (ok) e.i = static_cast<int>(v.get<int64_t>());
            } else if (ok && section[0] == 'f') {
                e.kind = Entry::Float;
                ok = floatFromJson(v, e.f);
            } else if (ok) {
                e.kind = Entry::String;
                ok = v.is_string() && unescapeBytes(v.get_ref<const std::string&>(), e.s) &&
                     e.s.size() <= kMaxValueBytes;
            }
            // Sections are read in the order int, float, string, so a key that appears in two of
            // them ends up with the later one.
            if (ok) out[key] = std::move(e);
            else ++skipped;
        }
    }
    return true;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Keeps an unusable file under a new name, so that the next save does not overwrite it.
void moveAside(const std::string& path, const std::string& why) {
    std::string base = path + ".corrupt-" + timestamp();
    std::string target = base;
    std::error_code ec;
    // Two files set aside within the same second would get the same name, and rename would replace
    // the first, so "-1", "-2" and so on are tried up to "-999".
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec)
        Debug::LogError("Settings: ", path, " ", why, " and could not be moved aside (", ec.message(),
                        "); starting empty");
    else
        Debug::LogError("Settings: ", path, " ", why, "; moved aside to ", target, "; starting empty");
}

void load(Store& s) {
    s.entries.clear();
    s.fileBound = 0;
    // Set before anything can fail, so a missing or damaged file is dealt with once and not again
    // on each access.
    s.loaded = true;
    s.dirty = false;
    std::string path = storePath(s);
    std::error_code ec;
    // A save that was cut short leaves its temporary file; the store itself is intact.
    fs::remove(path + ".tmp", ec);
    uintmax_t size = fs::file_size(path, ec);
    // The ordinary case on a first start: there is no file, and the store begins empty without a
    // message.
    if (ec) return;
    if (size > kMaxFileBytes) {
        moveAside(path, str("is larger than ", kMaxFileBytes >> 20, " MB"));
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::stringstream buf;
    buf << in.rdbuf();
    std::string text = buf.str();
    // With exceptions turned off, a syntax error comes back as a discarded value, tested below.
    json doc = json::parse(text, nullptr, false);
    // Read into a local map first, so a file refused halfway leaves the store empty and not partly
    // filled.
    std::map<std::string, Entry, std::less<>> entries;
    int skipped = 0;
    if (doc.is_discarded() || !readDocument(doc, entries, skipped)) {
        in.close();
        moveAside(path, "does not parse");
        return;
    }
    if (skipped) Debug::LogWarning("Settings: skipped ", skipped, " damaged entries in ", path);
    s.entries = std::move(entries);
    for (const auto& [key, e] : s.entries) s.fileBound += fileBytesAtMost(key, e);
}

Store& ready() {
    Store& s = resolved();
    if (!s.loaded) load(s);
    return s;
}

// The pointer leads into the map and stays good only until that entry is erased or the store is
// reloaded. The getters copy the value out at once.
const Entry* find(std::string_view key) {
    Store& s = ready();
    auto it = s.entries.find(key);
    return it == s.entries.end() ? nullptr : &it->second;
}

// Sets an entry; false with one log line when the key or the store would grow too large to
// be read back.
bool put(std::string_view key, Entry e) {
    if (key.size() > kMaxKeyBytes) {
        Debug::LogError("Settings: refused a key of ", key.size(), " bytes (limit ", kMaxKeyBytes, ")");
        return false;
    }
    Store& s = ready();
    auto it = s.entries.find(key);
    size_t before = it == s.entries.end() ? 0 : fileBytesAtMost(key, it->second);
    size_t after = fileBytesAtMost(key, e);
    // Only growth is refused, so an entry can still be made smaller when the store is near or over
    // its limit. The subtraction cannot wrap, because the bound already includes the old entry.
    // Replacing "Al" by "Alice" under "name" changes its share from 66 to 75 bytes.
    if (after > before && s.fileBound - before + after > kMaxFileBytes) {
        Debug::LogError("Settings: refused \"", key, "\": the store would pass its file limit of ", kMaxFileBytes >> 20,
                        " MB");
        return false;
    }
    s.fileBound = s.fileBound - before + after;
    s.dirty = true;
    // Replacing swaps the whole entry, kind included, so a key set as an int and then as a text is
    // only a text.
    if (it == s.entries.end()) s.entries.emplace(std::string(key), std::move(e));
    else it->second = std::move(e);
    return true;
}

// write may take fewer bytes than asked, so the loop moves on by what was taken and repeats until
// nothing is left. A call interrupted by a signal is tried again.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Tells the hook, if one is set, which stage of a save was just passed. The write stages are
// reported even when writing failed.
void step(const Store& s, const char* name) {
    if (s.hook) s.hook(name);
}

// A rename is recorded in the folder, so the folder needs its own fsync for the swap to outlast a
// power cut. Failure is ignored: the new file is already in place by then.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the whole store beside the old file, makes it durable, then swaps it in with one
// rename, so a crash at any point leaves the old or the new store on disk.
bool writeStore(Store& s) {
    std::error_code ec;
    // Its error is not checked, because the open below fails and reports when the folder is
    // missing.
    fs::create_directories(s.folder, ec);
    std::string path = storePath(s), tmp = path + ".tmp";
    std::string text = serialize(s);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Settings: cannot write ", tmp, ": ", std::strerror(errno));
        return false;
    }
    step(s, "opened");
    // Writing in two halves gives the hook a moment when the temporary file is incomplete.
    size_t half = text.size() / 2;
    bool ok = writeAll(fd, text.data(), half);
    step(s, "half-written");
    ok = ok && writeAll(fd, text.data() + half, text.size() - half);
    step(s, "written");
    // Must come before the rename. Otherwise the new name could reach the disk ahead of the data,
    // and a crash would leave an empty or partial store.
    ok = ok && ::fsync(fd) == 0;
    int err = errno;
    // close stands first in the expression so that the descriptor is released even when an earlier
    // step failed.
    ok = (::close(fd) == 0) && ok;
    step(s, "flushed");
    if (!ok) {
        Debug::LogError("Settings: writing ", tmp, " failed: ", std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    // The temporary file is in the same folder and so on the same file system, which rename needs
    // to replace the old file in one step.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Debug::LogError("Settings: cannot replace ", path, ": ", std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    step(s, "renamed");
    syncFolder(s.folder);
    return true;
}

bool plainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

// Writes the store when the app quits inside a frame.
class SettingsModule final : public EngineModule {
public:
    SettingsModule() { Engine::AddModule(this); }
    int moduleOrder() const override { return 1000; }
    void endFrame() override {
        // Uses store and not ready, so quitting without having touched the settings neither looks
        // up the folder nor reads the file.
        Store& s = store();
        if (Application::isQuitting() && s.loaded && s.dirty) PlayerPrefs::Save();
    }
};
SettingsModule settingsModule;

}  // namespace

// The kind must match and nothing is converted: a key stored with SetFloat gives the default here.
// The other getters follow the same rule.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Entry* e = find(key);
    return e && e->kind == Entry::Int ? e->i : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Entry* e = find(key);
    return e && e->kind == Entry::Float ? e->f : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Entry* e = find(key);
    return e && e->kind == Entry::String ? e->s : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { put(key, Entry{Entry::Int, value, 0, {}}); }

void PlayerPrefs::SetFloat(std::string_view key, float value) { put(key, Entry{Entry::Float, 0, value, {}}); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    // Tested before the text is copied into an Entry. put checks only the key's length and the
    // total.
    if (value.size() > kMaxValueBytes) {
        Debug::LogError("Settings: refused a text of ", value.size(), " bytes for a key (limit ", kMaxValueBytes,
                        ")");
        return;
    }
    put(key, Entry{Entry::String, 0, 0, std::string(value)});
}

// True for a key of whatever kind, so GetInt may still return its default for a key that exists.
bool PlayerPrefs::HasKey(std::string_view key) { return find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = ready();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) return;
    // Must precede the erase, which destroys the entry being measured.
    s.fileBound -= fileBytesAtMost(key, it->second);
    s.entries.erase(it);
    s.dirty = true;
}

// Empties memory only; the old file stays on disk until the next save.
void PlayerPrefs::DeleteAll() {
    Store& s = ready();
    s.entries.clear();
    s.fileBound = 0;
    s.dirty = true;
}

// Writes even when nothing has changed. After a failure the store stays dirty, so the write at
// quitting tries again.
void PlayerPrefs::Save() {
    Store& s = ready();
    if (writeStore(s)) s.dirty = false;
}

// Switches to another folder, or to the default one when given an empty text, and reads its store
// at once. Changes not yet saved in the old folder are dropped, so call Save first to keep them.
void PlayerPrefs::SetFolder(const std::string& folder) {
    Store& s = store();
    s.folder = folder.empty() ? defaultFolder() : folder;
    while (s.folder.size() > 1 && s.folder.back() == '/') s.folder.pop_back();
    load(s);
}

const std::string& PlayerPrefs::Folder() { return resolved().folder; }

// Removes one file from the settings folder. "/playerInfo.dat" loses its leading slash and is
// looked for there, while "a/b.dat" is refused. The store's own file is refused too, since it is
// managed through the entries. Also false when the file does not exist.
bool PlayerPrefs::DeleteDataFile(std::string_view fileName) {
    // The game names its data files as "/playerInfo.dat"; the slash means "in our folder".
    if (!fileName.empty() && fileName.front() == '/') fileName.remove_prefix(1);
    if (!plainFileName(fileName) || fileName == kStoreFile) {
        Debug::LogWarning("Settings: refused to delete \"", fileName, "\": not a plain data file name");
        return false;
    }
    std::string path = resolved().folder + "/" + std::string(fileName);
    return ::unlink(path.c_str()) == 0;
}

namespace detail {
// Sets the hook without settling the folder or loading anything; null turns it off.
void SetSettingsSaveHook(SettingsSaveHook hook) { store().hook = hook; }
}  // namespace detail

}  // namespace eng
