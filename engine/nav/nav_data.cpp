// Nav mesh data in a file: a tag, the format version and the key the data was made for, the
// build settings and grid, then the packed layers and the Detour tiles, each with its size.
// Files are made by this build for this build, so numbers are kept in the machine's order.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/nav/navmesh.h"

namespace eng {

namespace {

constexpr char kTag[4] = {'G', 'N', 'A', 'V'};
constexpr uint32_t kVersion = 1;

struct Writer {
    std::string bytes;
    template <class T>
    void put(const T& v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void blobs(const std::vector<std::vector<unsigned char>>& list) {
        put(uint32_t(list.size()));
        for (const auto& b : list) {
            put(uint32_t(b.size()));
            bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
        }
    }
};

struct Reader {
    const std::string& bytes;
    size_t at = 0;
    bool ok = true;
    template <class T>
    void get(T& v) {
        if (!ok || bytes.size() - at < sizeof v) {
            ok = false;
            return;
        }
        std::memcpy(&v, bytes.data() + at, sizeof v);
        at += sizeof v;
    }
    void blobs(std::vector<std::vector<unsigned char>>& list) {
        uint32_t n = 0;
        get(n);
        // Each entry takes at least its size field, which bounds a broken count.
        if (!ok || n > (bytes.size() - at) / 4) {
            ok = false;
            return;
        }
        list.resize(n);
        for (auto& b : list) {
            uint32_t size = 0;
            get(size);
            if (!ok || size > bytes.size() - at) {
                ok = false;
                return;
            }
            b.assign(bytes.begin() + long(at), bytes.begin() + long(at + size));
            at += size;
        }
    }
};

}  // namespace

bool NavMeshData::Write(const std::string& path, uint64_t key) const {
    Writer w;
    w.bytes.append(kTag, sizeof kTag);
    w.put(kVersion);
    w.put(key);
    w.put(settings);
    w.put(origin);
    w.put(tilesX);
    w.put(tilesZ);
    w.blobs(layers);
    w.blobs(tiles);
    std::error_code ec;
    std::filesystem::path out(path), tmp(path + ".tmp");
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(w.bytes.data(), std::streamsize(w.bytes.size()));
        if (!f) return false;
    }
    std::filesystem::rename(tmp, out, ec);
    return !ec;
}

bool NavMeshData::Read(const std::string& path, uint64_t key, NavMeshData& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < sizeof kTag || std::memcmp(bytes.data(), kTag, sizeof kTag) != 0) return false;
    Reader r{bytes, sizeof kTag};
    uint32_t version = 0;
    uint64_t madeFor = 0;
    r.get(version);
    r.get(madeFor);
    if (!r.ok || version != kVersion || madeFor != key) return false;
    NavMeshData d;
    r.get(d.settings);
    r.get(d.origin);
    r.get(d.tilesX);
    r.get(d.tilesZ);
    r.blobs(d.layers);
    r.blobs(d.tiles);
    if (!r.ok || r.at != bytes.size() || d.tilesX < 1 || d.tilesZ < 1 || d.tilesX > 4096 || d.tilesZ > 4096) return false;
    out = std::move(d);
    return true;
}

}  // namespace eng
