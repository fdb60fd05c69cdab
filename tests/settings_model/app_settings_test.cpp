/*
 * Fixes the stored JSON form of the settings and the rules for reading it back. A number or text
 * that does not fit falls back to that field's default and the rest is still read, while a flag or
 * a nested object of the wrong kind fails the whole read with SettingsReadError. Records that lack
 * a key must keep loading, so each field needs a default that applies when its key is absent.
 */
#include "settings_model/app_settings.h"

#include <gtest/gtest.h>

using namespace bk;

TEST(AppSettings, DefaultsEncodeCompactlyInFieldOrder) {
    EXPECT_EQ(AppSettings::defaults().toJson(),
              R"({"questionsPerGame":15,"timerEnabled":true,"secondsPerQuestion":60,"mode":"auto",)"
              R"("bibleScope":{"testament":"both","books":[],"chapterStart":1,"chapterEnd":150},)"
              R"("currency":{"code":"USD","symbol":"$","symbolPrefix":true},"gradedDraw":true})");
}

TEST(AppSettings, RoundTripsThroughJson) {
    // Every field differs from its default here, so one that is forgotten in either toJson or
    // fromJson makes the comparison fail. A new field should get a value other than its default in
    // this call too.
    const AppSettings s = AppSettings::defaults().copyWith(
        5, false, 20, QuestionMode::Hybrid, BibleScope{"new", {"John", "Acts"}, 2, 9},
        CurrencySettings{"ngn", QString::fromUtf8("₦"), false}, false);
    EXPECT_EQ(AppSettings::fromJson(s.toJson()), s);
    EXPECT_EQ(AppSettings::fromJson(AppSettings::defaults().toJson()), AppSettings::defaults());
    EXPECT_EQ(AppSettings::fromJson("{}"), AppSettings::defaults());
}

TEST(AppSettings, ReadingRules) {
    struct Case {
        const char *json;
        std::function<bool(const AppSettings &)> check;
    };
    // Each row pairs a JSON text with a check on the result. Whole numbers may come as text, also
    // in hex ("0x1e" is 30), but a JSON number with a fraction part is refused even when it is
    // whole: 12.0 gives the default 15. Mode names must match in letter case, so "Manual" falls
    // back to Auto.
    const Case cases[] = {
        {R"({"questionsPerGame":"12"})", [](auto &s) { return s.questionsPerGame == 12; }},
        {R"({"questionsPerGame":12.0})", [](auto &s) { return s.questionsPerGame == 15; }},
        {R"({"questionsPerGame":20.5})", [](auto &s) { return s.questionsPerGame == 15; }},
        {R"({"questionsPerGame":"abc"})", [](auto &s) { return s.questionsPerGame == 15; }},
        {R"({"questionsPerGame":null})", [](auto &s) { return s.questionsPerGame == 15; }},
        {R"({"secondsPerQuestion":"0x1e"})", [](auto &s) { return s.secondsPerQuestion == 30; }},
        {R"({"mode":"Manual"})", [](auto &s) { return s.mode == QuestionMode::Auto; }},
        {R"({"mode":"hybrid"})", [](auto &s) { return s.mode == QuestionMode::Hybrid; }},
        {R"({"mode":"manual"})", [](auto &s) { return s.mode == QuestionMode::Manual; }},
        {R"({"bibleScope":null,"questionsPerGame":7})",
         [](auto &s) { return s.bibleScope == BibleScope{} && s.questionsPerGame == 7; }},
        {R"({"bibleScope":{"books":"John"}})", [](auto &s) { return s.bibleScope.books.isEmpty(); }},
        {R"({"bibleScope":{"books":[3,"John",null]}})",
         [](auto &s) {
             // Entries that are not strings are turned into their text form, not dropped, so even
             // null stays in the list as "null".
             return s.bibleScope.books == QStringList({"3", "John", "null"});
         }},
        {R"({"bibleScope":{"chapterStart":0,"chapterEnd":999,"testament":5}})",
         [](auto &s) {
             // Reading does not clamp the chapters: 0 and 999 come through as stored, so code that
             // uses the scope cannot rely on a valid range.
             return s.bibleScope.chapterStart == 0 && s.bibleScope.chapterEnd == 999 &&
                    s.bibleScope.testament == "5";
         }},
        {R"({"currency":{"code":"eur","symbol":null}})",
         [](auto &s) {
             // A null counts as absent and leaves the default symbol, and the code keeps its lower
             // case.
             return s.currency.code == "eur" && s.currency.symbol == "$" && s.currency.symbolPrefix;
         }},
        {R"({"gradedDraw":false})", [](auto &s) { return !s.gradedDraw; }},
        {R"({"gradedDraw":null})", [](auto &s) { return s.gradedDraw; }},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(c.check(AppSettings::fromJson(c.json))) << c.json;
}

TEST(AppSettings, WrongKindsFailTheWholeRead) {
    // Flags have no lenient form: the text "false" and the number 0 both throw, although null is
    // accepted as absent in the rules above. A bad flag inside currency fails the outer record as
    // well, and text that does not parse throws the same exception type as a root that is not an
    // object.
    for (const char *json :
         {R"({"timerEnabled":"false"})", R"({"timerEnabled":0})", R"({"gradedDraw":"no"})",
          R"({"gradedDraw":0})", R"({"bibleScope":[]})", R"({"bibleScope":3})", R"({"currency":"USD"})",
          R"({"currency":{"symbolPrefix":"yes"}})", "[]", "null", "{", "", "not json"})
        EXPECT_THROW(AppSettings::fromJson(json), SettingsReadError) << json;
}

TEST(AppSettings, SettingsStoredBeforeTheGradedDrawReadTheSameAndDrawByLevel) {
    // Written before the setting existed: every field reads as it did, and the draw follows the
    // levels; written again, the new key comes last.
    const std::string older =
        R"({"questionsPerGame":10,"timerEnabled":false,"secondsPerQuestion":45,"mode":"manual",)"
        R"("bibleScope":{"testament":"old","books":["Ruth"],"chapterStart":2,"chapterEnd":3},)"
        R"("currency":{"code":"EUR","symbol":"E","symbolPrefix":false}})";
    const AppSettings s = AppSettings::fromJson(older);
    EXPECT_EQ(s, AppSettings::defaults().copyWith(10, false, 45, QuestionMode::Manual,
                                                  BibleScope{"old", {"Ruth"}, 2, 3},
                                                  CurrencySettings{"EUR", "E", false}));
    EXPECT_TRUE(s.gradedDraw);
    // Dropping the last character removes the closing brace, so the new key can be appended to the
    // old text. The match is exact, so the older keys must keep their order and spelling.
    EXPECT_EQ(s.toJson(), older.substr(0, older.size() - 1) + R"(,"gradedDraw":true})");
}
