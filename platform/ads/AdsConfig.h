#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tb {

class Resources;

struct AdUnits {
    std::string banner, interstitial, rewarded;
};

// The ad network's build settings, from ads.json in the content: the app id, the production
// units, the network's test units and the switch between them, and how the simulated
// network draws its ads (sprite names and the sorting layer above the game).
struct AdsConfig {
    std::string appId;
    bool TEST = false;
    AdUnits production;
    AdUnits test;

    struct Look {
        std::string sortingLayer = "Default";
        std::string panelSprite, closeSprite, videoSprite, interstitialSprite;
    } simulation;

    const AdUnits& units() const { return TEST ? test : production; }
    bool isTestUnit(const std::string& unitId) const;

    // Throws ContentError naming ads.json and the field when the file is missing or wrong.
    static AdsConfig load(const Resources& resources);
    static AdsConfig parse(const nlohmann::json& j);
};

}  // namespace tb
