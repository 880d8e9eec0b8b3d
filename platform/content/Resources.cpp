/*
 * Finds content by name across an ordered list of root folders, checks it while parsing, and
 * caches sprites, clips and templates so that a repeated request returns the same object. The
 * constructor loads the project and sprite settings first, and later lookups rely on the checks
 * made then. Names pass through locate, and content that cannot be used is reported as
 * ContentError. prefetchSprites can run ahead of a scene load: it fills the sprite cache and
 * leaves parsed templates for readJson to hand out. Its worker threads only decode pictures; the
 * caches are changed by the calling thread alone.
 */
#include "Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "../core/SceneObject.h"
#include "ContentLoader.h"

namespace tb {

namespace fs = std::filesystem;
using nlohmann::json;

// Only the first root has to exist. A later root that is missing just yields no files, and an
// empty list is accepted too, leaving every lookup to fail.
Resources::Resources(std::vector<fs::path> roots) : roots_(std::move(roots)) {
    std::error_code ec;
    if (!roots_.empty() && !fs::is_directory(roots_.front(), ec))
        throw ContentError("content folder not found: " + roots_.front().string());
    loadProject();
    loadSpriteMeta();
}

Resources::~Resources() = default;

bool Resources::validName(const std::string& name) {
    // The last character is tested here because the getline loop below would miss it: splitting
    // "a/" gives only "a", with no empty part after the slash.
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/')) return false;
    std::stringstream ss(name);
    std::string part;
    // Rejects the parts that would step out of a folder or spell one file in two ways: "ui/button"
    // passes, while "../x", "a//b" and "a/./b" do not.
    while (std::getline(ss, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::locate(const std::string& folder, const std::string& name,
                                          const std::vector<std::string>& extensions) const {
    if (!validName(name)) return std::nullopt;
    // Roots are the outer loop, so an earlier root wins even with a less preferred extension: for
    // a sound, an .ogg in the first root is taken before a .wav in the second.
    for (auto& r : roots_)
        for (auto& ext : extensions) {
            // The extension is appended, not replaced, so a name may hold dots itself: "hero.v2"
            // becomes "hero.v2.png".
            fs::path p = r / folder / (name + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p;
        }
    return std::nullopt;
}

bool Resources::hasScene(const std::string& name) const { return locate("scenes", name, {".json"}).has_value(); }

namespace {

// Where a parse stopped, as a line and column of the text.
std::string lineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; col = 1; } else ++col;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The deepest nesting of arrays and objects in JSON text, strings skipped.
int nesting(const std::string& text) {
    // A flat scan without recursion, so the check itself cannot run out of stack. {"a":[[1]]}
    // gives 3. Brackets that do not match are left for the parser to report.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return deepest;
}

// The type is tested first because get<double> throws on a value that is not a number.
bool finite(const json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// libpng writes its own lines to stderr about a broken file; the one content error the game
// reports already says which sprite and why.
struct QuietStderr {
    // Works on the file descriptor, so it silences stderr for the whole process, all threads
    // included, as long as the object lives. If dup or open fails, nothing is redirected.
    int saved = -1, null = -1;
    QuietStderr() {
        // Sends out what was written before the switch, so it is not lost to /dev/null; the flush
        // in the destructor does the reverse and drops what was buffered while quiet.
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved >= 0) {
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
        }
        if (null >= 0) ::close(null);
    }
};

// The picture of a file in the sprites' pixel format, or null with SDL's error set.
SDL_Surface* decode(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return conv;
}


}  // namespace

json Resources::parseFile(const fs::path& file, const std::string& shown) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw ContentError(shown + ": not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shown + ": cannot be read");
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file nested thousands deep would take the stack of every walk over it.
    if (nesting(text) > kMaxJsonDepth)
        throw ContentError(shown + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser quotes what it last read, broken bytes and all; the line must stay UTF-8.
        std::string why = json::parse(json(e.what()).dump(-1, ' ', false, json::error_handler_t::replace));
        // The text in why went through a dump that replaces invalid bytes and a parse that removes
        // the quotes and escapes again.
        throw ContentError(shown + ": broken JSON at " + lineAndColumn(text, e.byte) + ": " + why);
    } catch (const json::exception& e) {  // a number beyond the range of a double
        throw ContentError(shown + ": " + e.what());
    }
}

// A template parsed by prefetchSprites is handed out once and forgotten; asking again reads the
// file. A file that is not found is thrown without being noted, while one that is there but fails
// to parse is noted and thrown.
json Resources::readJson(const std::string& folder, const std::string& name) const {
    if (folder == "templates")
        if (auto it = readAhead_.find(name); it != readAhead_.end()) {
            json doc = std::move(it->second);
            readAhead_.erase(it);
            return doc;
        }
    auto p = locate(folder, name, {".json"});
    std::string shown = (folder.empty() ? "" : folder + "/") + name + ".json";
    if (!p) throw ContentError(shown + ": not found" + (validName(name) ? "" : " (not a valid resource name)"));
    try {
        return parseFile(*p, shown);
    } catch (const ContentError& e) {
        noteFileError(e.what());
        throw;
    }
}

void Resources::noteFileError(const std::string& what) const {
    if (fileError_.empty()) fileError_ = what;
}

std::string Resources::takeFileError() const {
    std::string e;
    e.swap(fileError_);
    return e;
}

// project.json is read everywhere without checks, so every value is checked here, once.
void Resources::loadProject() {
    // An empty object, so that contains and value work on project_ when no root has a
    // project.json.
    project_ = json::object();
    for (auto& r : roots_) {
        fs::path p = r / "project.json";
        std::error_code ec;
        if (!fs::exists(p, ec)) continue;
        project_ = parseFile(p, p.string());
        auto bad = [&](const std::string& what) { throw ContentError(p.string() + ": " + what); };
        if (!project_.is_object()) bad("expected an object");
        // Checks only that this could be a scene name, not that the scene exists.
        if (project_.contains("firstScene") &&
            !(project_["firstScene"].is_string() && validName(project_["firstScene"].get<std::string>())))
            bad("\"firstScene\": expected a scene name");
        if (project_.contains("sortingLayers")) {
            const json& l = project_["sortingLayers"];
            if (!l.is_array()) bad("\"sortingLayers\": expected a list of names");
            for (auto& n : l)
                if (!n.is_string()) bad("\"sortingLayers\": expected a list of names");
        }
        if (project_.contains("layers")) {
            const json& l = project_["layers"];
            if (!l.is_object()) bad("\"layers\": expected {\"number\": \"name\"}");
            for (auto& [num, n] : l.items()) {
                int v = -1;
                // from_chars stops at the first character that is no digit, so the end has to be
                // compared too: "3x" parses as 3 but is refused. layerNumber can then call stoi on
                // these keys without checking.
                auto [end, err] = std::from_chars(num.data(), num.data() + num.size(), v);
                if (err != std::errc() || end != num.data() + num.size() || v < 0 || v > 31 || !n.is_string())
                    bad("\"layers\": \"" + num + "\": expected a layer number 0-31 with a name");
            }
        }
        // The first root that has the file settles everything; unlike sprites.json, project files
        // are not merged.
        break;
    }
}

void Resources::loadSpriteMeta() {
    // Both keys exist from the start, so sprite and sheet lookups can index them even when no root
    // has a sprites.json.
    spriteMeta_ = {{"sprites", json::object()}, {"sheets", json::object()}};
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {  // earlier roots win
        fs::path p = *it / "sprites" / "sprites.json";
        std::error_code ec;
        if (!fs::exists(p, ec)) continue;
        json j = parseFile(p, p.string());
        auto bad = [&](const std::string& where, const std::string& what) {
            throw ContentError(p.string() + ": " + where + ": " + what);
        };
        if (!j.is_object()) bad("top level", "expected {\"sprites\": {...}, \"sheets\": {...}}");
        if (j.contains("sprites")) {
            if (!j["sprites"].is_object()) bad("\"sprites\"", "expected {\"NAME\": {\"ppu\": N, \"pivot\": [x, y]}}");
            for (auto& [n, m] : j["sprites"].items()) {
                std::string where = "sprite \"" + n + "\"";
                if (!m.is_object()) bad(where, "expected {\"ppu\": N, \"pivot\": [x, y]}");
                if (m.contains("ppu") && !(finite(m["ppu"]) && m["ppu"].get<double>() >= 1e-3 && m["ppu"].get<double>() <= 1e6))
                    bad(where, "field \"ppu\": expected pixels per unit from 0.001 to 1000000");
                if (m.contains("pivot")) {
                    const json& pv = m["pivot"];
                    // The size is tested before the items are read, since indexing past the end of
                    // a const JSON array is undefined.
                    if (!pv.is_array() || pv.size() != 2 || !finite(pv[0]) || !finite(pv[1]) ||
                        std::abs(pv[0].get<double>()) > 1e3 || std::abs(pv[1].get<double>()) > 1e3)
                        bad(where, "field \"pivot\": expected [x, y], normally from 0 to 1");
                }
                // Replaces the whole entry, not single fields. If a later root gives a sprite a
                // ppu and a pivot and an earlier root gives only a ppu, the pivot is gone.
                spriteMeta_["sprites"][n] = m;
            }
        }
        if (j.contains("sheets")) {
            if (!j["sheets"].is_object()) bad("\"sheets\"", "expected {\"NAME\": [sprite names]}");
            for (auto& [n, l] : j["sheets"].items()) {
                // A plain value iterates as one item, itself, so without this start a lone string
                // in place of a list would pass the loop.
                bool ok = l.is_array();
                for (auto& e : l) ok = ok && e.is_string();
                if (!ok) bad("sheet \"" + n + "\"", "expected a list of sprite names");
                spriteMeta_["sheets"][n] = l;
            }
        }
    }
}

// Only success is cached: after a failure, the next request for the same name goes to the disk
// again.
SpriteRef Resources::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    auto p = locate("sprites", name, {".png"});
    if (!p) throw ContentError("sprite \"" + name + "\" not found");
    SDL_Surface* conv = nullptr;
    {
        // The inner block ends the redirect before the error below is thrown, so stderr is back to
        // normal by then.
        QuietStderr quiet;
        conv = decode(p->string());
    }
    if (!conv) throw ContentError("sprite \"" + name + "\": " + SDL_GetError());
    return keepSprite(name, conv);
}

void Resources::prefetchSprites(const json& scene) {
#ifndef __EMSCRIPTEN__  // the page runs on one thread: its objects decode their own as they come
    // Every "sprite" the scene names, in any object at any depth and in the templates it uses
    // that are not built yet. A template that cannot be read is left for the loader to report.
    readAhead_.clear();
    // seen stops a template from being read twice, and also ends the walk when templates name each
    // other in a circle.
    std::vector<std::string> names, seen;
    std::function<void(const json&)> collect = [&](const json& j) {
        if (j.is_object()) {
            if (auto it = j.find("sprite"); it != j.end() && it->is_string()) names.push_back(it->get<std::string>());
            if (auto it = j.find("template"); it != j.end() && it->is_string()) {
                const std::string t = it->get<std::string>();
                auto file = templates_.count(t) ? std::nullopt : locate("templates", t, {".json"});
                if (file && std::find(seen.begin(), seen.end(), t) == seen.end()) {
                    seen.push_back(t);
                    try {
                        // Calls parseFile directly and not readJson, so a broken template is not
                        // noted as a file error by this early look.
                        json doc = parseFile(*file, t);
                        collect(doc);
                        readAhead_[t] = std::move(doc);
                    } catch (const ContentError&) {
                    }
                }
            }
        }
        if (j.is_structured())
            for (auto& v : j) collect(v);
    };
    collect(scene);
    struct Job {
        std::string name, file;
        uintmax_t bytes = 0;
        SDL_Surface* surface = nullptr;
    };
    std::vector<Job> jobs;
    for (auto& n : names) {
        // Names already cached or already queued are skipped, so no picture is decoded twice and
        // no cached sprite is replaced.
        if (sprites_.count(n)) continue;
        if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.name == n; })) continue;
        auto p = locate("sprites", n, {".png"});
        std::error_code ec;
        // If the size cannot be read, file_size returns the largest possible number, and the job
        // merely sorts to the front.
        if (p) jobs.push_back({n, p->string(), fs::file_size(*p, ec)});
    }
    // One picture gains nothing from threads; sprite() decodes it when asked. Templates already
    // read ahead stay available.
    if (jobs.size() < 2) return;
    // The biggest first, so the last one to finish is a small one.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.bytes > b.bytes; });
    // Each next++ gives an index to exactly one thread, so every surface is written by a single
    // thread and needs no lock. jobs must not be resized while they run.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < jobs.size();) jobs[i].surface = decode(jobs[i].file);
    };
    // Never more than 4 threads or more than there are jobs. hardware_concurrency may return 0
    // when it does not know, hence the 1: 10 jobs on 8 cores use 4 threads, and on an unknown
    // machine just the calling one.
    const size_t threads = std::min<size_t>({4, jobs.size(), std::max(1u, std::thread::hardware_concurrency())});
    {
        // One redirect around the whole pool. One in each thread would overlap on the same
        // descriptor and could restore it too early or to the wrong target.
        QuietStderr quiet;
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread does a share of the work itself.
        for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
    }
    // A file that did not decode is left to sprite(), which says why.
    for (auto& j : jobs)
        if (j.surface) keepSprite(j.name, j.surface);
