// The way out during start-up: a quit while the typefaces are still being built stops and
// joins the build's workers before stop_client returns, and the build holds what they
// read until then.
#include <gtest/gtest.h>

#include <memory>

#include "network/client_services.hpp"
#include "startup/startup.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using StopClientTest = test::WindowTest;

TEST_F(StopClientTest, AQuitDuringTheTypefaceBuildJoinsItsWorkers) {
    testing::ClientServices s;
    RlBackend& backend = rl();
    backend.font_build = std::make_shared<FontBuild>();
    backend.font_build->start_workers();
    const std::weak_ptr<FontBuild> build = backend.font_build;
    ASSERT_FALSE(build.lock()->all_taken()) << "the quit comes while the build runs";

    stop_client(*s.app);

    EXPECT_TRUE(build.expired()) << "the build, and with it its workers, outlived stop_client";
    EXPECT_EQ(backend.font_build, nullptr);
}

}  // namespace
}  // namespace quillfen
