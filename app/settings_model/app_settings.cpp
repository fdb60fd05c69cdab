/*
 * Converts the game settings and their nested records to and from JSON, and holds the reading
 * helpers that other stored records share. Text goes through parseStoredObject, then each record's
 * fromMap starts from a default-constructed value and overwrites it field by field. A wrong-kind
 * flag or nested record throws SettingsReadError and so ends the reading of the whole record,
 * while an unknown mode name falls back quietly. Writing runs the other way, each toMap nesting
 * the maps of its parts.
 */
#include "settings_model/app_settings.h"

namespace bk {

namespace {
// Indexed by the enum's numeric value in both directions, so the order here must match the
// QuestionMode enumerators, and a new mode also needs the loop bound in questionModeFromName
// raised.
const char *const kModeNames[] = {"auto", "manual", "hybrid"};
} // namespace

QString questionModeName(QuestionMode mode) {
    return QString::fromLatin1(kModeNames[int(mode)]);
}

QuestionMode questionModeFromName(const QString &name) {
    for (int i = 0; i < 3; ++i)
        if (name == QLatin1String(kModeNames[i])) return QuestionMode(i);
    return QuestionMode::Auto;
}

// The fallback covers a field that fieldOrNull does not find. A present value of another kind,
// such as 1 or "true", throws instead of being converted.
bool readFlagField(const Json &map, const char *key, bool fallback) {
    const Json *v = fieldOrNull(map, key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw SettingsReadError(std::string("\"") + key + "\" is not a boolean");
    return v->get<bool>();
}

Json parseStoredObject(std::string_view text) {
    Json decoded;
    // Parser errors are rethrown as SettingsReadError, so callers meet one exception type for
    // malformed text and for valid JSON of the wrong kind, such as "[1]".
    try {
        decoded = Json::parse(text.begin(), text.end());
    } catch (const Json::exception &e) {
        throw SettingsReadError(e.what());
    }
    if (!decoded.is_object()) throw SettingsReadError("stored value is not a JSON object");
    return decoded;
}

namespace {
// A nested record: absent reads as an empty map, an object as itself, anything else fails.
const Json &nestedMap(const Json &map, const char *key) {
    // Static because a reference to it is returned; a local object would be gone by the time the
    // caller reads it.
    static const Json empty = Json::object();
    const Json *v = fieldOrNull(map, key);
    if (!v) return empty;
    if (!v->is_object()) throw SettingsReadError(std::string("\"") + key + "\" is not an object");
    return *v;
}
} // namespace

// ---- BibleScope ----

BibleScope BibleScope::copyWith(std::optional<QString> t, std::optional<QStringList> b,
                                std::optional<int64_t> cs, std::optional<int64_t> ce) const {
    // An argument left out keeps the current value. An empty list that is passed explicitly still
    // counts as given, so it clears the books.
    return {t.value_or(testament), b.value_or(books), cs.value_or(chapterStart), ce.value_or(chapterEnd)};
}

Json BibleScope::toMap() const {
    Json m = Json::object();
    m["testament"] = toUtf8(testament);
    Json list = Json::array();
    for (const QString &b : books)
        list.push_back(toUtf8(b));
    m["books"] = std::move(list);
    m["chapterStart"] = chapterStart;
    m["chapterEnd"] = chapterEnd;
    return m;
}

BibleScope BibleScope::fromMap(const Json &map) {
    BibleScope s;
    s.testament = readTextField(map, "testament", s.testament);
    // Unlike a wrong-kind flag, a "books" value that is no array does not throw; the list stays
    // empty.
    if (const Json *b = fieldOrNull(map, "books"); b && b->is_array())
        for (const Json &e : *b)
            s.books << qTextForm(e);
    s.chapterStart = readIntegerField(map, "chapterStart", s.chapterStart);
    s.chapterEnd = readIntegerField(map, "chapterEnd", s.chapterEnd);
    return s;
}

// ---- CurrencySettings ----

CurrencySettings CurrencySettings::copyWith(std::optional<QString> c, std::optional<QString> s,
                                            std::optional<bool> p) const {
    return {c.value_or(code), s.value_or(symbol), p.value_or(symbolPrefix)};
}

Json CurrencySettings::toMap() const {
    Json m = Json::object();
    m["code"] = toUtf8(code);
    m["symbol"] = toUtf8(symbol);
    m["symbolPrefix"] = symbolPrefix;
    return m;
}

CurrencySettings CurrencySettings::fromMap(const Json &map) {
    CurrencySettings c;
    c.code = readTextField(map, "code", c.code);
    c.symbol = readTextField(map, "symbol", c.symbol);
    c.symbolPrefix = readFlagField(map, "symbolPrefix", c.symbolPrefix);
    return c;
}

// ---- AppSettings ----

AppSettings AppSettings::copyWith(std::optional<int64_t> q, std::optional<bool> te, std::optional<int64_t> sp,
                                  std::optional<QuestionMode> m, std::optional<BibleScope> bs,
                                  std::optional<CurrencySettings> c, std::optional<bool> gd) const {
    // The values fill the struct by position, so this order must follow the declaration order of
    // the fields in AppSettings.
    return {q.value_or(questionsPerGame),    te.value_or(timerEnabled),
            sp.value_or(secondsPerQuestion), m.value_or(mode),
            bs.value_or(bibleScope),         c.value_or(currency),
            gd.value_or(gradedDraw)};
}

Json AppSettings::toMap() const {
    Json m = Json::object();
    m["questionsPerGame"] = questionsPerGame;
    m["timerEnabled"] = timerEnabled;
    m["secondsPerQuestion"] = secondsPerQuestion;
    // The mode is stored by name, not by number, so stored text does not depend on the enum's
    // numeric values.
    m["mode"] = toUtf8(questionModeName(mode));
    m["bibleScope"] = bibleScope.toMap();
    m["currency"] = currency.toMap();
    m["gradedDraw"] = gradedDraw;
    return m;
}

std::string AppSettings::toJson() const {
    return toMap().dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Each field's fallback is the value already in s, which keeps the defaults in one place, the
// struct's member initializers.
AppSettings AppSettings::fromMap(const Json &map) {
    AppSettings s;
    s.questionsPerGame = readIntegerField(map, "questionsPerGame", s.questionsPerGame);
    s.timerEnabled = readFlagField(map, "timerEnabled", s.timerEnabled);
    s.secondsPerQuestion = readIntegerField(map, "secondsPerQuestion", s.secondsPerQuestion);
    s.mode = questionModeFromName(readTextField(map, "mode", QStringLiteral("auto")));
    // With no stored "bibleScope", nestedMap supplies an empty object and BibleScope::fromMap then
    // returns its own defaults. The currency below works the same way.
    s.bibleScope = BibleScope::fromMap(nestedMap(map, "bibleScope"));
    s.currency = CurrencySettings::fromMap(nestedMap(map, "currency"));
    s.gradedDraw = readFlagField(map, "gradedDraw", s.gradedDraw);
    return s;
}

AppSettings AppSettings::fromJson(std::string_view text) {
    return fromMap(parseStoredObject(text));
}

} // namespace bk
