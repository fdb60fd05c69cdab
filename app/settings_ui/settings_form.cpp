/*
 * Holds the working values of the settings screen between loading and saving. _fill() spreads the
 * stored settings and prize ladder over the fields, the setters change them and notify, and
 * buildSettings() and buildLadder() turn them back into valid values for the store. Loading,
 * saving and resetting are coroutines, each marked by a flag while it runs. After each wait they
 * return at once if the form is gone, before touching a member.
 */
#include "settings_ui/settings_form.h"

#include "content/bible_books.h"
#include "core/error_hooks.h"
#include "core/while_alive.h"
#include "game/prize_money.h"

#include <algorithm>

namespace bk {

SettingsForm::SettingsForm(QObject *parent) : SettingsForm(defaultKeyValueStore(), parent) {}

SettingsForm::SettingsForm(std::shared_ptr<KeyValueStore> backend, QObject *parent)
    : QObject(parent), _store(std::move(backend)) {}

QString SettingsForm::booksLabel() const {
    return _books.isEmpty() ? QStringLiteral("All Books")
                            : QString::number(_books.size()) + QStringLiteral(" Selected");
}

QStringList SettingsForm::offeredBooks() const {
    return booksForTestament(_testament);
}

QString SettingsForm::booksDialogTitle() const {
    if (_testament == QLatin1String("old")) return QStringLiteral("Old Testament Books");
    if (_testament == QLatin1String("new")) return QStringLiteral("New Testament Books");
    return QStringLiteral("Bible Books");
}

QVariantList SettingsForm::levelNumbers() const {
    QVariantList list;
    if (_ladder)
        for (const PrizeLevel &level : _ladder->levels)
            list.append(QVariant::fromValue<qint64>(level.level));
    return list;
}

QVariantList SettingsForm::safeFlags() const {
    QVariantList list;
    for (bool on : _safeFlags)
        list.append(on);
    return list;
}

// Only rows that have a level, an amount and a flag are counted, so with 15 levels, 15 amounts and
// 14 flags the answer is 14. Without a ladder it is 0.
int SettingsForm::rowCount() const {
    const qsizetype levels = _ladder ? _ladder->levels.size() : 0;
    return static_cast<int>(std::min({levels, _amounts.size(), _safeFlags.size()}));
}

int SettingsForm::safeCount() const {
    // The end of the range cannot pass the end of the flags, as rowCount() is at most their
    // number.
    return static_cast<int>(std::count(_safeFlags.cbegin(), _safeFlags.cbegin() + rowCount(), true));
}

void SettingsForm::setProjectionMode(ProjectionMode mode) {
    // A value outside the known modes turns the projection off. The mode is not part of what
    // buildSettings() returns.
    const bool known = mode == ProjectionMode::Contestant || mode == ProjectionMode::LowerThird;
    _projectionMode = known ? mode : ProjectionMode::Off;
    emit stateChanged();
}
// The text setters always notify, also for an unchanged value, so that a field whose typed text
// was filtered back to the stored value shows the stored value again.
void SettingsForm::setCurrencyCode(const QString &text) {
    _code = text;
    emit stateChanged();
}
void SettingsForm::setCurrencySymbol(const QString &text) {
    _symbol = text;
    emit stateChanged();
}
void SettingsForm::setSymbolPrefix(bool on) {
    _symbolPrefix = on;
    emit stateChanged();
}
void SettingsForm::setQuestionsPerGame(qint64 n) {
    // Kept as given; buildSettings() brings it into 1 to 15.
    _questionsPerGame = n;
    emit stateChanged();
}
void SettingsForm::setTimerEnabled(bool on) {
    _timerEnabled = on;
    emit stateChanged();
}
void SettingsForm::setSecondsPerQuestion(qint64 s) {
    _secondsPerQuestion = s;
    emit stateChanged();
}
void SettingsForm::setGradedDraw(bool on) {
    _gradedDraw = on;
    emit stateChanged();
}
void SettingsForm::setQuestionMode(QuestionMode mode) {
    // Any value other than Manual or Hybrid becomes Auto.
    _mode = mode == QuestionMode::Manual || mode == QuestionMode::Hybrid ? mode : QuestionMode::Auto;
    emit stateChanged();
}
void SettingsForm::setChapterStart(const QString &text) {
    _chapterStart = digitFilter(text);
    emit stateChanged();
}
void SettingsForm::setChapterEnd(const QString &text) {
    _chapterEnd = digitFilter(text);
    emit stateChanged();
}

void SettingsForm::changeTestament(const QString &testament) {
    _testament = testament.isEmpty() ? QStringLiteral("both") : testament;
    // The selected books came from the list of the former testament and may not be in the new one,
    // so the selection starts again from empty, which stands for all books.
    _books.clear();
    emit stateChanged();
}

void SettingsForm::applyBooks(const QStringList &selection) {
    QStringList sorted = selection;
    // Sorted and without duplicates, the same selection gives the same list whatever the order of
    // picking.
    sorted.removeDuplicates();
    std::sort(sorted.begin(), sorted.end());
    _books = sorted;
    emit stateChanged();
}

void SettingsForm::setAmount(int position, const QString &text) {
    // A position outside the ladder is ignored, but the notification is still sent.
    if (position >= 0 && position < _amounts.size()) _amounts[position] = amountFilter(text);
    emit stateChanged();
}

void SettingsForm::setSafe(int position, bool on) {
    if (position >= 0 && position < _safeFlags.size()) _safeFlags[position] = on;
    emit stateChanged();
}

QString SettingsForm::modeLabel(QuestionMode mode) {
    if (mode == QuestionMode::Hybrid) return QStringLiteral("Hybrid (Mixed)");
    if (mode == QuestionMode::Manual) return QStringLiteral("Manual (Host controls)");
    return QStringLiteral("Auto (Game chooses)");
}

// Commas stay because amounts are shown and typed with them; "$1,000" becomes "1,000".
QString SettingsForm::amountFilter(const QString &text) {
    QString out;
    for (QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u',') out.append(c);
    return out;
}

QString SettingsForm::digitFilter(const QString &text) {
    QString out;
    // Compares with 0 to 9 rather than asking for any digit, since Unicode has digits of other
    // scripts too.
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') out.append(c);
    return out;
}

// The fallback covers empty text, text that is no number and numbers too large for 64 bits.
qint64 SettingsForm::parseInt(const QString &text, qint64 fallback) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : fallback;
}

