/*
 * Gives tests a throwaway folder and a quiet engine whose settings file lives in it.
 */
#include "EngineFixture.h"

#include <random>

namespace tbtest {

TempDir::TempDir() {
    // Seeded once per process; each later folder takes the next number.
    static std::mt19937 rng(std::random_device{}());
    path = std::filesystem::temp_directory_path() / ("tombik-test-" + std::to_string(rng()));
    std::filesystem::create_directories(path);
}
TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::filesystem::path EngineHarness::defaultContent() { return std::filesystem::path(TOMBIK_TEST_DIR) / "fixtures" / "content"; }

EngineHarness::EngineHarness(std::filesystem::path content, uint64_t seed)
    : resources({content}), settings(data.path / "settings.json") {
    traceSink.setSink(&traceOut);
    log.setQuiet(true);
    tb::EngineConfig cfg;
    cfg.seed = seed;
    engine = std::make_unique<tb::Engine>(resources, settings, input, log, cfg);
}

void EngineHarness::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine->tick(dt);
}

}  // namespace tbtest
