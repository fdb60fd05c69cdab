// The audio controller's rules on fake players and the fake clock: restarts, mute, ducking under
// effects and its return, volume clamping, asset paths and start failures.
#include "audio/audio_controller.h"
#include "coro_wait.h"
#include "fake_clock.h"
#include "game_fakes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace bk;
using namespace bk::testing;

namespace {

// A fake player that also keeps the full paths it was asked to play.
class PathPlayer : public FakeAudioPlayer {
public:
    QCoro::Task<> play(QString filePath) override {
        // Recorded before the move empties filePath. The inherited log shows only the file name,
        // as in "play:lock.mp3", so a wrong folder would go unnoticed without this list.
        paths << filePath;
        return FakeAudioPlayer::play(std::move(filePath));
    }
    QStringList paths;
};

// One controller on fake players under the data folder "data"; the first player made is the
// background player, the second the effect player.
struct Rig {
    // The members above audio must stay above it: they are initialised in declaration order, the
    // clock is passed to the controller, and the factory writes to the other three through this.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Both pointers only observe players that the controller owns, and they are null until it
    // first makes its players. A test must call into audio before it touches them.
    PathPlayer *bgm = nullptr;
    PathPlayer *sfx = nullptr;
    int playersMade = 0;
    AudioController audio{std::make_shared<FolderAssetSource>(QStringLiteral("data")), clock,
                          [this]() -> std::unique_ptr<AudioPlayer> {
                              // The raw pointer is taken before ownership passes to the controller
                              // with the return.
                              auto p = std::make_unique<PathPlayer>();
                              (playersMade++ == 0 ? bgm : sfx) = p.get();
                              return p;
                          }};

    // Returns when the task has finished, so the logs can be checked straight away. An exception
    // from the task comes out here, which the EXPECT_THROW checks rely on.
    void run(QCoro::Task<> task) { waitFor(std::move(task)); }
    void playBgm(const char *name) { run(audio.playBgm(QStringLiteral("assets/audio/") + name)); }
    void playSfx(const char *name) { run(audio.playSfxExclusive(QStringLiteral("assets/audio/") + name)); }
    void toggleMute() { run(audio.toggleMute()); }
};

using Steps = std::function<void(Rig &)>;

} // namespace

TEST(AudioController, PreparesBothPlayersOnceOnFirstUse) {
    Rig r;
    EXPECT_EQ(r.playersMade, 0) << "a window that plays nothing opens no player";
    r.run(r.audio.setBgmVolume(0.5));
    ASSERT_EQ(r.playersMade, 2);
    // The first three entries come from one call: "loop" and "volume:1" prepare the player, and
    // "volume:0.5" is the request itself.
    EXPECT_EQ(r.bgm->log, QStringList({"loop", "volume:1", "volume:0.5"}));
    EXPECT_EQ(r.sfx->log, QStringList({"once", "volume:1"}));
    r.playBgm("intro.mp3");
    r.playSfx("lock.mp3");
    r.toggleMute();
    EXPECT_EQ(r.playersMade, 2);
    // One "loop" and one "once" make 2; a second preparation of either player would raise the sum.
    EXPECT_EQ(r.bgm->log.count("loop") + r.sfx->log.count("once"), 2) << "init ran again";
}

TEST(AudioController, PlayBgmAlwaysStartsTheTrackFromItsBeginning) {
    Rig r;
    r.playBgm("question.mp3");
    // Drops the entries of the preparation and the first start, so that only the restart is
    // compared.
    r.bgm->log.clear();
    r.playBgm("question.mp3");
    EXPECT_EQ(r.bgm->log, QStringList({"stop", "volume:1", "play:question.mp3"}))
        << "the same track restarts";
    r.bgm->log.clear();
    r.run(r.audio.switchBgm(QStringLiteral("assets/audio/thinking.mp3")));
    EXPECT_EQ(r.bgm->log, QStringList({"stop", "volume:1", "play:thinking.mp3"}));
    // The controller keeps the name without the leading "assets/", although it was passed in with
    // it.
    EXPECT_EQ(r.audio.bgmAsset(), QStringLiteral("audio/thinking.mp3"));
    EXPECT_TRUE(r.bgm->playing);
}

