/*
 * Converts the show's state to JSON and back, and compares two states. encode writes the fields
 * one after another; decode starts from a default ShowState and fills it through small readers
 * that replace bad values instead of failing. showChanges sorts the differences into the parts
 * that views redraw. A new field has to be added to all three, or it is lost on the way or its
 * changes go unnoticed.
 */
#include "core/show_state.h"

#include <cctype>

namespace bk {

namespace {
// Needs an object. Unlike fieldOrNull, a key holding JSON null gives a pointer to that null, so
// callers have to deal with both cases.
const Json *key(const Json &payload, const char *name) {
    auto it = payload.find(name);
    return it == payload.end() ? nullptr : &*it;
}

// Only a JSON boolean counts: 1 and "true" read as false.
bool isTrue(const Json *value) {
    return value && value->is_boolean() && value->get<bool>();
}

// Decimal only: an optional sign and digits, white space around allowed (no hexadecimal here).
std::optional<int64_t> parseDecimal(const std::string &text) {
    // Stops "0x10", which parseInteger would read as 16. "1 2" and "+-1" pass this loop, but
    // parseInteger refuses them. The casts are needed because isdigit and isspace don't accept
    // negative char values.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || std::isspace(static_cast<unsigned char>(c)) ||
              c == '+' || c == '-'))
            return std::nullopt;
    return parseInteger(std::string_view(text));
}

// `value` must not be null; decode calls this for arrays only. Elements that aren't strings are
// kept as text, so [1, null] gives "1" and "null".
QStringList textList(const Json *value) {
    QStringList out;
    for (const Json &e : *value)
        out << qTextForm(e);
    return out;
}

QList<int64_t> integerSet(const Json *value, bool (*keep)(int64_t)) {
    QList<int64_t> out;
    if (!value || !value->is_array()) return out;
    for (const Json &e : *value) {
        // Unreadable elements become -1, which both filters passed by decode refuse. With the 0..3
        // filter, [2, "2", 7, "x", 0] gives 2 and 0: the second 2 is a duplicate and 7 is out of
        // range.
        const int64_t n = parseDecimal(textForm(e)).value_or(-1);
        if (keep(n) && !out.contains(n)) out << n;
    }
    return out;
}

Json texts(const QStringList &list) {
    Json a = Json::array();
    for (const QString &s : list)
        a.push_back(s.toStdString());
    return a;
}

Json integers(const QList<int64_t> &list) {
    Json a = Json::array();
    for (int64_t n : list)
        a.push_back(n);
    return a;
}
} // namespace

QString asStr(const Json *value, const QString &fallback) {
    // JSON null counts as missing.
    const QString text = value && !value->is_null() ? qTextForm(*value) : QString();
    // An empty string is treated like a missing one, so an empty "mode" decodes as "auto".
    return text.isEmpty() ? fallback : text;
}

int64_t asInt(const Json *value, int64_t fallback) {
    if (!value) return fallback;
    // The JSON parser stores non-negative integers as unsigned, so those take the text route
    // below, where a value above the int64_t maximum gives the fallback instead of wrapping to a
    // negative number. Floats fall back too, as the point in "20.0" isn't allowed.
    if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<int64_t>();
    return parseDecimal(textForm(*value)).value_or(fallback);
}

// Case matters, and unknown text counts as Idle.
RevealState revealFromString(const QString &text) {
    if (text == QLatin1String("locked")) return RevealState::Locked;
    if (text == QLatin1String("revealed")) return RevealState::Revealed;
    return RevealState::Idle;
}

Json ShowState::encode() const {
    // Json keeps insertion order, so the order of these assignments is the order of the keys in
    // the output.
    Json p = Json::object();
    p["ts"] = ts;
    p["seed"] = seed;
    p["round"] = round;
    p["uiScreen"] = uiScreen.toStdString();
    p["payout"] = payout;
    p["finalMessage"] = finalMessage.toStdString();
    p["animPhase"] = animPhaseName(animPhase).toStdString();
    p["animTick"] = animTick;
    p["level"] = level;
    p["prompt"] = prompt.toStdString();
    p["options"] = texts(options);
    p["correctIndex"] = correctIndex;
    // No selection is written as null, which decode turns back into an empty optional.
    p["selectedIndex"] = selectedIndex ? Json(*selectedIndex) : Json(nullptr);
    p["revealState"] = revealStateName(revealState).toStdString();
    p["wrongRevealed"] = wrongRevealed;
    p["isCorrect"] = isCorrect;
    p["showReference"] = showReference;
    p["gameEnded"] = gameEnded;
    p["endReason"] = endReason.toStdString();
    p["timerEnabled"] = timerEnabled;
    p["secondsLeft"] = secondsLeft;
    p["secondsPerQuestion"] = secondsPerQuestion;
    p["lifeline5050Available"] = lifeline5050Available;
    p["lifelinePhoneAvailable"] = lifelinePhoneAvailable;
    p["lifelineAudienceAvailable"] = lifelineAudienceAvailable;
    p["lifelineSwitchAvailable"] = lifelineSwitchAvailable;
    p["disabledOptions"] = integers(disabledOptions);
    p["prizeLevels"] = texts(prizeLevels);
    p["guaranteedLevels"] = integers(guaranteedLevels);
    p["playableLevels"] = playableLevels;
    p["bibleRef"] = bibleRef.toStdString();
    p["kjvVerseText"] = kjvVerseText.toStdString();
    p["explanation"] = explanation.toStdString();
    p["mode"] = mode.toStdString();
    return p;
}

