#pragma once
// The working state of the settings screen: every value the host edits, loaded from the
// settings store, kept here until SAVE, and turned back into AppSettings and PrizeLadder with
// the screen's clamping, ordering and fallbacks. The QML screen and its pages only show these
// values and report edits; nothing is written before save().

#include "settings_model/settings_store.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace bk {

class SettingsForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    // Loading, saving or resetting: the reset and save buttons are disabled.
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bk::ProjectionModes::Value projectionMode READ projectionMode WRITE setProjectionMode NOTIFY
                   stateChanged)
    Q_PROPERTY(QString currencyCode READ currencyCode WRITE setCurrencyCode NOTIFY stateChanged)
    Q_PROPERTY(QString currencySymbol READ currencySymbol WRITE setCurrencySymbol NOTIFY stateChanged)
    Q_PROPERTY(bool symbolPrefix READ symbolPrefix WRITE setSymbolPrefix NOTIFY stateChanged)
    Q_PROPERTY(qint64 questionsPerGame READ questionsPerGame WRITE setQuestionsPerGame NOTIFY stateChanged)
    Q_PROPERTY(bool timerEnabled READ timerEnabled WRITE setTimerEnabled NOTIFY stateChanged)
    Q_PROPERTY(
        qint64 secondsPerQuestion READ secondsPerQuestion WRITE setSecondsPerQuestion NOTIFY stateChanged)
    Q_PROPERTY(bool gradedDraw READ gradedDraw WRITE setGradedDraw NOTIFY stateChanged)
    Q_PROPERTY(
        bk::QuestionModes::Value questionMode READ questionMode WRITE setQuestionMode NOTIFY stateChanged)
    Q_PROPERTY(QString testament READ testament NOTIFY stateChanged)
    Q_PROPERTY(QStringList books READ books NOTIFY stateChanged)
    Q_PROPERTY(QString booksLabel READ booksLabel NOTIFY stateChanged)
    Q_PROPERTY(QStringList offeredBooks READ offeredBooks NOTIFY stateChanged)
    Q_PROPERTY(QString booksDialogTitle READ booksDialogTitle NOTIFY stateChanged)
    Q_PROPERTY(QString chapterStart READ chapterStart WRITE setChapterStart NOTIFY stateChanged)
    Q_PROPERTY(QString chapterEnd READ chapterEnd WRITE setChapterEnd NOTIFY stateChanged)
    // The ladder tab: level numbers of the loaded ladder, one amount text and one safe flag per
    // level, the number of rows shown (the smallest of the three counts) and the safe count.
    Q_PROPERTY(QVariantList levelNumbers READ levelNumbers NOTIFY stateChanged)
    Q_PROPERTY(QStringList amounts READ amounts NOTIFY stateChanged)
    Q_PROPERTY(QVariantList safeFlags READ safeFlags NOTIFY stateChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY stateChanged)
    Q_PROPERTY(int safeCount READ safeCount NOTIFY stateChanged)

public:
    explicit SettingsForm(QObject *parent = nullptr);
    explicit SettingsForm(std::shared_ptr<KeyValueStore> backend, QObject *parent = nullptr);

    bool loading() const { return _loading; }
    bool saving() const { return _saving; }
    bool busy() const { return _loading || _saving || _resetting; }
    ProjectionMode projectionMode() const { return _projectionMode; }
    QString currencyCode() const { return _code; }
    QString currencySymbol() const { return _symbol; }
    bool symbolPrefix() const { return _symbolPrefix; }
    qint64 questionsPerGame() const { return _questionsPerGame; }
    bool timerEnabled() const { return _timerEnabled; }
    qint64 secondsPerQuestion() const { return _secondsPerQuestion; }
    bool gradedDraw() const { return _gradedDraw; }
    QuestionMode questionMode() const { return _mode; }
    QString testament() const { return _testament; }
    QStringList books() const { return _books; }
    QString booksLabel() const;
    QStringList offeredBooks() const;
    QString booksDialogTitle() const;
    QString chapterStart() const { return _chapterStart; }
    QString chapterEnd() const { return _chapterEnd; }
    QVariantList levelNumbers() const;
    QStringList amounts() const { return _amounts; }
    QVariantList safeFlags() const;
    int rowCount() const;
    int safeCount() const;

    void setProjectionMode(ProjectionMode mode); // a value out of range: Off
    void setCurrencyCode(const QString &text);
    void setCurrencySymbol(const QString &text);
    void setSymbolPrefix(bool on);
    void setQuestionsPerGame(qint64 n);
    void setTimerEnabled(bool on);
    void setSecondsPerQuestion(qint64 s);
    void setGradedDraw(bool on);
    void setQuestionMode(QuestionMode mode); // a value out of range: Auto
    void setChapterStart(const QString &text);
    void setChapterEnd(const QString &text);

    // The last loaded or saved records (unset before the first load).
    const std::optional<AppSettings> &settings() const { return _settings; }
    const std::optional<PrizeLadder> &ladder() const { return _ladder; }

    // The screen's operations. Each starts at once; load and reset ignore a call while the form
    // is busy, and so does save.
    Q_INVOKABLE void load();
    Q_INVOKABLE void save();
    // Clears both stored records and reloads the defaults (the screen asks first).
    Q_INVOKABLE void resetDefaults();

    // A new testament ("both" for an empty one) empties the chosen books.
    Q_INVOKABLE void changeTestament(const QString &testament);
    // The books dialog's result: the chosen books, sorted.
    Q_INVOKABLE void applyBooks(const QStringList &selection);
    Q_INVOKABLE void setAmount(int position, const QString &text);
    Q_INVOKABLE void setSafe(int position, bool on);

    Q_INVOKABLE static QString modeLabel(bk::QuestionModes::Value mode);
    // Input filters: the characters of `text` that an amount field (digits and the comma) or a
    // chapter field (digits) accepts, in order.
    Q_INVOKABLE static QString amountFilter(const QString &text);
    Q_INVOKABLE static QString digitFilter(const QString &text);
    // The integer in `text` after trimming blanks, or `fallback`.
    static qint64 parseInt(const QString &text, qint64 fallback);
    // The amount typed in a field: commas removed, blanks trimmed, 0 when it is no integer.
    static qint64 parseAmount(const QString &text);

    // The records a save would write now.
    AppSettings buildSettings() const;
    PrizeLadder buildLadder() const;

signals:
    void stateChanged();
    void loaded();
    // ok is false when the preferences store could not be written.
    void saveFinished(bool ok);
    void resetFinished(bool ok);

private:
    QCoro::Task<> _load();
    QCoro::Task<> _save();
    QCoro::Task<> _resetDefaults();
    void _fill(const AppSettings &settings, const PrizeLadder &ladder);

    SettingsStore _store;
    bool _loading = true;
    bool _saving = false;
    bool _resetting = false;
    std::optional<AppSettings> _settings;
    std::optional<PrizeLadder> _ladder;
    ProjectionMode _projectionMode = ProjectionMode::Off;
    QString _code;
    QString _symbol;
    bool _symbolPrefix = true;
    qint64 _questionsPerGame = 15;
    bool _timerEnabled = true;
    qint64 _secondsPerQuestion = 60;
    bool _gradedDraw = true;
    QuestionMode _mode = QuestionMode::Auto;
    QString _testament = QStringLiteral("both");
    QStringList _books;
    QString _chapterStart;
    QString _chapterEnd;
    QStringList _amounts;
    QList<bool> _safeFlags;
};

} // namespace bk