// "1,000" gives 1000; an empty field gives 0.
qint64 SettingsForm::parseAmount(const QString &text) {
    QString digits = text;
    digits.remove(u',');
    return parseInt(digits, 0);
}

AppSettings SettingsForm::buildSettings() const {
    // What was last loaded or saved fills in for a blank currency code or symbol; before the first
    // load the defaults do.
    const AppSettings stored = _settings.value_or(AppSettings::defaults());
    const QString code = _code.trimmed().isEmpty() ? stored.currency.code : _code.trimmed();
    const QString symbol = _symbol.trimmed().isEmpty() ? stored.currency.symbol : _symbol.trimmed();
    // Empty chapter fields mean the full range, 1 to 150. Values outside are pulled in, so "0"
    // becomes 1 and "200" becomes 150.
    const qint64 start = std::clamp<qint64>(parseInt(_chapterStart, 1), 1, 150);
    const qint64 end = std::clamp<qint64>(parseInt(_chapterEnd, 150), 1, 150);
    // Chapters typed the wrong way round are swapped: 90 to 20 is stored as 20 to 90.
    const BibleScope scope{_testament, _books, std::min(start, end), std::max(start, end)};
    const CurrencySettings currency{code, symbol, _symbolPrefix};
    // The values are given by position, so their order must follow that of AppSettings.
    return AppSettings{std::clamp<qint64>(_questionsPerGame, 1, 15),
                       _timerEnabled,
                       _secondsPerQuestion,
                       _mode,
                       scope,
                       currency,
                       _gradedDraw};
}

PrizeLadder SettingsForm::buildLadder() const {
    PrizeLadder ladder;
    if (!_ladder) return ladder;
    // The level numbers come from the loaded ladder, and the typed amounts and flags are matched
    // to them by position. A level without an entry gets 0 and no safe haven.
    for (qsizetype i = 0; i < _ladder->levels.size(); ++i) {
        const qint64 amount = i < _amounts.size() ? parseAmount(_amounts[i]) : 0;
        const bool safe = i < _safeFlags.size() && _safeFlags[i];
        ladder.levels.append(PrizeLevel{_ladder->levels[i].level, amount, safe});
    }
    return ladder;
}

