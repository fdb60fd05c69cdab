#include "instructions/qt_speech_service.h"

#include <QLocale>

#include <algorithm>

namespace bk {

SpeechEventTranslator::Event SpeechEventTranslator::onState(QTextToSpeech::State state) {
    const QTextToSpeech::State last = std::exchange(_last, state);
    switch (state) {
    case QTextToSpeech::Speaking:
        if (last == QTextToSpeech::Speaking) return Event::None;
        _stopping = false;
        return Event::Started;
    case QTextToSpeech::Ready:
        if (last != QTextToSpeech::Speaking && last != QTextToSpeech::Paused) return Event::None;
        return std::exchange(_stopping, false) ? Event::Cancelled : Event::Completed;
    case QTextToSpeech::Error:
        _stopping = false;
        return last == QTextToSpeech::Error ? Event::None : Event::Failed;
    case QTextToSpeech::Paused:
        return Event::None;
    }
    return Event::None;
}

namespace {

bool endsSentence(QChar c) {
    return c == u'.' || c == u'!' || c == u'?';
}

// Drops a leading pause mark and the blanks around it.
QString withoutLeadingPause(QString piece) {
    piece = piece.trimmed();
    qsizetype i = 0;
    while (i < piece.size() && (piece[i] == u'.' || piece[i].isSpace()))
        ++i;
    return piece.mid(i);
}

bool speakable(const QString &piece) {
    return std::any_of(piece.begin(), piece.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

QStringList speechSentences(const QString &text) {
    QStringList sentences;
    const auto add = [&sentences](const QString &piece) {
        const QString sentence = withoutLeadingPause(piece);
        if (speakable(sentence)) sentences << sentence;
    };
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!endsSentence(text[i]) || (i + 1 < text.size() && !text[i + 1].isSpace())) continue;
        qsizetype runStart = i;
        while (runStart > from && endsSentence(text[runStart - 1]))
            --runStart;
        const QStringView run = QStringView(text).mid(runStart, i + 1 - runStart);
        const bool pauseMark =
            run.size() >= 2 && std::all_of(run.begin(), run.end(), [](QChar c) { return c == u'.'; });
        if (pauseMark) continue;
        add(text.mid(from, i + 1 - from));
        from = i + 1;
    }
    add(text.mid(from));
    return sentences;
}

QList<double> SentenceRun::ratesAround(double rate) {
    // Below the normal rate, 0.01 of rate stretches the speech by 2 % (above it by 0.6 %): too
    // little to hear. The length in frames grows about in proportion, so steps that are all
    // multiples of one size would, for some lengths, all add a multiple of four frames and fail
    // together (evenly spaced steps of 0.01 do for every sentence of about 200 frames, such as
    // "YOU ARE READY!"). With steps of unrelated sizes, a length taken as proportional to the
    // stretch fails at all seven rates only from about 20 s of speech in one sentence.
    QList<double> rates;
    for (double step : {0.0, 0.004, -0.006, 0.013, -0.0145, 0.017, -0.0195}) {
        const double r = std::clamp(rate + step, -1.0, 1.0);
        if (!rates.contains(r)) rates << r;
    }
    return rates;
}

void SentenceRun::setRate(double rate) {
    _rates = ratesAround(rate);
    _workingRate.clear();
}

SentenceRun::Say SentenceRun::start(const QString &text) {
    QStringList sentences = speechSentences(text);
    if (sentences.isEmpty()) throw SpeechError("nothing to speak in \"" + text.toStdString() + "\"");
    _sentences = std::move(sentences);
    _current = 0;
    _running = true;
    _startReported = false;
    return sayCurrent();
}

SentenceRun::Say SentenceRun::sayCurrent() {
    const QString &sentence = _sentences[_current];
    _firstRate = _workingRate.value(sentence, 0);
    _tries = 0;
    _attemptStarted = false;
    _sayInFlight = true;
    return {sentence, _rates[_firstRate]};
}

void SentenceRun::stop() {
    _events.stopRequested();
    if (_running && _sayInFlight) _staleUtterance = true;
    _running = false;
    _retryWhenReady = false;
    _sentences.clear();
}

SentenceRun::Reaction SentenceRun::onState(QTextToSpeech::State state) {
    const Event event = _events.onState(state);
    if (state == QTextToSpeech::Ready && std::exchange(_retryWhenReady, false)) {
        // The engine has let go of the failed sentence: saying it again any earlier would reach
        // the engine while it is still tearing that sentence down.
        ++_tries;
        _attemptStarted = false;
        _sayInFlight = true;
        return {Event::None, Say{_sentences[_current], _rates[(_firstRate + _tries) % _rates.size()]}};
    }
    if (event == Event::None) return {};
    if (_staleUtterance) {
        // The utterance that was on its way when the run was stopped: its start is not news, its
        // end is the stopped run's cancellation.
        if (event == Event::Started) return {};
        _staleUtterance = false;
        _sayInFlight = false;
        return {Event::Cancelled, std::nullopt};
    }
    if (event == Event::Cancelled) return {Event::Cancelled, std::nullopt}; // always a stopped run's
    if (!_running) return {event, std::nullopt};

    switch (event) {
    case Event::Started:
        _sayInFlight = false;
        _attemptStarted = true;
        if (std::exchange(_startReported, true)) return {};
        return {Event::Started, std::nullopt};
    case Event::Completed: {
        const QString &spoken = _sentences[_current];
        const qsizetype used = (_firstRate + _tries) % _rates.size();
        if (used == 0)
            _workingRate.remove(spoken);
        else
            _workingRate.insert(spoken, used);
        if (++_current < _sentences.size()) return {Event::None, sayCurrent()};
        _running = false;
        return {Event::Completed, std::nullopt};
    }
    case Event::Failed:
        _sayInFlight = false;
        // The engine's flaw shows after the start; an engine that cannot start at all (no audio
        // device) will not do better at another rate.
        if (_attemptStarted && _tries + 1 < _rates.size()) {
            _retryWhenReady = true;
            return {};
        }
        _running = false;
        _sentences.clear();
        return {Event::Failed, std::nullopt};
    default:
        return {};
    }
}

QString QtSpeechService::platformEngine() {
#if defined(Q_OS_LINUX)
    return QStringLiteral("flite");
#else
    return {};
#endif
}

QtSpeechService::QtSpeechService(const QString &engine) {
    if (!engine.isEmpty() && !QTextToSpeech::availableEngines().contains(engine))
        throw SpeechError("text-to-speech engine \"" + engine.toStdString() + "\" is not installed");
    _tts = engine.isEmpty() ? std::make_unique<QTextToSpeech>() : std::make_unique<QTextToSpeech>(engine);
    if (_tts->state() == QTextToSpeech::Error)
        throw SpeechError("text-to-speech engine failed to start: " + _tts->errorString().toStdString());
    connect(_tts.get(), &QTextToSpeech::stateChanged, this, &QtSpeechService::onState);
}

QtSpeechService::~QtSpeechService() {
    if (_tts) _tts->disconnect(this);
}

void QtSpeechService::onState(QTextToSpeech::State state) {
    const SentenceRun::Reaction reaction = _run.onState(state);
    if (reaction.say) say(*reaction.say);
    switch (reaction.event) {
    case SpeechEventTranslator::Event::Started:
        emit started();
        break;
    case SpeechEventTranslator::Event::Completed:
        emit completed();
        break;
    case SpeechEventTranslator::Event::Cancelled:
        emit cancelled();
        break;
    case SpeechEventTranslator::Event::Failed:
        emit failed();
        break;
    case SpeechEventTranslator::Event::None:
        break;
    }
}

QList<VoiceInfo> QtSpeechService::voices() {
    // Qt lists the voices of the current locale only: visit every locale, then go back.
    const QLocale current = _tts->locale();
    QList<VoiceInfo> all;
    for (const QLocale &locale : _tts->availableLocales()) {
        if (_tts->locale() != locale) _tts->setLocale(locale);
        for (const QVoice &voice : _tts->availableVoices())
            all.append({voice.name(), voice.locale().name()});
    }
    if (_tts->locale() != current) _tts->setLocale(current);
    return all;
}

void QtSpeechService::setVoice(const QString &name, const QString &locale) {
    _tts->setLocale(QLocale(locale));
    for (const QVoice &voice : _tts->availableVoices()) {
        if (voice.name() == name) {
            _tts->setVoice(voice);
            _run.forgetRates();
            return;
        }
    }
    throw SpeechError("no voice \"" + name.toStdString() + "\" for " + locale.toStdString());
}

void QtSpeechService::setLanguage(const QString &language) {
    const QLocale locale(language);
    if (locale.language() == QLocale::C) throw SpeechError("not a language: " + language.toStdString());
    _tts->setLocale(locale);
    _run.forgetRates();
}

void QtSpeechService::setRate(double rate) {
    _tts->setRate(rate);
    _run.setRate(_tts->rate());
}

void QtSpeechService::setPitch(double pitch) {
    _tts->setPitch(pitch);
    _run.forgetRates();
}

void QtSpeechService::setVolume(double volume) {
    _tts->setVolume(volume);
}

void QtSpeechService::speak(const QString &text) {
    if (_tts->state() == QTextToSpeech::Error)
        throw SpeechError("text-to-speech engine in error: " + _tts->errorString().toStdString());
    say(_run.start(text));
}

void QtSpeechService::say(const SentenceRun::Say &say) {
    // The engine takes the rate with each utterance.
    _tts->setRate(say.rate);
    _tts->say(say.text);
    ++_engineSays;
}

void QtSpeechService::stop() {
    _run.stop();
    _tts->stop();
}

} // namespace bk
