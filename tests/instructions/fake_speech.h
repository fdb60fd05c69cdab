#pragma once
// A speech service for tests: it records every command, offers the voices it is given, can be
// told to fail at one command, and reports events only when the test says so.

#include "instructions/speech_service.h"

#include <QStringList>

#include <memory>

namespace bk::testing {

class FakeSpeech : public SpeechService {
    Q_OBJECT
public:
    QList<VoiceInfo> voices() override {
        check("voices");
        return available;
    }
    void setVoice(const QString &name, const QString &locale) override {
        check("voice:" + name + "|" + locale);
    }
    void setLanguage(const QString &language) override { check("language:" + language); }
    void setRate(double rate) override { check("rate:" + QString::number(rate)); }
    void setPitch(double pitch) override { check("pitch:" + QString::number(pitch)); }
    void setVolume(double volume) override { check("volume:" + QString::number(volume)); }
    void speak(const QString &text) override {
        check("speak");
        spoken << text;
    }
    void stop() override { check("stop"); }

    void reportStart() { emit started(); }
    void reportCompletion() { emit completed(); }
    void reportCancel() { emit cancelled(); }
    void reportError() { emit failed(); }

    QList<VoiceInfo> available;
    QStringList log;
    // The same commands, kept for a test after the service is gone.
    std::shared_ptr<QStringList> journal = std::make_shared<QStringList>();
    QStringList spoken;
    QString failOn; // a command whose name starts with this throws SpeechError

private:
    void check(const QString &command) {
        log << command;
        *journal << command;
        if (!failOn.isEmpty() && command.startsWith(failOn))
            throw SpeechError("fake failure: " + command.toStdString());
    }
};

} // namespace bk::testing
