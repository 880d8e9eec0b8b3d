#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Assets.h"

namespace tb {

class SceneObject;

// A content file that cannot be used: says which file, which object and field, and what was expected.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The resource store: scenes, templates, sprites, sprite sheets, clips, animations and fonts,
// all by name. Names are names, never paths: nothing outside the content folders is reachable.
//
// Folders under each root: scenes/NAME.json, templates/NAME.json, animations/NAME.json,
// sprites/NAME.png with sprites/sprites.json (ppu, pivot, sheets), sounds/NAME.wav|ogg,
// fonts/NAME.ttf, and project.json (layers, sorting layers, tags, first scene) in the first root.
class Resources {
public:
    explicit Resources(std::vector<std::filesystem::path> roots);
    ~Resources();

    static bool validName(const std::string& name);
    // The file for a name in a folder ("scenes", ".json"), searching the roots in order.
    std::optional<std::filesystem::path> locate(const std::string& folder, const std::string& name,
                                                const std::vector<std::string>& extensions) const;
    bool hasScene(const std::string& name) const;
    // Parsed JSON; throws ContentError naming the file and where it breaks. A file that is there
    // but broken is also remembered (see takeFileError), since behaviours read some files late
    // and would carry on without them.
    nlohmann::json readJson(const std::string& folder, const std::string& name) const;
    // Parses a whole file, nesting bounded; throws ContentError naming `shown`.
    static nlohmann::json parseFile(const std::filesystem::path& file, const std::string& shown);
    // Deepest nesting of arrays and objects a content file may use.
    static constexpr int kMaxJsonDepth = 128;
    static constexpr size_t kMaxTemplateDepth = 16;
    // The first content file that failed since the last call, or "" (and forgets it).
    std::string takeFileError() const;
    // A file a behaviour read and found unusable (wrong types in valid JSON).
    void noteFileError(const std::string& what) const;

    SpriteRef sprite(const std::string& name);  // throws ContentError when missing
    // Decodes the sprites a scene file names, itself or through its templates, on a few threads
    // at once, before its objects ask for them one by one; what cannot be decoded is left for
    // sprite() to report.
    void prefetchSprites(const nlohmann::json& scene);
    // Every sprite listed under a sheet name (or the one sprite of that name).
    std::vector<SpriteRef> sheet(const std::string& name);
    ClipRef clip(const std::string& name);  // throws ContentError when missing
    const std::map<std::string, ClipRef>& clips() const { return clips_; }  // the sounds read so far
    std::optional<std::filesystem::path> font(const std::string& name) const;
    // Prototype of a template, built once and copied by Engine::instantiate.
    std::shared_ptr<SceneObject> templateObject(const std::string& name);

    const nlohmann::json& project() const { return project_; }
    // Physics layer number for a name ("Default" is 0); -1 if unknown.
    int layerNumber(const std::string& name) const;
    std::string layerName(int number) const;
    // Drawing order of a sorting layer; unknown names sort as "Default".
    int sortingLayerOrder(const std::string& name) const;
    std::string firstScene() const;
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

private:
    void loadProject();
    void loadSpriteMeta();
    SpriteRef keepSprite(const std::string& name, SDL_Surface* surface);
    std::vector<std::filesystem::path> roots_;
    nlohmann::json project_;
    nlohmann::json spriteMeta_;  // merged "sprites" and "sheets" of every root
    std::map<std::string, SpriteRef> sprites_;
    std::map<std::string, ClipRef> clips_;
    std::map<std::string, std::shared_ptr<SceneObject>> templates_;
    // Template files the sprite read-ahead parsed, handed to the loader so each is read once.
    mutable std::map<std::string, nlohmann::json> readAhead_;
    std::vector<std::string> loadingTemplates_;  // guards against a template that contains itself
    mutable std::string fileError_;
};

}  // namespace tb
