#pragma once
// The host's game settings: AppSettings with its nested BibleScope and CurrencySettings,
// QuestionMode, and ProjectionMode (the output choice, never stored).

#include "core/lenient_json.h"
#include "core/show_enums.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace bk {

// A stored record that cannot be read: a flag or nested record of the wrong kind, or text that
// is not a JSON object. The settings store answers it with the defaults of the whole record.
class SettingsReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString questionModeName(QuestionMode mode);        // "auto", "manual", "hybrid"
QuestionMode questionModeFromName(const QString &); // exact match, else Auto

struct BibleScope {
    QString testament = QStringLiteral("both");
    QStringList books;
    int64_t chapterStart = 1;
    int64_t chapterEnd = 150;

    BibleScope copyWith(std::optional<QString> testament = {}, std::optional<QStringList> books = {},
                        std::optional<int64_t> chapterStart = {},
                        std::optional<int64_t> chapterEnd = {}) const;
    Json toMap() const;
    static BibleScope fromMap(const Json &map);
    bool operator==(const BibleScope &) const = default;
};

struct CurrencySettings {
    QString code = QStringLiteral("USD");
    QString symbol = QStringLiteral("$");
    bool symbolPrefix = true;

    CurrencySettings copyWith(std::optional<QString> code = {}, std::optional<QString> symbol = {},
                              std::optional<bool> symbolPrefix = {}) const;
    Json toMap() const;
    static CurrencySettings fromMap(const Json &map);
    bool operator==(const CurrencySettings &) const = default;
};

struct AppSettings {
    int64_t questionsPerGame = 15;
    bool timerEnabled = true;
    int64_t secondsPerQuestion = 60;
    QuestionMode mode = QuestionMode::Auto;
    BibleScope bibleScope;
    CurrencySettings currency;
    // Each ladder position draws a question of the level it asks for (easy first, hard at the
    // top); off, the questions come in shuffled order whatever their level.
    bool gradedDraw = true;

    static AppSettings defaults() { return {}; }
    AppSettings copyWith(std::optional<int64_t> questionsPerGame = {}, std::optional<bool> timerEnabled = {},
                         std::optional<int64_t> secondsPerQuestion = {},
                         std::optional<QuestionMode> mode = {}, std::optional<BibleScope> bibleScope = {},
                         std::optional<CurrencySettings> currency = {},
                         std::optional<bool> gradedDraw = {}) const;
    Json toMap() const;
    std::string toJson() const; // compact, keys in field order
    static AppSettings fromMap(const Json &map);
    static AppSettings fromJson(std::string_view text); // throws SettingsReadError
    bool operator==(const AppSettings &) const = default;
};

// Reading helpers shared by the stored records: a flag must be a boolean when present.
bool readFlagField(const Json &map, const char *key, bool fallback);
// Decodes `text` and requires a JSON object, else SettingsReadError.
Json parseStoredObject(std::string_view text);

} // namespace bk
