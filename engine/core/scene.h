// Scenes: loaded by name from the registry of known scenes, at once or in the background.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class World;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);
    std::string name_;
    bool loaded_ = false;  // live: its objects get callbacks and can be found
    std::vector<GameObject*> roots_;
};

// What a scene is made from. begin() prepares (parses) it; build(i) creates the i-th of
// stepCount() pieces into the scene being built; both log their own faults.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool begin() = 0;
    virtual int stepCount() const = 0;
    virtual void build(int step) = 0;
};

class AsyncOperation {
public:
    // 0 to 0.9 while building; exactly 0.9 while activation is held back; 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // The load has reached its ready point and waits for activation.
    bool readyToActivate() const { return built_ && !done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    friend class World;
    float progress_ = 0;
    bool built_ = false;
    bool done_ = false;
};

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<SceneSource>()>;
    static void RegisterScene(const std::string& name, Factory factory);
    static bool IsKnownScene(std::string_view name);
    static std::vector<std::string> KnownScenes();

    // Replaces the active scene at the end of this frame; kept objects stay. An unknown
    // name logs one line and loads nothing.
    static void LoadScene(std::string_view name);
    // Builds the scene over the coming frames; it replaces the active scene once built and
    // allowed. Null for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    // The load in progress (at once or in the background), or null.
    static std::shared_ptr<AsyncOperation> PendingLoad();
    static std::string PendingLoadName();

    static Scene* GetActiveScene();
    static const std::string& activeSceneName();

    // Called with the old and new active scene after a scene change (old may be null).
    static int AddActiveSceneChanged(std::function<void(Scene* from, Scene* to)> fn);
    static void RemoveActiveSceneChanged(int id);
};

}  // namespace eng
