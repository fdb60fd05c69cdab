#pragma once
// The text-to-speech service as the instruction screen uses it, and the small rules around it:
// which voice to pick, how a step is turned into spoken text, and how the screen's speech values
// map onto Qt TextToSpeech's scales. QtSpeechService is the real service; tests use a fake.

#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>

namespace bk {

// The service could not be set up, or refused a command.
class SpeechError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One voice the service offers; a field it does not report is empty.
struct VoiceInfo {
    QString name;
    QString locale;
};

// The voice the screen asks for.
struct VoicePick {
    QString name;
    QString locale;
    bool operator==(const VoicePick &) const = default;
};

class SpeechService : public QObject {
    Q_OBJECT
public:
    // Every command may throw SpeechError.
    virtual QList<VoiceInfo> voices() = 0;
    virtual void setVoice(const QString &name, const QString &locale) = 0;
    virtual void setLanguage(const QString &language) = 0; // "en-US"
    // rate and pitch on Qt's scale: -1 to 1, 0 normal; volume 0 to 1.
    virtual void setRate(double rate) = 0;
    virtual void setPitch(double pitch) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void speak(const QString &text) = 0;
    virtual void stop() = 0;

signals:
    void started();
    void completed();
    void cancelled();
    void failed(); // the service reported an error while speaking
};

// The first voice with a Nigerian or African English name or locale ("ng", "nigeria",
// "african"), else the first South African, Ghanaian or British one ("za", "gh", "gb"), else none.
std::optional<VoicePick> pickVoice(const QList<VoiceInfo> &voices);

// Title and text of a step as one utterance, with a pause mark after every sentence and clause.
QString spokenText(const QString &title, const QString &text);

// The screen's speech values are relative to a normal value (rate 0.5, pitch 1.0). Qt's scale
// runs from -1 to 1 with 0 as normal, so a value maps to (value - normal) / normal, kept within
// -1..1: half the normal is -1, twice the normal is +1; rate 0.45 becomes -0.1, pitch 0.95 -0.05.
double toQtSpeechScale(double value, double normal);

} // namespace bk
