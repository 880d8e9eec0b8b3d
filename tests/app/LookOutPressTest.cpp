// The look-out button zooms the camera on the frame it is pressed; the press is the button's
// alone, whichever of the button and the throwing point the scene lists first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/EngineFixture.h"
#include "support/LevelRun.h"
#include "support/SimRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// level51 (the button in the top-right corner at (6.1, 4.2)) as it ships and with the
// button moved ahead of everything else in the scene.
TEST(LookOutPressTest, APressOnTheButtonZoomsAndNeverAims) {
    tbtest::TempDir tmp;
    const fs::path content = tmp.path / "content";
    fs::copy(TOMBIK_CONTENT_DIR, content, fs::copy_options::recursive);
    json scene = json::parse(tbtest::readFile(content / "scenes" / "level51.json"));
    json& objects = scene["objects"];
    json button = objects.back();
    objects.erase(objects.size() - 1);
    objects.insert(objects.begin(), button);
    std::ofstream(content / "scenes" / "level51first.json") << scene.dump(1);
    int balls = -1;  // as the level gives them
    for (const json& o : objects)
        if (o.value("template", "") == "TombikMain") balls = o["components"][0]["TopSayisi"];
    ASSERT_GT(balls, 0);

    const fs::path input = tmp.path / "input.jsonl";
    std::ofstream(input) << R"({"frame":5,"type":"touch","phase":"began","world":[0,-1.62]}
{"frame":6,"type":"touch","phase":"ended","world":[0,-1.62]}
{"frame":20,"type":"touch","phase":"began","world":[6.1,4.2]}
{"frame":22,"type":"touch","phase":"ended","world":[6.1,4.2]}
)";
    for (const char* name : {"level51", "level51first"}) {
        SCOPED_TRACE(name);
        tbtest::LevelRun r = tbtest::playLevel(name, input, 1, {"--content", content.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ((*r.object("TombikMain"))["components"][0]["fields"]["TopSayisi"], balls) << "no ball spent";
        EXPECT_FALSE(r.shown("TombikMain/AtmaNoktasi/Noktalar")) << "no aim";
        EXPECT_GT((*r.object("Main Camera"))["components"][0]["fields"]["orthographicSize"].get<float>(), 5.f)
            << "the camera stood back";
    }
}

}  // namespace
