#pragma once
// A game screen logic wired to fakes: fake clock, in-memory preferences, a temporary asset and
// documents folder, fake players, navigator, dialogs and process.

#include "asset_folder.h"
#include "fake_clock.h"
#include "game/game_screen_logic.h"
#include "game_fakes.h"
#include "question_fixtures.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace bk::testing {

// A player whose playback starts 300 ms after it is asked to play, as a real one may: the
// moments while a sound starts are where the host's quick presses meet.
class SlowStartPlayer : public FakeAudioPlayer {
public:
    explicit SlowStartPlayer(std::shared_ptr<FakeClock> clock) : _clock(std::move(clock)) {}
    QCoro::Task<> play(QString filePath) override {
        co_await _clock->sleep(Ms(300));
        co_await FakeAudioPlayer::play(filePath);
    }

private:
    std::shared_ptr<FakeClock> _clock;
};

struct LogicHarness {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<MemoryKeyValueStore> kv = std::make_shared<MemoryKeyValueStore>();
    AssetFolder assets{makeQuestions(40)};
    QTemporaryDir documents;
    std::shared_ptr<SyncBus> bus = std::make_shared<SyncBus>(documents.path());
    FakeAudioPlayer *bgm = nullptr;
    FakeAudioPlayer *sfx = nullptr;
    std::unique_ptr<AudioController> audio;
    std::shared_ptr<FakeNavigator> navigator = std::make_shared<FakeNavigator>();
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::shared_ptr<FakeProcess> process = std::make_shared<FakeProcess>();
    QTemporaryDir journals; // the games' journals
    std::optional<QString> journalFolderOverride;
    std::unique_ptr<GameScreenLogic> logic;
    int64_t seed = 77;

    LogicHarness() {
        audio = std::make_unique<AudioController>(assets.source(), clock,
                                                  [this]() -> std::unique_ptr<AudioPlayer> {
                                                      auto p = std::make_unique<FakeAudioPlayer>();
                                                      (bgm ? sfx : bgm) = p.get();
                                                      return p;
                                                  });
    }

    // The screen goes away with its work in flight, as when the window closes mid-game; then the
    // screens and dialogs it waited for answer and time runs on, so every suspended step
    // resumes, sees the screen gone and ends (nothing is left suspended, nothing touches the
    // destroyed screen).
    ~LogicHarness() {
        logic.reset();
        navigator->pendingEnd = EndAction::Exit;
        navigator->answerFailed(FailedAction::Exit);
        dialogs->close();
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::sendPostedEvents(); // the answers resume their waiters queued
            clock->advance(Ms(60'000));
        }
    }
    LogicHarness(const LogicHarness &) = delete;
    LogicHarness &operator=(const LogicHarness &) = delete;

    // Players that start slowly (before start()).
    void useSlowPlayers() {
        audio = std::make_unique<AudioController>(assets.source(), clock,
                                                  [this]() -> std::unique_ptr<AudioPlayer> {
                                                      auto p = std::make_unique<SlowStartPlayer>(clock);
                                                      (bgm ? sfx : bgm) = p.get();
                                                      return p;
                                                  });
    }

    void storeSettings(const AppSettings &s) { SettingsStore(kv).saveSettingsNow(s); }
    void storeLadder(const PrizeLadder &l) { SettingsStore(kv).savePrizeLadderNow(l); }

    GameScreenLogic &start(NdiOutputMode mode = NdiOutputMode::Full, uint64_t randomSeed = 1) {
        GameScreenPorts ports;
        ports.preferences = kv;
        ports.assets = assets.source();
        ports.clock = clock;
        ports.audio = audio.get();
        ports.navigator = navigator;
        ports.dialogs = dialogs;
        ports.process = process;
        ports.syncBus = bus;
        ports.randomSeed = randomSeed;
        ports.journalFolder = journalFolderOverride.value_or(journals.path());
        logic = std::make_unique<GameScreenLogic>(ports, mode, seed);
        logic->open();
        clock->settle();
        return *logic;
    }

    // The payload last written for the session, or none.
    std::optional<Json> payload() const { return bus->read(seed); }
    int64_t writtenAt() const {
        QFile f(bus->seedFile(seed));
        if (!f.open(QIODevice::ReadOnly)) return -1;
        return Json::parse(f.readAll().toStdString())["ts"].get<int64_t>();
    }
    void advance(int ms) { clock->advance(Ms(ms)); }
    // Selects the right option of the current question (or, for a wrong one, the option after it)
    // and locks it.
    void selectAndLock(bool right) {
        const int c = int(game().current().correctIndex);
        logic->handleSelect(right ? c : (c + 1) % 4);
        logic->handleLock();
    }
    // ...and reveals it; the reveal effect runs as the caller advances the clock.
    void answer(bool right) {
        selectAndLock(right);
        logic->handleFinal();
    }
    const GameRecord &game() const { return *logic->data().game; }
};

} // namespace bk::testing
