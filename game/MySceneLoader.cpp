/*
 * Changes scenes, normally by way of "blankLoader". The target is written to the settings under
 * "NextLevel" before that scene is loaded, because the load call itself carries only the blank
 * scene's name. LoadLevelDirectly and LoadLevelAsync skip this and the blackout.
 */
#include "game/MySceneLoader.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/data/settings.h"

void MySceneLoader::LoadLevel(std::string_view skene) {
    eng::PlayerPrefs::SetString("NextLevel", skene);
    if (eng::GameObject* fx = eng::GameObject::Find("Camera_FX")) fx->SendMessage("Vaihto");
    Blacken();
    eng::SceneManager::LoadScene("blankLoader");
}

void MySceneLoader::Reload() {
    eng::PlayerPrefs::SetString("NextLevel", loadedLevelName());
    Blacken();
    eng::SceneManager::LoadScene("blankLoader");
}

void MySceneLoader::Blacken() {
    // The blackout is optional: a scene without this object changes without it.
    if (eng::GameObject* black = eng::GameObject::Find("CameraBlack")) black->SendMessage("Blacken");
}

void MySceneLoader::LoadLevelDirectly(std::string_view skene) { eng::SceneManager::LoadScene(skene); }

std::shared_ptr<eng::AsyncOperation> MySceneLoader::LoadLevelAsync(std::string_view skene) {
    return eng::SceneManager::LoadSceneAsync(skene);
}

std::string MySceneLoader::loadedLevelName() {
    eng::Scene* s = eng::SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

std::string MySceneLoader::StoredScene(std::string_view key, std::string_view fallback) {
    std::string name = eng::PlayerPrefs::GetString(key, "");
    // A missing key reads as empty and falls back here quietly, before the check below would log a
    // warning.
    if (name.size() <= 1) return std::string(fallback);
    if (!eng::SceneManager::IsKnownScene(name)) {
        eng::Debug::LogWarning("\"", key, "\" names no known scene (\"", name, "\"); going to \"", fallback, "\"");
        return std::string(fallback);
    }
    return name;
}