// Compares every field but ts, so two states that differ only in their time stamp are unequal by
// == and still show no change here.
ShowChanges showChanges(const ShowState &a, const ShowState &b) {
    ShowChanges c;
    c.game = a.seed != b.seed || a.round != b.round || a.uiScreen != b.uiScreen || a.payout != b.payout ||
             a.finalMessage != b.finalMessage || a.gameEnded != b.gameEnded || a.endReason != b.endReason ||
             a.mode != b.mode;
    c.question = a.level != b.level || a.prompt != b.prompt || a.options != b.options ||
                 a.bibleRef != b.bibleRef || a.kjvVerseText != b.kjvVerseText ||
                 a.explanation != b.explanation;
    c.answers = a.selectedIndex != b.selectedIndex || a.revealState != b.revealState ||
                a.correctIndex != b.correctIndex || a.wrongRevealed != b.wrongRevealed ||
                a.isCorrect != b.isCorrect || a.showReference != b.showReference ||
                a.disabledOptions != b.disabledOptions;
    c.timer = a.timerEnabled != b.timerEnabled || a.secondsLeft != b.secondsLeft ||
              a.secondsPerQuestion != b.secondsPerQuestion;
    c.ladder = a.prizeLevels != b.prizeLevels || a.guaranteedLevels != b.guaranteedLevels ||
               a.playableLevels != b.playableLevels;
    c.lifelines = a.lifeline5050Available != b.lifeline5050Available ||
                  a.lifelinePhoneAvailable != b.lifelinePhoneAvailable ||
                  a.lifelineAudienceAvailable != b.lifelineAudienceAvailable ||
                  a.lifelineSwitchAvailable != b.lifelineSwitchAvailable;
    // The counter makes a repeated cue count: Lock at tick 4 followed by Lock at tick 5 is a
    // change.
    c.animation = a.animPhase != b.animPhase || a.animTick != b.animTick;
    return c;
}

ShowState ShowState::decode(const Json &payload) {
    ShowState s;
    if (!payload.is_object()) return s;
    // The fallbacks from here on equal the member initialisers, so a missing key gives the same
    // value as a default ShowState.
    s.ts = asInt(key(payload, "ts"), 0);
    s.seed = asInt(key(payload, "seed"), 0);
    s.round = asInt(key(payload, "round"), 0);
    // Lower-cased because showsEndCard compares exactly; "SUCCESS" still counts as an end card.
    s.uiScreen = asStr(key(payload, "uiScreen"), QStringLiteral("game")).toLower();
    s.payout = asInt(key(payload, "payout"), 0);
    s.finalMessage = asStr(key(payload, "finalMessage"), QString());
    s.animPhase = animPhaseFromName(asStr(key(payload, "animPhase"), QStringLiteral("idle")));
    s.animTick = asInt(key(payload, "animTick"), 0);
    s.level = asInt(key(payload, "level"), 1);
    s.prompt = asStr(key(payload, "prompt"), QString());
    // Anything but an array leaves the four empty default texts; an array replaces them, whatever
    // its length.
    if (const Json *o = key(payload, "options"); o && o->is_array()) s.options = textList(o);
    s.correctIndex = asInt(key(payload, "correctIndex"), 0);
    // A missing, null or unreadable selection stays empty. It can't default to 0, which is the
    // first option.
    if (const Json *sel = key(payload, "selectedIndex"); sel && !sel->is_null())
        s.selectedIndex = parseDecimal(textForm(*sel));
    s.revealState = revealFromString(asStr(key(payload, "revealState"), QStringLiteral("idle")));
    s.wrongRevealed = isTrue(key(payload, "wrongRevealed"));
    s.isCorrect = isTrue(key(payload, "isCorrect"));
    s.showReference = isTrue(key(payload, "showReference"));
    s.gameEnded = isTrue(key(payload, "gameEnded"));
    s.endReason = asStr(key(payload, "endReason"), QString());
    s.timerEnabled = isTrue(key(payload, "timerEnabled"));
    s.secondsLeft = asInt(key(payload, "secondsLeft"), 0);
    s.secondsPerQuestion = asInt(key(payload, "secondsPerQuestion"), 0);
    s.lifeline5050Available = isTrue(key(payload, "lifeline5050Available"));
    s.lifelinePhoneAvailable = isTrue(key(payload, "lifelinePhoneAvailable"));
    s.lifelineAudienceAvailable = isTrue(key(payload, "lifelineAudienceAvailable"));
    s.lifelineSwitchAvailable = isTrue(key(payload, "lifelineSwitchAvailable"));
    s.disabledOptions =
        integerSet(key(payload, "disabledOptions"), [](int64_t n) { return n >= 0 && n <= 3; });
    if (const Json *p = key(payload, "prizeLevels"); p && p->is_array()) s.prizeLevels = textList(p);
    // Zero is dropped along with the -1 of unreadable elements.
    s.guaranteedLevels = integerSet(key(payload, "guaranteedLevels"), [](int64_t n) { return n > 0; });
    s.playableLevels = asInt(key(payload, "playableLevels"), 15);
    s.bibleRef = asStr(key(payload, "bibleRef"), QString());
    s.kjvVerseText = asStr(key(payload, "kjvVerseText"), QString());
    s.explanation = asStr(key(payload, "explanation"), QString());
    s.mode = asStr(key(payload, "mode"), QStringLiteral("auto"));
    return s;
}

} // namespace bk
