/*
 * Reads the ad settings from JSON and checks them field by field, so a wrong file stops with a
 * ContentError that names the field. load fetches the file and hands it to parse, which builds the
 * result from the small helpers.
 */
#include "AdsConfig.h"

#include <nlohmann/json.hpp>

#include "../content/Resources.h"

namespace tb {

namespace {

const char* kFile = "ads.json";

// `where` is only the prefix for messages: "production." with key "banner" reports
// "production.banner". The result points into `j`, which must outlive it.
const nlohmann::json& member(const nlohmann::json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) throw ContentError(std::string(kFile) + ": missing \"" + where + key + "\"");
    return j.at(key);
}

std::string text(const nlohmann::json& j, const char* key, const std::string& where = "") {
    const auto& v = member(j, key, where);
    if (!v.is_string()) throw ContentError(std::string(kFile) + ": \"" + where + key + "\": expected a string");
    return v.get<std::string>();
}

AdUnits unitsAt(const nlohmann::json& j, const char* key) {
    const auto& u = member(j, key, "");
    std::string where = std::string(key) + ".";
    return {text(u, "banner", where), text(u, "interstitial", where), text(u, "rewarded", where)};
}

}  // namespace

// An empty id is not a test unit, even if a test unit in the file is empty too.
bool AdsConfig::isTestUnit(const std::string& unitId) const {
    return !unitId.empty() && (unitId == test.banner || unitId == test.interstitial || unitId == test.rewarded);
}

AdsConfig AdsConfig::parse(const nlohmann::json& j) {
    AdsConfig c;
    c.appId = text(j, "appId");
    const auto& t = member(j, "TEST", "");
    if (!t.is_boolean()) throw ContentError(std::string(kFile) + ": \"TEST\": expected true or false");
    c.TEST = t.get<bool>();
    c.production = unitsAt(j, "production");
    c.test = unitsAt(j, "test");
    // The block may be left out, which keeps the defaults of Look; once present, it needs all five
    // strings.
    if (j.contains("simulation")) {
        const auto& s = j["simulation"];
        const std::string where = "simulation.";
        c.simulation = {text(s, "sortingLayer", where), text(s, "panelSprite", where), text(s, "closeSprite", where),
                        text(s, "videoSprite", where), text(s, "interstitialSprite", where)};
    }
    return c;
}

AdsConfig AdsConfig::load(const Resources& resources) {
    nlohmann::json j = resources.readJson("", "ads");
    try {
        return parse(j);
    } catch (const ContentError& e) {
        // Notes the message with the resources, then passes the same exception on; errors from
        // readJson above do not come through here.
        resources.noteFileError(e.what());
        throw;
    }
}

}  // namespace tb
