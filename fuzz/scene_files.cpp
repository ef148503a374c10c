// Scene and template files: {"objects": [...]} is read as a scene, anything else as one
// template's root object. Every object is built, with its components woken as in a load.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/typeinfo.h"
#include "engine/data/scene_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        eng::Debug::SetQuiet(true);
        eng::Application::setHeadless(true);
        eng::data::RegisterDataFolder(eng::Application::dataPath());
        return true;
    }();
    (void)ready;
    nlohmann::json doc;
    if (!eng::data::ParseJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", doc)) return 0;
    eng::LoadContext ctx;
    ctx.file = "fuzz.json";
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
        for (const auto& o : doc["objects"]) eng::data::CreateObject(o, nullptr, ctx);
    } else {
        eng::GameObject* root = eng::GameObject::Create("Template");
        eng::data::ApplyObject(doc, root, ctx);
    }
    ctx.resolve = [](std::string_view path) { return eng::GameObject::Find(path); };
    for (auto& d : ctx.deferred) d();
    eng::Engine::Reset();
    return 0;
}
