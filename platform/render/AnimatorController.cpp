/*
 * Loads an animation file into a controller whose transitions hold indices instead of names, so
 * Animator can test them each frame without comparing strings. load() shares one parsed controller
 * among its current users and hands new JSON to parse(). parse() reads parameters and states
 * before the start state and the transitions, because those refer to them by name. Malformed
 * content throws ContentError, and a half-built controller is neither returned nor cached.
 */
#include "AnimatorController.h"

#include <map>
#include <nlohmann/json.hpp>

#include "../content/Resources.h"

namespace tb {

namespace {

using nlohmann::json;

// The result refers into j and lasts only as long as it does. contains is asked first because
// operator[] on a const json requires the key to exist.
const std::string& text(const json& j, const char* key, const std::string& where) {
    if (!j.contains(key) || !j[key].is_string()) throw ContentError(where + ": expected \"" + key + "\" with a name");
    return j[key].get_ref<const std::string&>();
}

}  // namespace

// The index is also the parameter's slot in Animator's values_; -1 means no such name.
int AnimatorController::parameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

// parse() also calls this while the list is still growing, to find a repeated name.
int AnimatorController::state(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(Resources& res, const std::string& name) {
    // Weak pointers let a controller go with its last user; the next load then parses the file
    // afresh.
    static std::map<std::string, std::weak_ptr<const AnimatorController>> cache;
    std::string file = "animations/" + name + ".json";
    auto path = res.locate("animations", name, {".json"});
    // Keyed by the located path, so one name found in two places gets two entries.
    std::string key = path ? path->string() : file;
    if (auto hit = cache[key].lock()) return hit;
    // Errors from reading go straight to the caller; only those from parse() are noted below.
    const nlohmann::json j = res.readJson("animations", name);
    std::shared_ptr<const AnimatorController> c;
    try {
        c = std::make_shared<const AnimatorController>(parse(j, file, res));
    } catch (const ContentError& e) {
        // Valid JSON of the wrong shape is as broken as bad JSON: the scene reports the file.
        res.noteFileError(e.what());
        throw;
    }
    // Reached only after a full parse, so a broken file is tried again at the next request.
    cache[key] = c;
    return c;
}

AnimatorController AnimatorController::parse(const json& j, const std::string& file, Resources& res) {
    AnimatorController c;
    c.file = file;
    std::string where = file;
    try {
        if (!j.is_object()) throw ContentError("expected an object with \"states\"");
        if (j.contains("parameters")) {
            where = file + ": \"parameters\"";
            if (!j["parameters"].is_object()) throw ContentError("expected {\"name\": \"bool\" or \"trigger\"}");
            // A json object is walked in key order, not file order: "kolsalla" gets index 0 and
            // "mutlu" 1, however the file lists them.
            for (auto& [n, kind] : j["parameters"].items()) {
                if (kind == "bool")
                    c.parameters.push_back({n, Kind::Bool});
                else if (kind == "trigger")
                    c.parameters.push_back({n, Kind::Trigger});
                else
                    throw ContentError("\"" + n + "\" is " + kind.dump() + "; expected \"bool\" or \"trigger\"");
            }
        }

        where = file + ": \"states\"";
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            throw ContentError("expected a list of states");
        for (size_t i = 0; i < j["states"].size(); ++i) {
            const json& s = j["states"][i];
            where = file + ": state " + std::to_string(i);
            if (!s.is_object()) throw ContentError("expected an object");
            std::string n = text(s, "name", where);
            where = file + ": state \"" + n + "\"";
            // state() returns the first match, so a second state of the same name could never be
            // reached.
            if (c.state(n) >= 0) throw ContentError("the name is used twice");
            c.states.push_back({n, AnimationClip::parse(s, res)});
        }

        where = file;
        // Looked up once all states are in, so it may name a later one.
        if (j.contains("start")) {
            c.start = c.state(text(j, "start", where));
            if (c.start < 0) throw ContentError("\"start\" names no state");
        }

        if (j.contains("transitions")) {
            const json& ts = j["transitions"];
            if (!ts.is_array()) throw ContentError("\"transitions\": expected a list");
            for (size_t i = 0; i < ts.size(); ++i) {
                where = file + ": transition " + std::to_string(i);
                const json& t = ts[i];
                if (!t.is_object()) throw ContentError("expected an object");
                Transition tr;
                const std::string& from = text(t, "from", where);
                // The word "any" is tested first, so a state of that name can be a target but not
                // a source.
                tr.from = from == "any" ? Transition::kAny : c.state(from);
                if (tr.from == -1 && from != "any") throw ContentError("\"from\": no state \"" + from + "\"");
                tr.to = c.state(text(t, "to", where));
                if (tr.to < 0) throw ContentError("\"to\": no state \"" + t["to"].get<std::string>() + "\"");
                if (t.contains("trigger")) {
                    const std::string& n = text(t, "trigger", where);
                    tr.trigger = c.parameter(n);
                    if (tr.trigger < 0 || c.parameters[size_t(tr.trigger)].kind != Kind::Trigger)
                        throw ContentError("\"trigger\": \"" + n + "\" is not a trigger parameter");
                }
                if (t.contains("when")) {
                    if (!t["when"].is_object()) throw ContentError("\"when\": expected {\"flag\": true or false}");
                    // Each flag is kept as an index and a wanted value: with the parameters above,
                    // {"mutlu": true} becomes {1, true}, which Animator compares with values_[1].
                    for (auto& [n, v] : t["when"].items()) {
                        int p = c.parameter(n);
                        if (p < 0 || c.parameters[size_t(p)].kind != Kind::Bool)
                            throw ContentError("\"when\": \"" + n + "\" is not a bool parameter");
                        if (!v.is_boolean()) throw ContentError("\"when\": \"" + n + "\" needs true or false");
                        tr.when.push_back({p, v.get<bool>()});
                    }
                }
                // An explicit false counts as absent, so a transition with only "atEnd": false is
                // refused below, as is one with only an empty "when".
                if (t.contains("atEnd")) {
                    if (!t["atEnd"].is_boolean()) throw ContentError("\"atEnd\": expected true or false");
                    tr.atEnd = t["atEnd"].get<bool>();
                }
                // With nothing to wait for it would fire on every frame.
                if (tr.trigger < 0 && tr.when.empty() && !tr.atEnd)
                    throw ContentError("needs a \"trigger\", a \"when\" or \"atEnd\"");
                // File order is kept because Animator takes the first transition that holds.
                c.transitions.push_back(std::move(tr));
            }
        }
    } catch (const ContentError& e) {
        // where tells how far the reading had come, which AnimationClip::parse cannot know. An fps
        // of 0 in state "idle" of hero.json reads: animations/hero.json: state "idle": "fps":
        // expected more than 0 frames per second.
        throw ContentError(where + ": " + e.what());
    }
    return c;
}

}  // namespace tb