#else
    (void)scene;
#endif
}

// conv must not be null. The new sprite holds the pointer from here on, so the caller must not
// free it.
SpriteRef Resources::keepSprite(const std::string& name, SDL_Surface* conv) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->surface = conv;
    s->width = conv->w;
    s->height = conv->h;
    const json& meta = spriteMeta_["sprites"];
    if (meta.contains(name)) {
        const json& m = meta[name];
        // 100 applies to an entry that leaves out ppu; a sprite with no entry at all keeps the
        // value Sprite starts with.
        s->ppu = m.value("ppu", 100.f);
        if (m.contains("pivot") && m["pivot"].is_array() && m["pivot"].size() == 2)
            s->pivot = {m["pivot"][0].get<float>(), m["pivot"][1].get<float>()};
    }
    sprites_[name] = s;
    return s;
}

// A sheet is looked up before a sprite of the same name. Order and repeats follow the list, an
// empty list gives an empty result, and one missing sprite makes the whole call throw.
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
    // Only the path is recorded; the sound file is not opened here.
    c->file = p->string();
    clips_[name] = c;
    return c;
}

std::optional<fs::path> Resources::font(const std::string& name) const {
    return locate("fonts", name, {".ttf", ".otf", ".ttc"});
}

std::shared_ptr<SceneObject> Resources::templateObject(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    // loadingTemplates_ holds the templates being built right now, outermost first. If A uses B
    // and B uses A, the second request for A finds it still in the list and throws instead of
    // recursing.
    if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), name) != loadingTemplates_.end())
        throw ContentError("templates/" + name + ".json: the template contains itself");
    // Templates inside templates, each inside the last: the copies would nest without end.
    if (loadingTemplates_.size() >= kMaxTemplateDepth)
        throw ContentError("templates/" + name + ".json: templates nested more than " +
                           std::to_string(kMaxTemplateDepth) + " deep");
    loadingTemplates_.push_back(name);
    std::shared_ptr<SceneObject> t;
    try {
        t = ContentLoader(*this).loadTemplate(name);
    } catch (...) {
        // Without this a failed load would leave its name behind, and the next try would be
        // reported as a template containing itself.
        loadingTemplates_.pop_back();
        throw;
    }
    loadingTemplates_.pop_back();
    // Stored only once complete, so a template that failed is built anew on the next request.
    templates_[name] = t;
    return t;
}

int Resources::layerNumber(const std::string& name) const {
    // Answered before the project is consulted, so "Default" is 0 whatever the layer list says. If
    // two numbers share another name, the first key in text order wins, "10" before "2".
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
    // A layer without a name is shown as its number, so 7 gives "7"; only 0 has a built-in name.
    return number == 0 ? "Default" : std::to_string(number);
}

int Resources::sortingLayerOrder(const std::string& name) const {
    int dflt = 0;
    if (project_.contains("sortingLayers")) {
        const json& l = project_["sortingLayers"];
        // The order is the position in the list. With ["Back", "Default", "Front"], "Front" gives
        // 2 and an unknown name gives 1, the place of "Default"; if "Default" is not listed,
        // unknown names give 0.
        for (size_t i = 0; i < l.size(); ++i) {
            if (l[i] == name) return int(i);
            if (l[i] == "Default") dflt = int(i);
        }
    }
    return dflt;
}

// value() falls back only when the key is absent and throws on a wrong type, which the check in
// loadProject rules out.
std::string Resources::firstScene() const { return project_.value("firstScene", std::string("AnaMenu")); }

}  // namespace tb
