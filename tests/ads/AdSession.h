#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/SimRunner.h"

namespace tbtest {

// A session of the real game in tombik-sim, built up line by line of scripted input and
// replayed from the start for every look at it: the trace and the final dump.
struct AdSession {
    TempDir tmp;
    std::vector<std::string> input;  // JSON lines
    std::vector<std::string> args;   // extra runner arguments

    struct Run {
        std::vector<nlohmann::json> trace;
        nlohmann::ordered_json dump;
        // The first frame an event with these fields appears at, or -1.
        long frameOf(const nlohmann::json& fields) const;
        // The events of frames [from, to).
        std::vector<nlohmann::json> between(long from, long to) const;
        bool active(const std::string& path) const;
        nlohmann::ordered_json world(const std::string& path) const;
        int field(const std::string& path, const std::string& type, const std::string& name) const;
    };

    void tap(long frame, const nlohmann::ordered_json& world);
    void tapScreen(long frame, float x, float y);
    void back(long frame);
    // Appends a recorded level input shifted to start at `offset`; returns its last frame.
    long append(const std::string& recording, long offset);
    Run play(long frames, const std::string& screenshot = {});

    // From the main menu through "play" into the level stored under "KaldigimLevel" and its
    // recorded win; returns the frame the level's win menu is up by.
    long winFromTheMenu(int level);
};

}  // namespace tbtest