// Overwrites all the edited values and sends no signal; the caller notifies once everything is in
// place.
void SettingsForm::_fill(const AppSettings &settings, const PrizeLadder &ladder) {
    _settings = settings;
    _ladder = ladder;
    _code = settings.currency.code;
    _symbol = settings.currency.symbol;
    _symbolPrefix = settings.currency.symbolPrefix;
    _questionsPerGame = std::clamp<qint64>(settings.questionsPerGame, 1, 15);
    _timerEnabled = settings.timerEnabled;
    _secondsPerQuestion = settings.secondsPerQuestion;
    _gradedDraw = settings.gradedDraw;
    _mode = settings.mode;
    _testament = settings.bibleScope.testament;
    _books = settings.bibleScope.books;
    _chapterStart = QString::number(settings.bibleScope.chapterStart);
    _chapterEnd = QString::number(settings.bibleScope.chapterEnd);
    _amounts.clear();
    _safeFlags.clear();
    // One amount and one flag are added per level, which keeps both lists in step with the ladder.
    for (const PrizeLevel &level : ladder.levels) {
        _amounts.append(formatNumber(level.amount));
        _safeFlags.append(level.isSafeHaven);
    }
}

void SettingsForm::load() {
    // Filling the fields in the middle of a save or reset would mix with its result, so the
    // request is dropped.
    if (_saving || _resetting) return;
    startDetached(_load());
}

void SettingsForm::save() {
    if (busy()) return;
    startDetached(_save());
}

void SettingsForm::resetDefaults() {
    if (busy()) return;
    startDetached(_resetDefaults());
}

QCoro::Task<> SettingsForm::_load() {
    _loading = true;
    emit stateChanged();
    const std::optional<AppSettings> settings = co_await whileAlive(this, _store.loadSettings());
    if (!settings) co_return;
    const std::optional<PrizeLadder> ladder = co_await whileAlive(this, _store.loadPrizeLadder());
    if (!ladder) co_return;
    // Both parts are read before either is shown, so the screen does not pair new settings with
    // the old ladder.
    _fill(*settings, *ladder);
    _loading = false;
    emit stateChanged();
    emit loaded();
}

QCoro::Task<> SettingsForm::_save() {
    _saving = true;
    emit stateChanged();
    // Both values are built before the first wait, so edits made while the store is writing do not
    // get into this save.
    const AppSettings settings = buildSettings();
    const PrizeLadder ladder = buildLadder();
    bool ok = true;
    try {
        const bool settingsSaved = co_await whileAlive(this, _store.saveSettings(settings));
        if (!settingsSaved) co_return;
        // Settings and ladder are two writes, each taken over once it has succeeded. If the ladder
        // fails, the new settings are already stored and the save still reports false.
        _settings = settings;
        const bool ladderSaved = co_await whileAlive(this, _store.savePrizeLadder(ladder));
        if (!ladderSaved) co_return;
        _ladder = ladder;
    } catch (const std::exception &) {
        // The store keeps what it held before the failed write; the working values stay as
        // typed so that the host can try again.
        ok = false;
    }
    // The flag is cleared before the signals, so a receiver of saveFinished() sees the save as
    // over.
    _saving = false;
    emit stateChanged();
    emit saveFinished(ok);
}

QCoro::Task<> SettingsForm::_resetDefaults() {
    _resetting = true;
    emit stateChanged();
    bool ok = true;
    try {
        const bool alive = co_await whileAlive(this, _store.resetToDefaults());
        if (!alive) co_return;
    } catch (const std::exception &) {
        ok = false;
    }
    _resetting = false;
    if (ok) {
        // Reads the defaults back from the store and waits for them, so loaded() comes before
        // resetFinished(). After a failed reset nothing is reloaded and the typed values stay.
        const bool alive = co_await whileAlive(this, _load());
        if (!alive) co_return;
    }
    emit stateChanged();
    emit resetFinished(ok);
}

} // namespace bk
