#pragma once
// SpeechService over Qt TextToSpeech: the "flite" engine named explicitly on Linux (a
// speech-dispatcher plugin would otherwise become the default), the platform's default engine
// elsewhere.
//
// Qt 6.4's flite engine reports "Audio streaming error" for every utterance whose synthesized
// length is a whole number of its streaming blocks (320 samples, i.e. four 5 ms frames): flite
// then hands over an empty last block, the engine's write of zero bytes counts as a failed write,
// and the engine stops the sink, cutting the utterance that was already queued for playback.
// Which utterances are hit depends only on the text, the voice, the rate and the pitch, so one in
// four fails, and fails again each time it is said. The service therefore says a text sentence by
// sentence and says a failed sentence again at a slightly different rate, which changes its
// length. The error comes when the synthesis of the sentence ends, before any of it is heard.

#include "instructions/speech_service.h"

#include <QHash>
#include <QTextToSpeech>

#include <memory>
#include <optional>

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

// The sentences of a text in order, each trimmed: a text ends a sentence with ".", "!" or "?"
// (or a run of them) before a blank. A pause mark of two or more dots ("...") ends no sentence,
// and one that opens a sentence is dropped, since the break between sentences is a pause of its
// own. A piece without a letter or digit is not a sentence.
QStringList speechSentences(const QString &text);

// Speaks one text as a run of engine utterances, one per sentence, and reports the run as one
// utterance: started when its first sentence starts, completed after its last, cancelled when
// stopped, failed when a sentence fails without having started or at every rate tried. A sentence
// that started and failed is said again, once the engine is back to ready, at the next rate of a
// short list around the set rate; the rate that worked is remembered for that sentence until the
// rate, pitch or voice changes. Pure bookkeeping: the caller says what it is told to say and feeds
// back the engine's states.
class SentenceRun {
public:
    struct Say {
        QString text;
        double rate;
        bool operator==(const Say &) const = default;
    };
    using Event = SpeechEventTranslator::Event;
    struct Reaction {
        Event event = Event::None;
        std::optional<Say> say;
    };

    // The rates a failed sentence is tried at, in order, from the set rate on (Qt's -1..1 scale).
    static QList<double> ratesAround(double rate);

    void setRate(double rate);
    void forgetRates() { _workingRate.clear(); } // the voice or pitch changed
    // Starts a run; throws SpeechError when the text has nothing to speak.
    Say start(const QString &text);
    void stop();
    Reaction onState(QTextToSpeech::State state);
    bool running() const { return _running; }

private:
    Say sayCurrent();

    SpeechEventTranslator _events;
    QList<double> _rates = ratesAround(0.0);
    QHash<QString, qsizetype> _workingRate; // sentence -> index into _rates
    QStringList _sentences;
    qsizetype _current = 0;
    qsizetype _firstRate = 0, _tries = 0;
    bool _running = false;
    bool _startReported = false;
    // A say sent to the engine whose start has not come back yet; a stop then leaves one engine
    // utterance (its start and its end) still to come, which belongs to the stopped run.
    bool _sayInFlight = false;
    bool _staleUtterance = false;
    bool _attemptStarted = false; // the engine started the current sentence's latest say
    bool _retryWhenReady = false; // the current sentence failed; say it again once the engine is ready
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
    // Engine utterances said since construction, retries included.
    int engineSays() const { return _engineSays; }

private:
    void onState(QTextToSpeech::State state);
    void say(const SentenceRun::Say &say);

    std::unique_ptr<QTextToSpeech> _tts;
    SentenceRun _run;
    int _engineSays = 0;
};

} // namespace bk
