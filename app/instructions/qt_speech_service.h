#pragma once
// SpeechService over Qt TextToSpeech: the "flite" engine named explicitly on Linux (a
// speech-dispatcher plugin would otherwise become the default), the platform's default engine
// elsewhere.

#include "instructions/speech_service.h"

#include <QTextToSpeech>

#include <memory>

namespace bk {

// Qt reports states, not events: speaking is a start; back to ready after speaking is a
// completion, or a cancellation when the screen asked for the stop; an error state is an error.
class SpeechEventTranslator {
public:
    enum class Event { None, Started, Completed, Cancelled, Failed };
    void stopRequested() { _stopping = true; }
    Event onState(QTextToSpeech::State state);

private:
    QTextToSpeech::State _last = QTextToSpeech::Ready;
    bool _stopping = false;
};

class QtSpeechService : public SpeechService {
    Q_OBJECT
public:
    // Throws SpeechError when the engine is missing or fails to start.
    explicit QtSpeechService(const QString &engine = platformEngine());
    ~QtSpeechService() override;

    // "flite" on Linux, empty (the platform's default) elsewhere.
    static QString platformEngine();

    QList<VoiceInfo> voices() override;
    void setVoice(const QString &name, const QString &locale) override;
    void setLanguage(const QString &language) override;
    void setRate(double rate) override;
    void setPitch(double pitch) override;
    void setVolume(double volume) override;
    void speak(const QString &text) override;
    void stop() override;

    QTextToSpeech::State state() const { return _tts->state(); }

private:
    void onState(QTextToSpeech::State state);

    std::unique_ptr<QTextToSpeech> _tts;
    SpeechEventTranslator _events;
};

} // namespace bk
