// The views start the intro music through AudioController::playBgmNow: it prepares the players
// and starts the track without waiting, and a track that cannot start is reported, not thrown.
#include "audio/audio_controller.h"
#include "fake_clock.h"
#include "game_fakes.h"

#include <gtest/gtest.h>

#include <QMetaObject>

using namespace bk;
using namespace bk::testing;

namespace {

struct Rig {
    FakeAudioPlayer *bgm = nullptr;
    int playersMade = 0;
    AudioController audio{std::make_shared<FolderAssetSource>(QStringLiteral("data")),
                          std::make_shared<FakeClock>(), [this]() -> std::unique_ptr<AudioPlayer> {
                              auto p = std::make_unique<FakeAudioPlayer>();
                              if (playersMade++ == 0) bgm = p.get();
                              return p;
                          }};
};

} // namespace

TEST(PlayBgmNow, FromQmlPreparesThePlayersAndLoopsTheTrack) {
    Rig r;
    // Called the way a view calls it: through the meta-object.
    ASSERT_TRUE(QMetaObject::invokeMethod(&r.audio, "playBgmNow", Q_ARG(QString, "assets/audio/intro.mp3")));
    EXPECT_TRUE(r.audio.isInitialized());
    ASSERT_NE(r.bgm, nullptr);
    EXPECT_TRUE(r.bgm->playing);
    EXPECT_EQ(r.bgm->current, "intro.mp3");
    EXPECT_TRUE(r.bgm->log.contains("loop"));
    EXPECT_EQ(r.audio.bgmAsset(), QStringLiteral("audio/intro.mp3"));
}

TEST(PlayBgmNow, WhileMutedOnlyRemembersTheTrack) {
    Rig r;
    r.audio.muted = true;
    r.audio.playBgmNow(QStringLiteral("assets/audio/intro.mp3"));
    ASSERT_NE(r.bgm, nullptr);
    EXPECT_FALSE(r.bgm->playing);
    EXPECT_EQ(r.audio.bgmAsset(), QStringLiteral("audio/intro.mp3"));
}

TEST(PlayBgmNow, ATrackThatCannotStartIsReportedAndNotThrown) {
    Rig r;
    r.audio.init();
    r.bgm->failAll = true;
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(r.audio.playBgmNow(QStringLiteral("assets/audio/intro.mp3")));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Runtime error: cannot play"), std::string::npos) << err;
    EXPECT_NE(err.find("intro.mp3"), std::string::npos) << err;
    EXPECT_FALSE(r.bgm->playing);
}
