// Test entry point: quiet logs unless asked, and a clean engine for every test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {
class EngineReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { eng::Engine::Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        eng::Engine::Reset();
        eng::Debug::StopCapture();
    }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("GETAWAY_TEST_LOG")) eng::Debug::SetQuiet(true);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineReset);
    return RUN_ALL_TESTS();
}
