/*
 * Turns JSON descriptions into game objects, for scenes and for templates. Registering a data
 * folder only stores factories by file name; a file is read when its scene begins loading or its
 * template is built. Both then run through the recursive pair CreateObject and ApplyObject, which
 * share a LoadContext carrying the object path for messages and a list of deferred actions. Those
 * actions need the context's resolve function, so they run last, once the whole tree exists. A
 * fault in one key or entry is reported and skipped, and loading goes on.
 */
#include "engine/data/scene_files.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/layers.h"
#include "engine/core/register.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng::data {

namespace fs = std::filesystem;

bool ReadJsonFile(const std::string& path, json& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError(path, ": cannot be opened");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJson(ss.str(), path, out);
}

bool ParseJson(const std::string& text, const std::string& fileName, json& out) {
    // Every fault the parser finds (bad syntax, a number too large for a double) comes back
    // as one line; the text is then refused whole.
    try {
        // The third argument asks the parser to throw, which is what brings its message and
        // position into the log line below.
        out = json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        Debug::LogError(fileName, ": does not parse: ", e.what());
        return false;
    }
    return true;
}

namespace {

// Finds or adds one component, then applies its remaining keys one at a time, so a bad key does
// not stop the others. ctx.component holds the type name while the keys are applied and is cleared
// on each way out, so it does not linger into the next entry.
void applyComponent(const json& cdesc, GameObject* go, LoadContext& ctx) {
    if (!cdesc.is_object() || !cdesc.contains("type") || !cdesc["type"].is_string()) {
        ctx.component.clear();
        ctx.error("", "a component entry needs a \"type\"");
        return;
    }
    std::string typeName = cdesc["type"].get<std::string>();
    ctx.component = typeName;
    const TypeInfo* type = TypeInfo::Find(typeName);
    if (!type) {
        ctx.error("", "unknown component type");
        ctx.component.clear();
        return;
    }
    // On a template copy, a component of the same type is overridden rather than added.
    Component* c = go->GetComponent(*type);
    // The keys must be equal: a component that the lookup returns under a different type is left
    // alone and a new one is added.
    if (!c || c->type().key != type->key) c = go->AddComponent(*type);
    if (!c) {
        ctx.component.clear();
        return;
    }
    // A JSON object iterates in sorted key order, not in file order, so "enabled" is applied
    // before "order" however the file lists them. Fields must not depend on the order they are
    // written in.
    for (auto it = cdesc.begin(); it != cdesc.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key == "enabled") {
            if (it->is_boolean()) c->setEnabled(it->get<bool>());
            else ctx.error(key, "expected a bool");
            continue;
        }
        if (key == "order") {
            if (it->is_number_integer()) c->setExecutionOrder(it->get<int>());
            else ctx.error(key, "expected an integer");
            continue;
        }
        const FieldInfo* f = type->findField(Name(key));
        if (!f) {
            ctx.error(key, "unknown field");
            continue;
        }
        std::string err;
        // A codec that meets a shape it did not expect must not take the whole file down.
        try {
            // A codec reports a fault in two ways, by returning false with a text in err or by a
            // JSON exception; both end as one message for this key.
            if (!f->read(c, *it, ctx, err)) ctx.error(key, err);
        } catch (const json::exception&) {
            ctx.error(key, str("expected a ", f->typeName, ", got ", it->type_name()));
        }
    }
    ctx.component.clear();
}

// Writes out only after all three numbers pass, so a refused vector leaves the caller's value
// alone. The finite test comes after the conversion because a number such as 1e39 is a valid
// double but does not fit a float.
bool readVec(const json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!j[i].is_number()) return false;
    Vector3 v{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    out = v;
    return true;
}

}  // namespace

