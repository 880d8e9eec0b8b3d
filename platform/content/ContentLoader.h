#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Registry.h"

namespace tb {

class Resources;
class SceneObject;
class Component;

// Builds detached object trees from scene and template files. Every problem becomes a
// ContentError that names the file, the object path and the field, and what was expected.
class ContentLoader : public FieldIO {
public:
    explicit ContentLoader(Resources& res) : res_(res) {}
    std::vector<std::shared_ptr<SceneObject>> loadScene(const std::string& name);
    std::shared_ptr<SceneObject> loadTemplate(const std::string& name);

    SpriteRef sprite(const std::string& name) override;
    ClipRef clip(const std::string& name) override;
    void deferObject(const std::string& path, std::function<void(SceneObject*)> bind) override;

private:
    struct Pending {
        std::string path;
        std::function<void(SceneObject*)> bind;
        std::string where;
        const Component* component = nullptr;  // whose field waits for it
        const FieldDesc* field = nullptr;
    };
    // Bounds that keep a broken or hostile file from exhausting the stack, memory or time.
    static constexpr int kMaxNesting = 64;
    static constexpr size_t kMaxComponents = 64;
    static constexpr int kMaxObjects = 20000;
    static constexpr double kMaxCoordinate = 1e5;
    static constexpr double kMaxScale = 1e3;
    std::shared_ptr<SceneObject> build(const nlohmann::json& node, const std::string& where);
    void apply(SceneObject& o, const nlohmann::json& node, const std::string& where, bool isInstance);
    void applyComponent(Component& c, const nlohmann::json& node, const std::string& where);
    void resolvePending();
    [[noreturn]] void fail(const std::string& where, const std::string& what) const;

    Resources& res_;
    std::string file_;
    std::vector<std::shared_ptr<SceneObject>> sceneRoots_;
    SceneObject* templateRoot_ = nullptr;
    std::vector<Pending> pending_;
    std::string currentWhere_;
    const Component* currentComponent_ = nullptr;
    const FieldDesc* currentField_ = nullptr;
    int depth_ = 0;
    int objects_ = 0;
};

}  // namespace tb
