#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/content/Resources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "platform/store/Settings.h"

namespace tbtest {

// A temporary folder that is removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
};

// An engine over a content folder (the fixture content by default) with a captured trace.
struct EngineHarness {
    explicit EngineHarness(std::filesystem::path content = defaultContent(), uint64_t seed = 1);
    static std::filesystem::path defaultContent();
    // Runs n frames of 1/60 s.
    void frames(int n, float dt = 1.f / 60.f);
    std::string trace() const { return traceOut.str(); }

    TempDir data;
    std::ostringstream traceOut;
    tb::Trace traceSink;
    tb::Log log{traceSink};
    tb::Resources resources;
    tb::Settings settings;
    tb::Input input;
    std::unique_ptr<tb::Engine> engine;
};

}  // namespace tbtest
