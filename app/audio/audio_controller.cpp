/*
 * Keeps a looping background player and an effect player in step with the mute switch. Each
 * command runs init first, so both players exist before they are touched. An effect ducks the
 * background, and the effect player's playedToEnd signal leads to _effectEnded, which brings the
 * volume and the track back. What should sound is remembered apart from what the background player
 * was last given, so a track chosen while muted starts on unmuting.
 */
#include "audio/audio_controller.h"

#include "audio/qt_audio_player.h"
#include "core/error_hooks.h"
#include "core/while_alive.h"

#include <algorithm>

namespace bk {

AudioController::AudioController(std::shared_ptr<const AssetSource> assets, std::shared_ptr<Clock> clock,
                                 PlayerFactory makePlayer, QObject *parent)
    : QObject(parent), _assets(std::move(assets)), _clock(std::move(clock)),
      _makePlayer(std::move(makePlayer)) {
    if (!_makePlayer) _makePlayer = [] { return std::make_unique<QtAudioPlayer>(); };
}

AudioController::~AudioController() = default;

// Drops the seven characters of the prefix, so "assets/audio/question.mp3" becomes
// "audio/question.mp3". _filePathOf puts the prefix back, so both spellings lead to the same file
// and compare equal in toggleMute.
QString AudioController::normalizeAsset(const QString &asset) {
    return asset.startsWith(QLatin1String("assets/")) ? asset.mid(7) : asset;
}

QString AudioController::_filePathOf(const QString &normalized) const {
    return _assets->pathOf(QStringLiteral("assets/") + normalized);
}

void AudioController::init() {
    if (_initialized) return;
    _initialized = true;
    _bgmPlayer = _makePlayer();
    _sfxPlayer = _makePlayer();
    _bgmPlayer->setLooping(true);
    _bgmPlayer->setVolume(_bgmVolume);
    _sfxPlayer->setLooping(false);
    _sfxPlayer->setVolume(kEffectVolume);
    connect(_sfxPlayer.get(), &AudioPlayer::playedToEnd, this, [this] { startDetached(_effectEnded()); });
}

QCoro::Task<> AudioController::_playBgmFromStart() {
    _bgmPlayer->stop();
    _bgmPlayer->setVolume(_bgmVolume);
    _bgmInPlayer = _bgmAsset;
    co_await _bgmPlayer->play(_filePathOf(*_bgmAsset));
}

QCoro::Task<> AudioController::playBgm(QString asset) {
    init();
    _bgmAsset = normalizeAsset(asset);
    _bgmWanted = true;
    if (muted) co_return; // only remembered
    co_await _playBgmFromStart();
}

void AudioController::playBgmNow(const QString &asset) {
    startDetached(playBgm(asset));
}

QCoro::Task<> AudioController::playSfxExclusive(QString asset) {
    init();
    if (muted) co_return;
    // If effect 5 starts while the end of effect 4 is still waiting in _effectEnded, that wait
    // finds 5 instead of 4 and leaves the background ducked.
    ++_sfxGeneration;
    _bgmPlayer->setVolume(kDuckedVolume);
    _sfxPlayer->stop();
    co_await _sfxPlayer->play(_filePathOf(normalizeAsset(asset)));
}

QCoro::Task<> AudioController::_effectEnded() {
    const int64_t generation = _sfxGeneration;
    if (muted) co_return;
    // The controller may be gone after this wait, so alive must be tested before any member is
    // read.
    const bool alive = co_await whileAlive(this, _clock->sleep(Ms(0)));
    if (!alive || _sfxGeneration != generation) co_return; // a newer effect restores the background itself
    if (muted) co_return; // switched off during the wait: unmuting brings the background back
    _bgmPlayer->setVolume(_bgmVolume);
    if (_bgmWanted && _bgmAsset && !_bgmPlayer->resume()) co_await _playBgmFromStart();
}

QCoro::Task<> AudioController::setBgmVolume(double volume) {
    init();
    _bgmVolume = std::clamp(volume, 0.0, 1.0);
    if (!muted) _bgmPlayer->setVolume(_bgmVolume);
    co_return;
}

QCoro::Task<> AudioController::toggleMute() {
    init();
    muted = !muted;
    emit mutedChanged();
    if (muted) {
        _sfxPlayer->stop();
        _bgmPlayer->pause();
        co_return;
    }
    if (!_bgmWanted || !_bgmAsset) co_return;
    // The wanted track changed while muted: start it afresh instead of resuming the old one.
    if (_bgmInPlayer != _bgmAsset) {
        co_await _playBgmFromStart();
        co_return;
    }
    // The track may have been ducked when sound was muted, and _effectEnded restores nothing while
    // muted.
    _bgmPlayer->setVolume(_bgmVolume);
    if (!_bgmPlayer->resume()) co_await _playBgmFromStart();
}

} // namespace bk
