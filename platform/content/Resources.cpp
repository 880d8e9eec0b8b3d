#include "Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "../core/SceneObject.h"
#include "ContentLoader.h"

namespace tb {

namespace fs = std::filesystem;
using nlohmann::json;

Resources::Resources(std::vector<fs::path> roots) : roots_(std::move(roots)) {
    for (auto& r : roots_) {
        fs::path p = r / "project.json";
        if (!fs::exists(p)) continue;
        std::ifstream in(p);
        try {
            project_ = json::parse(in);
        } catch (const json::exception& e) {
            throw ContentError(p.string() + ": " + e.what());
        }
        break;
    }
    if (!project_.is_object()) project_ = json::object();
    loadSpriteMeta();
}

Resources::~Resources() = default;

bool Resources::validName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/')) return false;
    std::stringstream ss(name);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::locate(const std::string& folder, const std::string& name,
                                          const std::vector<std::string>& extensions) const {
    if (!validName(name)) return std::nullopt;
    for (auto& r : roots_)
        for (auto& ext : extensions) {
            fs::path p = r / folder / (name + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p;
        }
    return std::nullopt;
}

bool Resources::hasScene(const std::string& name) const { return locate("scenes", name, {".json"}).has_value(); }

json Resources::readJson(const std::string& folder, const std::string& name) const {
    auto p = locate(folder, name, {".json"});
    std::string shown = folder + "/" + name + ".json";
    if (!p) throw ContentError(shown + ": not found" + (validName(name) ? "" : " (not a valid resource name)"));
    std::ifstream in(*p);
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        // e.byte is the offset where parsing stopped; turn it into a line and column.
        std::ifstream again(*p);
        std::string text((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
        size_t line = 1, col = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') { ++line; col = 1; } else ++col;
        }
        throw ContentError(shown + ": broken JSON at line " + std::to_string(line) + ", column " +
                           std::to_string(col) + ": " + e.what());
    }
}

void Resources::loadSpriteMeta() {
    spriteMeta_ = {{"sprites", json::object()}, {"sheets", json::object()}};
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {  // earlier roots win
        fs::path p = *it / "sprites" / "sprites.json";
        if (!fs::exists(p)) continue;
        std::ifstream in(p);
        json j = json::parse(in, nullptr, false);
        if (j.is_discarded()) throw ContentError(p.string() + ": broken JSON");
        for (const char* k : {"sprites", "sheets"})
            if (j.contains(k) && j[k].is_object())
                for (auto& [n, v] : j[k].items()) spriteMeta_[k][n] = v;
    }
}

SpriteRef Resources::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    auto p = locate("sprites", name, {".png"});
    if (!p) throw ContentError("sprite \"" + name + "\" not found");
    SDL_Surface* raw = IMG_Load(p->string().c_str());
    if (!raw) throw ContentError("sprite \"" + name + "\": " + IMG_GetError());
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!conv) throw ContentError("sprite \"" + name + "\": " + SDL_GetError());
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->surface = conv;
    s->width = conv->w;
    s->height = conv->h;
    const json& meta = spriteMeta_["sprites"];
    if (meta.contains(name)) {
        const json& m = meta[name];
        s->ppu = m.value("ppu", 100.f);
        if (m.contains("pivot") && m["pivot"].is_array() && m["pivot"].size() == 2)
            s->pivot = {m["pivot"][0].get<float>(), m["pivot"][1].get<float>()};
    }
    sprites_[name] = s;
    return s;
}

std::vector<SpriteRef> Resources::sheet(const std::string& name) {
    std::vector<SpriteRef> out;
    const json& sheets = spriteMeta_["sheets"];
    if (sheets.contains(name)) {
        for (auto& n : sheets[name]) out.push_back(sprite(n.get<std::string>()));
        return out;
    }
    out.push_back(sprite(name));
    return out;
}

ClipRef Resources::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    auto p = locate("sounds", name, {".wav", ".ogg"});
    if (!p) throw ContentError("sound \"" + name + "\" not found");
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->file = p->string();
    clips_[name] = c;
    return c;
}

std::optional<fs::path> Resources::font(const std::string& name) const {
    return locate("fonts", name, {".ttf", ".otf", ".ttc"});
}

std::shared_ptr<SceneObject> Resources::templateObject(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), name) != loadingTemplates_.end())
        throw ContentError("templates/" + name + ".json: the template contains itself");
    loadingTemplates_.push_back(name);
    std::shared_ptr<SceneObject> t;
    try {
        t = ContentLoader(*this).loadTemplate(name);
    } catch (...) {
        loadingTemplates_.pop_back();
        throw;
    }
    loadingTemplates_.pop_back();
    templates_[name] = t;
    return t;
}

int Resources::layerNumber(const std::string& name) const {
    if (name == "Default") return 0;
    if (project_.contains("layers"))
        for (auto& [num, n] : project_["layers"].items())
            if (n == name) return std::stoi(num);
    return -1;
}

std::string Resources::layerName(int number) const {
    if (project_.contains("layers")) {
        auto key = std::to_string(number);
        if (project_["layers"].contains(key)) return project_["layers"][key].get<std::string>();
    }
    return number == 0 ? "Default" : std::to_string(number);
}

int Resources::sortingLayerOrder(const std::string& name) const {
    int dflt = 0;
    if (project_.contains("sortingLayers")) {
        const json& l = project_["sortingLayers"];
        for (size_t i = 0; i < l.size(); ++i) {
            if (l[i] == name) return int(i);
            if (l[i] == "Default") dflt = int(i);
        }
    }
    return dflt;
}

std::string Resources::firstScene() const { return project_.value("firstScene", std::string("AnaMenu")); }

}  // namespace tb