// Applies the name first, then the plain keys, then components, then children, so that components
// and children meet an object whose name and pose are already set. Works on fresh objects and on
// template copies alike: a key that is absent leaves the present value in place.
void ApplyObject(const json& desc, GameObject* go, LoadContext& ctx) {
    if (!desc.is_object()) {
        ctx.error("", "an object entry must be a JSON object");
        return;
    }
    std::string savedObject = ctx.object;
    bool nameIsText = !desc.contains("name") || desc["name"].is_string();
    if (desc.contains("name") && nameIsText) go->setName(desc["name"].get<std::string>());
    // Extends the path by one level for messages: under "Pivot", a child named "MainCamera" is
    // reported as "Pivot/MainCamera". The name is set just before, so the path shows the new one.
    ctx.object = savedObject.empty() ? go->name() : savedObject + "/" + go->name();
    // Reported only now, because before the previous line the context still named the parent.
    if (!nameIsText) ctx.error("name", "expected a text");
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        const std::string& key = it.key();
        const json& v = *it;
        // These four are handled outside the loop, and without this test they would be reported as
        // unknown keys.
        if (key == "name" || key == "template" || key == "components" || key == "children") continue;
        if (key == "tag") {
            if (v.is_string()) go->setTag(Name(v.get<std::string>()));
            else ctx.error(key, "expected a text");
        } else if (key == "layer") {
            // The start value of -1 lets a value of the wrong JSON type fall into the same range
            // error as a bad number.
            int layer = -1;
            if (v.is_number_integer()) layer = v.get<int>();
            else if (v.is_string()) layer = LayerMask::NameToLayer(v.get<std::string>());
            if (layer < 0 || layer > 31) ctx.error(key, "expected a layer number 0 to 31 or a layer name");
            else go->setLayer(layer);
        } else if (key == "active") {
            if (v.is_boolean()) go->SetActive(v.get<bool>());
            else ctx.error(key, "expected a bool");
        } else if (key == "static") {
            if (v.is_boolean()) go->setStatic(v.get<bool>());
            else ctx.error(key, "expected a bool");
        } else if (key == "position" || key == "rotation" || key == "scale") {
            Vector3 vec;
            if (!readVec(v, vec)) {
                ctx.error(key, "expected [x, y, z] with finite numbers");
                continue;
            }
            Transform* t = go->transform();
            if (key == "position") t->setLocalPosition(vec);
            else if (key == "rotation") t->setLocalRotation(Quaternion::Euler(vec));
            else t->setLocalScale(vec);
        } else {
            ctx.error(key, "unknown object key");
        }
    }
    if (desc.contains("components")) {
        const json& comps = desc["components"];
        if (!comps.is_array()) ctx.error("components", "expected a list");
        else
            for (const json& c : comps) applyComponent(c, go, ctx);
    }
    if (desc.contains("children")) {
        const json& kids = desc["children"];
        if (!kids.is_array()) ctx.error("children", "expected a list");
        else
            for (const json& k : kids) CreateObject(k, go, ctx);
    }
    // Puts the parent's path back; otherwise the next sibling would be reported as a child of this
    // object.
    ctx.object = savedObject;
}

// Returns null only when the entry is not a JSON object. A bad or unknown template is reported and
// replaced by a plain object, so the entry's own components and children still load.
GameObject* CreateObject(const json& desc, GameObject* parent, LoadContext& ctx) {
    if (!desc.is_object()) {
        ctx.error("", "an object entry must be a JSON object");
        return nullptr;
    }
    GameObject* go = nullptr;
    if (desc.contains("template")) {
        const json& t = desc["template"];
        GameObject* original = t.is_string() ? Templates::Get(t.get<std::string>()) : nullptr;
        if (!original) {
            ctx.error("template", t.is_string() ? "unknown template " + t.get<std::string>() : "expected a name");
        } else {
            go = Instantiate(original);
            // Gives the copy the original's name; a "name" in the description replaces it in
            // ApplyObject.
            go->setName(original->name());
        }
    }
    if (!go) {
        const json* name = desc.contains("name") ? &desc["name"] : nullptr;
        go = GameObject::Create(name && name->is_string() ? name->get<std::string>() : std::string("GameObject"));
    }
    // Done before ApplyObject, whose position, rotation and scale are local values and so are
    // meant relative to this parent.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    ApplyObject(desc, go, ctx);
    return go;
}

