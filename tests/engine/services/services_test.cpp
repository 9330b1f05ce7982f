/*
 * Checks that the global access point for services hands out a local games service by default,
 * keeps returning the same one, and swaps it when told to. Sign-in state belongs to the service
 * object, so it serves to tell a fresh service from a used one.
 */
#include "engine/services/services.h"

#include <gtest/gtest.h>

#include "engine/services/local_games_service.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class ServicesTest : public testing::EngineTest {
protected:
    // The services are global, so they are reset on both sides of a test to keep a sign-in or a
    // replacement from leaking between tests.
    ServicesTest() { ResetServices(); }
    ~ServicesTest() override { ResetServices(); }
};

TEST_F(ServicesTest, GamesIsTheLocalServiceUntilReplaced) {
    GamesService& standard = Services::Games();
    EXPECT_NE(dynamic_cast<LocalGamesService*>(&standard), nullptr);
    EXPECT_EQ(&Services::Games(), &standard);

    bool signedIn = false;
    Services::Games().Authenticate([&](bool success) { signedIn = success; });
    Tick();
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(Services::Games().UserId(), "LocalPlayer");

    auto replacement = std::make_unique<LocalGamesService>(
        LocalGamesServiceOptions{.folder = {}, .signInUser = std::nullopt, .latencySeconds = 0});
    // Ownership moves away in the next call, so the plain pointer is taken first, for comparing
    // identity.
    GamesService* replaced = replacement.get();
    Services::SetGames(std::move(replacement));
    EXPECT_EQ(&Services::Games(), replaced);
    EXPECT_FALSE(Services::Games().IsAuthenticated());

    // Back to a fresh default, whether by setting none or by the reset.
    Services::SetGames(nullptr);
    EXPECT_NE(dynamic_cast<LocalGamesService*>(&Services::Games()), nullptr);
    EXPECT_FALSE(Services::Games().IsAuthenticated());
    // A null callback is accepted; the sign-in still completes on the next tick.
    Services::Games().Authenticate(nullptr);
    Tick();
    EXPECT_TRUE(Services::Games().IsAuthenticated());
    ResetServices();
    EXPECT_FALSE(Services::Games().IsAuthenticated());
}

}  // namespace
}  // namespace engine
