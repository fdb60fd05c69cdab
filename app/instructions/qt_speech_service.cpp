#include "instructions/qt_speech_service.h"

#include <QLocale>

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
    switch (_events.onState(state)) {
    case SpeechEventTranslator::Event::Started: emit started(); break;
    case SpeechEventTranslator::Event::Completed: emit completed(); break;
    case SpeechEventTranslator::Event::Cancelled: emit cancelled(); break;
    case SpeechEventTranslator::Event::Failed: emit failed(); break;
    case SpeechEventTranslator::Event::None: break;
    }
}

QList<VoiceInfo> QtSpeechService::voices() {
    // Qt lists the voices of the current locale only: visit every locale, then go back.
    const QLocale current = _tts->locale();
    QList<VoiceInfo> all;
    for (const QLocale &locale : _tts->availableLocales()) {
        if (_tts->locale() != locale) _tts->setLocale(locale);
        for (const QVoice &voice : _tts->availableVoices()) all.append({voice.name(), voice.locale().name()});
    }
    if (_tts->locale() != current) _tts->setLocale(current);
    return all;
}

void QtSpeechService::setVoice(const QString &name, const QString &locale) {
    _tts->setLocale(QLocale(locale));
    for (const QVoice &voice : _tts->availableVoices()) {
        if (voice.name() == name) {
            _tts->setVoice(voice);
            return;
        }
    }
    throw SpeechError("no voice \"" + name.toStdString() + "\" for " + locale.toStdString());
}

void QtSpeechService::setLanguage(const QString &language) {
    const QLocale locale(language);
    if (locale.language() == QLocale::C) throw SpeechError("not a language: " + language.toStdString());
    _tts->setLocale(locale);
}

void QtSpeechService::setRate(double rate) { _tts->setRate(rate); }
void QtSpeechService::setPitch(double pitch) { _tts->setPitch(pitch); }
void QtSpeechService::setVolume(double volume) { _tts->setVolume(volume); }

void QtSpeechService::speak(const QString &text) {
    if (_tts->state() == QTextToSpeech::Error)
        throw SpeechError("text-to-speech engine in error: " + _tts->errorString().toStdString());
    _tts->say(text);
}

void QtSpeechService::stop() {
    _events.stopRequested();
    _tts->stop();
}

} // namespace bk