namespace {

// Splits off the first path part and matches it against the roots: "/Pivot/MainCamera" gives the
// head "Pivot", and "MainCamera" is then searched below that root. When several roots share a
// name, each is tried in turn until one contains the rest of the path. Null when none does.
GameObject* resolveIn(const std::vector<GameObject*>& roots, std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name() != head) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// Builds a scene one top-level object per step, so a load can be spread out. begin must have
// returned true before stepCount or build is called, since both read the "objects" list that it
// checked.
class JsonSceneSource : public SceneSource {
public:
    JsonSceneSource(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

    bool begin() override {
        if (!ReadJsonFile(path_, doc_)) return false;
        if (!doc_.is_object() || !doc_.contains("objects") || !doc_["objects"].is_array()) {
            Debug::LogError(path_, ": a scene file needs an \"objects\" list");
            return false;
        }
        ctx_.file = path_;
        return true;
    }
    int stepCount() const override { return static_cast<int>(doc_["objects"].size()); }
    void build(int step) override {
        World& w = World::get();
        // Kept from the first step, so the later steps and the resolver use the same scene even if
        // the world's build target changes.
        if (!scene_) scene_ = w.buildTarget;
        ctx_.object.clear();
        CreateObject(doc_["objects"][step], nullptr, ctx_);
        // Steps must come in rising order, as the last one finishes the scene: with three objects
        // that is step 2. Only then do all roots exist, and a reference in the first object may
        // name something in the third.
        if (step + 1 == stepCount()) {
            Scene* scene = scene_;
            ctx_.resolve = [scene](std::string_view p) { return resolveIn(scene->roots(), p); };
            // The list is walked in place, so a deferred action must not add another one to it.
            for (auto& d : ctx_.deferred) d();
            ctx_.deferred.clear();
        }
    }

private:
    std::string name_, path_;
    json doc_;
    LoadContext ctx_;
    Scene* scene_ = nullptr;
};

// Fills a template's root from its file. The context lives only for this call, so references are
// resolved here before returning. Unlike in a scene, paths start at the root itself, and "" or "."
// means the root. When the file cannot be read, the root stays as it was given.
void buildTemplate(const std::string& path, GameObject* root) {
    json doc;
    if (!ReadJsonFile(path, doc)) return;
    if (!doc.is_object()) {
        Debug::LogError(path, ": a template file holds one object");
        return;
    }
    LoadContext ctx;
    ctx.file = path;
    std::string rootName = root->name();
    ApplyObject(doc, root, ctx);
    ctx.resolve = [root](std::string_view p) -> GameObject* {
        if (p.empty() || p == ".") return root;
        Transform* t = root->transform()->Find(p);
        return t ? t->gameObject() : nullptr;
    };
    for (auto& d : ctx.deferred) d();
    (void)rootName;
}

// A local static is built on first use, whatever the start-up order. The std::less<> comparison
// lets a string_view be looked up without making a string.
std::set<std::string, std::less<>>& developerScenes() {
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace

std::vector<std::string> DeveloperScenes() { return {developerScenes().begin(), developerScenes().end()}; }

bool IsDeveloperScene(std::string_view name) { return developerScenes().count(name) > 0; }

// Calls itself once for the generated folder. That inner call does not recurse again, since its
// folder differs from the data path. Generated files are registered first, so where a name occurs
// in both folders, the data folder's file is registered last.
void RegisterDataFolder(const std::string& dataDir) {
    std::error_code ec;
    // The game's own data folder brings the build's generated data (level scenes) with it.
    if (dataDir == Application::dataPath() && fs::is_directory(GETAWAY_GENERATED_DIR, ec) &&
        fs::path(GETAWAY_GENERATED_DIR) != fs::path(dataDir))
        RegisterDataFolder(GETAWAY_GENERATED_DIR);
    fs::path scenes = fs::path(dataDir) / "scenes";
    if (fs::is_directory(scenes, ec))
        for (auto& e : fs::recursive_directory_iterator(scenes, ec)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
#ifdef GETAWAY_RELEASE
            // The developers' test and bench scenes (scenes/dev/) are not part of the shipped game.
            if (e.path().parent_path().filename() == "dev") continue;
#endif
            // The name is the file name without its folder or extension: "scenes/dev/Bench.json"
            // becomes "Bench". Files in different subfolders therefore share one set of names.
            std::string name = e.path().stem().string(), path = e.path().string();
            if (e.path().parent_path().filename() == "dev") developerScenes().insert(name);
            // Captures copies of both strings, because the factory outlives this loop. Each call
            // makes a fresh source with its own document and context.
            SceneManager::RegisterScene(name, [name, path] { return std::make_unique<JsonSceneSource>(name, path); });
        }
    fs::path templates = fs::path(dataDir) / "templates";
    if (fs::is_directory(templates, ec))
        for (auto& e : fs::recursive_directory_iterator(templates, ec)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            std::string path = e.path().string();
            Templates::Register(e.path().stem().string(), [path](GameObject* root) { buildTemplate(path, root); });
        }
}

}  // namespace eng::data
