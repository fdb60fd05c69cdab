#pragma once
// The sound of one window: a looping background track and short effects that duck it, with
// the window's mute switch. Assets are paths such as "assets/audio/question.mp3".

#include "audio/audio_player.h"
#include "content/asset_source.h"
#include "core/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

#include <memory>
#include <optional>

namespace bk {

class AudioController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one per window, made by the window's root")
    Q_PROPERTY(bool muted READ isMuted NOTIFY mutedChanged)

public:
    static constexpr double kDuckedVolume = 0.2;
    static constexpr double kEffectVolume = 1.0;

    // The players are made on first use (`init`), so a window that never plays sound opens none.
    using PlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;
    AudioController(std::shared_ptr<const AssetSource> assets, std::shared_ptr<Clock> clock,
                    PlayerFactory makePlayer = {}, QObject *parent = nullptr);
    ~AudioController() override;

    void init();
    QCoro::Task<> playBgm(QString asset);
    // For views: prepares the players and starts playBgm without waiting for it; a track that
    // cannot start is reported to the runtime error hook.
    Q_INVOKABLE void playBgmNow(const QString &asset);
    QCoro::Task<> switchBgm(QString asset) { return playBgm(std::move(asset)); }
    QCoro::Task<> playSfxExclusive(QString asset);
    QCoro::Task<> setBgmVolume(double volume);
    QCoro::Task<> toggleMute();
    static QString normalizeAsset(const QString &asset);

    bool isMuted() const { return muted; }
    double bgmVolume() const { return _bgmVolume; }
    std::optional<QString> bgmAsset() const { return _bgmAsset; }
    int64_t sfxGeneration() const { return _sfxGeneration; }
    bool isInitialized() const { return _initialized; }

    bool muted = false;

signals:
    void mutedChanged();

private:
    QCoro::Task<> _playBgmFromStart();
    QCoro::Task<> _effectEnded();
    QString _filePathOf(const QString &normalized) const;

    std::shared_ptr<const AssetSource> _assets;
    std::shared_ptr<Clock> _clock;
    PlayerFactory _makePlayer;
    std::unique_ptr<AudioPlayer> _bgmPlayer;
    std::unique_ptr<AudioPlayer> _sfxPlayer;
    bool _initialized = false;
    std::optional<QString> _bgmAsset;
    std::optional<QString> _bgmInPlayer; // the track the background player holds
    bool _bgmWanted = false;
    double _bgmVolume = 1.0;
    int64_t _sfxGeneration = 0;
};

} // namespace bk