TEST(AudioController, NormalizeAssetRemovesOnlyALeadingAssetsFolder) {
    // The prefix counts only when it is exact, lower case, at the very start and followed by a
    // slash, and it is removed once: "assets/assets/x.mp3" keeps its second folder.
    const struct {
        const char *in, *out;
    } cases[] = {
        {"assets/audio/intro.mp3", "audio/intro.mp3"},
        {"audio/intro.mp3", "audio/intro.mp3"},
        {"assets/assets/x.mp3", "assets/x.mp3"},
        {"assets/", ""},
        {"assets", "assets"},
        {"Assets/audio/x.mp3", "Assets/audio/x.mp3"},
        {"/assets/audio/x.mp3", "/assets/audio/x.mp3"},
        {"my_assets/x.mp3", "my_assets/x.mp3"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AudioController::normalizeAsset(c.in), QString(c.out)) << c.in;

    // With or without the prefix, the player gets the file under the data folder's assets.
    Rig r;
    r.run(r.audio.playSfxExclusive(QStringLiteral("assets/audio/lock.mp3")));
    r.run(r.audio.playSfxExclusive(QStringLiteral("audio/lock.mp3")));
    r.run(r.audio.playBgm(QStringLiteral("audio/intro.mp3")));
    // Both spellings lead to the same file, because the prefix is taken off first and the data
    // folder's "assets" is put in front afterwards.
    EXPECT_EQ(r.sfx->paths, QStringList({"data/assets/audio/lock.mp3", "data/assets/audio/lock.mp3"}));
    EXPECT_EQ(r.bgm->paths, QStringList({"data/assets/audio/intro.mp3"}));
}

TEST(AudioController, MutingSilencesBothPlayersAndPlayBgmOnlyRemembers) {
    Rig r;
    int changed = 0;
    QObject::connect(&r.audio, &AudioController::mutedChanged, [&] { ++changed; });
    r.playBgm("question.mp3");
    r.playSfx("lock.mp3");
    r.bgm->log.clear();
    r.sfx->log.clear();
    r.toggleMute();
    EXPECT_TRUE(r.audio.isMuted());
    EXPECT_EQ(changed, 1);
    // The background is paused, not stopped, so that it can resume from its place on unmute; the
    // effect is stopped for good.
    EXPECT_EQ(r.bgm->log, QStringList({"pause"}));
    EXPECT_EQ(r.sfx->log, QStringList({"stop"})) << "a sounding effect is cut off";

    r.bgm->log.clear();
    r.playBgm("thinking.mp3");
    EXPECT_TRUE(r.bgm->log.isEmpty()) << r.bgm->log.join(' ').toStdString();
    EXPECT_EQ(r.audio.bgmAsset(), QStringLiteral("audio/thinking.mp3"));
    // The wanted track and the loaded one now differ. That difference is what makes the next
    // unmute start a track instead of resuming one.
    EXPECT_EQ(r.bgm->current, "question.mp3");
    EXPECT_TRUE(r.bgm->paused);
}

// What the background player is told when sound is switched back on, after the given steps.
TEST(AudioController, UnmuteResumesOrStartsTheWantedTrack) {
    // Each row's steps must leave the controller muted. unmuteLog holds only what the background
    // player is told by the unmute that follows.
    const struct {
        const char *name;
        Steps before;
        QStringList unmuteLog;
    } cases[] = {
        {"the paused track resumes at the background volume",
         [](Rig &r) {
             r.playBgm("question.mp3");
             r.toggleMute();
         },
         {"volume:1", "resume"}},
        {"the same track asked for again while muted resumes",
         [](Rig &r) {
             r.playBgm("question.mp3");
             r.toggleMute();
             r.playBgm("question.mp3");
         },
         {"volume:1", "resume"}},
        {"a track changed while muted starts from its beginning",
         [](Rig &r) {
             r.playBgm("question.mp3");
             r.toggleMute();
             r.playBgm("thinking.mp3");
         },
         {"stop", "volume:1", "play:thinking.mp3"}},
        {"a first track asked for while muted starts",
         [](Rig &r) {
             // No track was loaded before muting, so there is nothing to resume and unmuting makes
             // a full start.
             r.toggleMute();
             r.playBgm("intro.mp3");
         },
         {"stop", "volume:1", "play:intro.mp3"}},
        {"a volume set while muted applies on unmute",
         [](Rig &r) {
             r.playBgm("question.mp3");
             r.toggleMute();
             r.run(r.audio.setBgmVolume(0.3));
         },
         {"volume:0.3", "resume"}},
        {"a track that never started cannot resume and is played afresh",
         [](Rig &r) {
             // Creates the players without starting a track, so that r.bgm exists when the failure
             // is switched on.
             r.audio.init();
             r.bgm->failAll = true;
             // The failed start leaves the track wanted but not loaded. Unmuting therefore tries
             // "resume" first and, when that does not work, goes through the full start, which
             // explains the five entries.
             EXPECT_THROW(r.playBgm("question.mp3"), AudioError);
             r.bgm->failAll = false;
             r.toggleMute();
         },
         {"volume:1", "resume", "stop", "volume:1", "play:question.mp3"}},
        {"nothing wanted, nothing played", [](Rig &r) { r.toggleMute(); }, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        c.before(r);
        // Guards the row itself: if its steps left the sound on, the toggle below would mute and
        // the comparison would mean nothing.
        ASSERT_TRUE(r.audio.isMuted());
        // Removes what the preparing steps sent, such as the "pause" of muting.
        r.bgm->log.clear();
        r.toggleMute();
        EXPECT_FALSE(r.audio.isMuted());
        EXPECT_EQ(r.bgm->log, c.unmuteLog);
    }
}

TEST(AudioController, EachEffectCutsOffTheLastAndDucksTheBackground) {
    Rig r;
    r.playBgm("question.mp3");
    r.run(r.audio.setBgmVolume(0.7));
    r.sfx->log.clear();
    for (const char *effect : {"lock.mp3", "correct.mp3", "wrong.mp3"}) {
        // An impossible value, so each effect has to set the ducked volume itself; the 0.2 left by
        // the previous effect would otherwise hide a missing command.
        r.bgm->volume = -1;
        r.playSfx(effect);
        EXPECT_EQ(r.bgm->volume, 0.2) << effect;
    }
    // Each effect is preceded by its own "stop", the first one too, although nothing was sounding
    // then.
    EXPECT_EQ(r.sfx->log,
              QStringList({"stop", "play:lock.mp3", "stop", "play:correct.mp3", "stop", "play:wrong.mp3"}));
    EXPECT_EQ(r.audio.sfxGeneration(), 3);

    r.bgm->log.clear();
    r.sfx->finish();
    EXPECT_TRUE(r.bgm->log.isEmpty()) << "the end handler waits one turn of the event loop";
    // Runs the pending end handler, which restores the 0.7 set above and not the full volume.
    r.clock->settle();
    EXPECT_EQ(r.bgm->log, QStringList({"volume:0.7", "resume"}));
    // The wait yields to the event loop without letting any time pass on the clock.
    EXPECT_EQ(r.clock->elapsedMs(), 0);
}

// The background player's commands from the end of an effect through the one-turn wait that
// follows it, with the given steps before the end and during the wait.
TEST(AudioController, TheEndOfAnEffectLetsTheBackgroundReturn) {
    // An empty before or duringWait means no steps. The log covers everything after the effect has
    // started, so the command that ducked the background for it is not in there.
    const struct {
        const char *name;
        Steps before, duringWait;
        QStringList log;
    } cases[] = {
        {"the wanted track returns at the background volume",
         [](Rig &r) { r.playBgm("question.mp3"); },
         {},
         {"volume:1", "resume"}},
        {"no track wanted: only the volume returns", {}, {}, {"volume:1"}},
        {"the volume set during the effect is the one restored",
         [](Rig &r) {
             r.playBgm("question.mp3");
             r.run(r.audio.setBgmVolume(0.02));
         },
         {},
         {"volume:0.02", "resume"}},
        {"a new effect during the wait keeps the background ducked",
         [](Rig &r) { r.playBgm("question.mp3"); },
         [](Rig &r) { r.playSfx("correct.mp3"); },
         {"volume:0.2"}},
        {"muting during the wait keeps the background silent",
         [](Rig &r) { r.playBgm("question.mp3"); },
         [](Rig &r) { r.toggleMute(); },
         {"pause"}},
        {"a track that never started is played afresh",
         [](Rig &r) {
             // The player has to exist before it can be told to fail. The failed track stays
             // wanted, so the end of the effect tries to resume it and then starts it in full.
             r.audio.init();
             r.bgm->failAll = true;
             EXPECT_THROW(r.playBgm("question.mp3"), AudioError);
             r.bgm->failAll = false;
         },
         {},
         {"volume:1", "resume", "stop", "volume:1", "play:question.mp3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        // Calling an empty std::function would throw, so rows without steps are skipped here and
        // below.
        if (c.before) c.before(r);
        r.playSfx("lock.mp3");
        // Since the first effect's ducking is cleared here, the "volume:0.2" expected in one row
        // can only come from the second effect.
        r.bgm->log.clear();
        r.sfx->finish();
        // Runs between the effect's end and the pending return of the background, the gap in which
        // a new effect or a mute has to cancel that return.
        if (c.duringWait) c.duringWait(r);
        r.clock->settle();
        EXPECT_EQ(r.bgm->log, c.log);
    }
}

TEST(AudioController, TheBackgroundReturnsOnlyAfterTheLastOfQuickEffectsEnds) {
    Rig r;
    r.playBgm("question.mp3");
    r.playSfx("lock.mp3");
    r.sfx->finish();
    r.playSfx("correct.mp3"); // starts within the wait after the lock's end
    // Lets the wait after the first effect run out while the second one sounds; that outdated end
    // must not bring the background back.
    r.clock->settle();
    r.playSfx("wrong.mp3"); // cuts off the correct chime: no end of its own
    r.clock->settle();
    EXPECT_EQ(r.bgm->volume, 0.2);
    EXPECT_FALSE(r.bgm->log.contains("resume"));
    r.sfx->finish();
    r.clock->settle();
    EXPECT_EQ(r.bgm->volume, 1.0);
    // Three effects started and two ended, yet only the end of the last one resumes the
    // background.
    EXPECT_EQ(r.bgm->log.count("resume"), 1);
}

TEST(AudioController, AnEffectWhileMutedIsNotPlayed) {
    Rig r;
    r.playBgm("question.mp3");
    r.toggleMute();
    // Compared with its earlier value because the generation counts started effects; no change
    // shows that the muted request was dropped before it was counted.
    const int64_t generation = r.audio.sfxGeneration();
    r.bgm->log.clear();
    r.sfx->log.clear();
    r.playSfx("correct.mp3");
    EXPECT_EQ(r.audio.sfxGeneration(), generation);
    EXPECT_TRUE(r.sfx->log.isEmpty()) << r.sfx->log.join(' ').toStdString();
    EXPECT_TRUE(r.bgm->log.isEmpty()) << "the background is not ducked";
}

TEST(AudioController, SetBgmVolumeClampsToTheUnitRange) {
    const struct {
        double in, stored;
    } cases[] = {{1.5, 1.0}, {-1, 0.0}, {0.02, 0.02}, {0.0, 0.0}, {1.0, 1.0}};
    // A fresh rig per value, so a volume left by the previous row cannot satisfy the check.
    for (const auto &c : cases) {
        Rig r;
        r.run(r.audio.setBgmVolume(c.in));
        EXPECT_EQ(r.audio.bgmVolume(), c.stored) << c.in;
        // Exact comparison works because the player receives the stored value without further
        // arithmetic.
        EXPECT_EQ(r.bgm->volume, c.stored) << c.in;
        r.playBgm("intro.mp3");
        EXPECT_EQ(r.bgm->volume, c.stored) << "playBgm uses the stored volume, " << c.in;
    }
}

TEST(AudioController, AFailedStartReachesTheCallerAndTheNewStateStays) {
    Rig r;
    // Makes the players, so that the lists of failing files can be set before anything is played.
    r.audio.init();
    r.bgm->failing = {"question.mp3"};
    r.sfx->failing = {"wrong.mp3"};
    EXPECT_THROW(r.playBgm("question.mp3"), AudioError);
    // The wanted track is recorded although its start failed, so the controller can try it again
    // later.
    EXPECT_EQ(r.audio.bgmAsset(), QStringLiteral("audio/question.mp3"));
    EXPECT_THROW(r.run(r.audio.switchBgm(QStringLiteral("assets/audio/question.mp3"))), AudioError);
    EXPECT_THROW(r.playSfx("wrong.mp3"), AudioError);
    // The failed effect has been counted as well: the generation rises with the attempt, not with
    // its success.
    EXPECT_EQ(r.audio.sfxGeneration(), 1);

    // The controller keeps working after the failures.
    r.playBgm("intro.mp3");
    // Only the listed files fail, so these starts show that no failure state is left in the
    // controller.
    r.playSfx("lock.mp3");
    EXPECT_EQ(r.bgm->current, "intro.mp3");
    EXPECT_EQ(r.sfx->current, "lock.mp3");
}
