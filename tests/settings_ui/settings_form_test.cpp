/*
 * Checks the settings form from loading through editing to saving and resetting, and then the
 * currency list the screen offers. Tests plant records in an in-memory store, open a form on it,
 * edit fields and read the result back through a separate SettingsStore on the same values. Saving
 * and resetting report by signal, so the tests wait for that signal before they look at the store.
 * The settings and the prize ladder are two records under two keys, and the store can fail for one
 * of them or for both, which shows what a half-finished save leaves behind.
 */
#include "settings_ui/currency_catalog.h"
#include "settings_ui/settings_form.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bk;

namespace {

// Fails every write and removal of one key (or of every key when `key` is empty).
struct FailingKeyStore : MemoryKeyValueStore {
    QString key;
    bool failing = false;
    void write(const QString &k, const QString &text) override {
        if (failing && (key.isEmpty() || k == key)) throw StoreWriteError("read-only");
        MemoryKeyValueStore::write(k, text);
    }
    void remove(const QString &k) override {
        if (failing && (key.isEmpty() || k == key)) throw StoreWriteError("read-only");
        MemoryKeyValueStore::remove(k);
    }
};

struct SettingsFormTest : ::testing::Test {
    std::shared_ptr<FailingKeyStore> kv = std::make_shared<FailingKeyStore>();
    // Reads the same values the form writes, so a check does not depend on what the form believes
    // it saved.
    SettingsStore store{kv};

    std::unique_ptr<SettingsForm> openForm() {
        auto form = std::make_unique<SettingsForm>(kv);
        form->load();
        // The tests read the fields straight after this without running an event loop, so loading
        // has to be over when load() returns.
        EXPECT_FALSE(form->loading());
        return form;
    }
    // Saves and reports what the form said about it.
    static bool saveAndWait(SettingsForm &form) {
        // Attached before save(), because the signal may come before save() returns. Waiting
        // without looking at the spy first would then miss it and use up the whole 2000 ms.
        QSignalSpy spy(&form, &SettingsForm::saveFinished);
        form.save();
        if (spy.isEmpty()) spy.wait(2000);
        EXPECT_EQ(spy.size(), 1);
        EXPECT_FALSE(form.saving());
        // A save that never reported counts as failed; the emptiness check also keeps first() from
        // being called on an empty spy.
        return !spy.isEmpty() && spy.first().first().toBool();
    }
    // Puts text into the values directly, past write() and its failure switch, so a test can plant
    // records the form itself would not save.
    void storeJson(const QString &key, const char *json) { kv->values[key] = QString::fromUtf8(json); }
};

} // namespace

TEST_F(SettingsFormTest, ChaptersAreClampedOrderedAndFallBack) {
    struct Case {
        const char *start, *end;
        int64_t savedStart, savedEnd;
    };
    // Both ends land within 1 to 150 and the smaller becomes the start, so 40 and 12 are stored as
    // 12 and 40. Empty text gives 1 for the start and 150 for the end. The twenty nines do not fit
    // in 64 bits and count as unreadable: the start falls back to 1, whereas clamping it to 150
    // would have stored 5 and 150.
    const Case cases[] = {
        {"200", "0", 1, 150},
        {"40", "12", 12, 40},
        {"", "30", 1, 30},
        {"", "", 1, 150},
        {"7", "7", 7, 7},
        {"0", "", 1, 150},
        {"99999999999999999999", "5", 1, 5},
    };
    for (const Case &c : cases) {
        // Each form loads what the previous case saved; both chapter fields are then overwritten,
        // so the cases do not affect each other.
        auto form = openForm();
        form->setChapterStart(QString::fromUtf8(c.start));
        form->setChapterEnd(QString::fromUtf8(c.end));
        ASSERT_TRUE(saveAndWait(*form));
        const BibleScope scope = store.loadSettingsNow().bibleScope;
        EXPECT_EQ(scope.chapterStart, c.savedStart) << c.start << " / " << c.end;
        EXPECT_EQ(scope.chapterEnd, c.savedEnd) << c.start << " / " << c.end;
    }
}

TEST_F(SettingsFormTest, AmountsLoseTheirCommasAndUnreadableOnesSaveAsZero) {
    struct Case {
        const char *typed;
        int64_t saved;
    };
    // Everything but digits is dropped before the number is read: "12ab3" gives 123, and "0,5"
    // gives 5 because the comma is no decimal sign. No digits at all, or a number too large for 64
    // bits, gives 0.
    const Case cases[] = {{"1,000,000", 1000000},      {",,,", 0}, {"", 0}, {"1,2,3", 123}, {"12ab3", 123},
                          {"99999999999999999999", 0}, {"0,5", 5}};
    auto form = openForm();
    ASSERT_EQ(form->amounts().first(), QStringLiteral("0"));
    ASSERT_EQ(form->amounts().last(), QStringLiteral("10,000,000")) << "amounts are shown with commas";
    for (const Case &c : cases) {
        form->setAmount(1, QString::fromUtf8(c.typed));
        ASSERT_TRUE(saveAndWait(*form));
        const PrizeLadder ladder = store.loadPrizeLadderNow();
        ASSERT_EQ(ladder.levels.size(), 15);
        EXPECT_EQ(ladder.levels[1].amount, c.saved) << c.typed;
        // Positions count from 0, so position 1 holds level 2; editing the amount must leave that
        // number alone.
        EXPECT_EQ(ladder.levels[1].level, 2);
    }
    // The valid positions are 0 to 14; these two lie just outside on either side.
    form->setAmount(-1, QStringLiteral("5"));
    form->setAmount(15, QStringLiteral("5"));
    EXPECT_EQ(form->amounts().size(), 15) << "positions outside the ladder are ignored";
}

TEST_F(SettingsFormTest, HandEditedValuesShowAndSaveByTheScreensRules) {
    // The JSON itself is readable, but several values are ones the screen would not offer, so each
    // field shows its own rule for loading and for saving.
    storeJson(
        SettingsStore::kSettingsKey,
        R"({"questionsPerGame":40,"timerEnabled":false,"secondsPerQuestion":25,"mode":"hybrid",)"
        R"("bibleScope":{"testament":"odd","books":["Genesis","Zzz"],"chapterStart":-5,"chapterEnd":999},)"
        R"("currency":{"code":"","symbol":"  ","symbolPrefix":false}})");
    auto form = openForm();
    // The number of questions is limited to 1 to 15 on loading already: 40 shows as 15 here, and
    // the 0 at the end of the test shows as 1.
    EXPECT_EQ(form->questionsPerGame(), 15);
    EXPECT_EQ(form->secondsPerQuestion(), 25);
    EXPECT_EQ(form->questionMode(), QuestionMode::Hybrid);
    EXPECT_EQ(form->testament(), QStringLiteral("odd"));
    // A testament that is neither "old" nor "new" gets the general title and all 66 books, while
    // its text is kept and saved.
    EXPECT_EQ(form->booksDialogTitle(), QStringLiteral("Bible Books"));
    EXPECT_EQ(form->offeredBooks().size(), 66);
    // The label counts the stored names without comparing them with the offered books, so "Zzz"
    // counts as well.
    EXPECT_EQ(form->booksLabel(), QStringLiteral("2 Selected"));
    // Unlike the number of questions, chapters are shown as stored and corrected on saving: -5 and
    // 999 become 1 and 150 below.
    EXPECT_EQ(form->chapterStart(), QStringLiteral("-5"));
    EXPECT_TRUE(form->gradedDraw()) << "stored before the setting existed";
    ASSERT_TRUE(saveAndWait(*form));
    const AppSettings saved = store.loadSettingsNow();
    EXPECT_EQ(saved.questionsPerGame, 15);
    EXPECT_EQ(saved.secondsPerQuestion, 25) << "a value that is not offered is saved unchanged";
    EXPECT_FALSE(saved.timerEnabled);
    EXPECT_EQ(saved.mode, QuestionMode::Hybrid);
    EXPECT_EQ(saved.bibleScope.testament, QStringLiteral("odd"));
    EXPECT_EQ(saved.bibleScope.books, (QStringList{"Genesis", "Zzz"}));
    EXPECT_EQ(saved.bibleScope.chapterStart, 1);
    EXPECT_EQ(saved.bibleScope.chapterEnd, 150);
    // An empty code or symbol keeps the stored one, even when that is blank.
    EXPECT_EQ(saved.currency.code, QString());
    EXPECT_EQ(saved.currency.symbol, QStringLiteral("  "));
    EXPECT_FALSE(saved.currency.symbolPrefix);
    EXPECT_TRUE(saved.gradedDraw);

    storeJson(SettingsStore::kSettingsKey, R"({"questionsPerGame":0})");
    form = openForm();
    EXPECT_EQ(form->questionsPerGame(), 1);
}

TEST_F(SettingsFormTest, CurrencyCodeKeepsItsCaseAndEmptyFieldsKeepTheStoredValues) {
    auto form = openForm();
    // Outer spaces are trimmed on saving, so "  eur " is stored as "eur".
    form->setCurrencyCode(QStringLiteral("  eur "));
    form->setCurrencySymbol(QStringLiteral(" € "));
    form->setSymbolPrefix(false);
    ASSERT_TRUE(saveAndWait(*form));
    CurrencySettings c = store.loadSettingsNow().currency;
    EXPECT_EQ(c.code, QStringLiteral("eur"));
    EXPECT_EQ(c.symbol, QStringLiteral("€"));
    EXPECT_FALSE(c.symbolPrefix);

    // Text that is blank after trimming counts as empty, just like the null string given for the
    // symbol.
    form->setCurrencyCode(QStringLiteral("   "));
    form->setCurrencySymbol(QString());
    ASSERT_TRUE(saveAndWait(*form));
    c = store.loadSettingsNow().currency;
    EXPECT_EQ(c.code, QStringLiteral("eur")) << "the last saved code, not the one loaded first";
    EXPECT_EQ(c.symbol, QStringLiteral("€"));
}

TEST_F(SettingsFormTest, TestamentAndBooks) {
    auto form = openForm();
    // The doubled John is dropped and the names are sorted alphabetically. In the order of the
    // Bible John would come before Acts, so this result tells the two orders apart.
    form->applyBooks({QStringLiteral("John"), QStringLiteral("Acts"), QStringLiteral("John")});
    EXPECT_EQ(form->books(), (QStringList{"Acts", "John"}));
    EXPECT_EQ(form->booksLabel(), QStringLiteral("2 Selected"));

    form->changeTestament(QStringLiteral("new"));
    EXPECT_TRUE(form->books().isEmpty()) << "books of the old choice may not belong to the new testament";
    EXPECT_EQ(form->booksLabel(), QStringLiteral("All Books"));
    EXPECT_EQ(form->booksDialogTitle(), QStringLiteral("New Testament Books"));
    EXPECT_EQ(form->offeredBooks().size(), 27);
    form->changeTestament(QStringLiteral("old"));
    EXPECT_EQ(form->booksDialogTitle(), QStringLiteral("Old Testament Books"));
    // An empty choice is turned into "both" rather than kept as empty text.
    form->changeTestament(QString());
    EXPECT_EQ(form->testament(), QStringLiteral("both"));

    form->changeTestament(QStringLiteral("new"));
    // Genesis is kept although the new testament is chosen: applyBooks() takes the names it is
    // given, and clearing the list is the work of changeTestament().
    form->applyBooks({QStringLiteral("Mark"), QStringLiteral("Genesis")});
    ASSERT_TRUE(saveAndWait(*form));
    EXPECT_EQ(store.loadSettingsNow().bibleScope.books, (QStringList{"Genesis", "Mark"}));
    form->applyBooks({});
    EXPECT_EQ(form->booksLabel(), QStringLiteral("All Books"));
}

TEST_F(SettingsFormTest, ResetRestoresDefaultsButNotTheProjectionMode) {
    auto form = openForm();
    // The five game settings changed here differ from the defaults expected after the reset, so a
    // field the reset passed over would show.
    form->setQuestionsPerGame(5);
    form->setTimerEnabled(false);
    form->setSecondsPerQuestion(10);
    form->setQuestionMode(QuestionMode::Manual);
    form->setGradedDraw(false);
    form->setSafe(0, true);
    ASSERT_TRUE(saveAndWait(*form));
    EXPECT_FALSE(store.loadSettingsNow().gradedDraw);
    EXPECT_FALSE(openForm()->gradedDraw());
    // Set after the save, so the reset also meets edits that were never stored: the typed currency
    // code has to go, the projection mode has to stay.
    form->setProjectionMode(ProjectionMode::LowerThird);
    form->setCurrencyCode(QStringLiteral("typed, not saved"));

    QSignalSpy reset(form.get(), &SettingsForm::resetFinished);
    form->resetDefaults();
    if (reset.isEmpty()) reset.wait(2000);
    ASSERT_EQ(reset.size(), 1);
    EXPECT_TRUE(reset.first().first().toBool());
    // A reset removes both records instead of writing the defaults into them; the form then shows
    // what loading without a record gives.
    EXPECT_FALSE(kv->values.contains(SettingsStore::kSettingsKey));
    EXPECT_FALSE(kv->values.contains(SettingsStore::kLadderKey));
    EXPECT_EQ(form->questionsPerGame(), 15);
    EXPECT_TRUE(form->timerEnabled());
    EXPECT_EQ(form->secondsPerQuestion(), 60);
    EXPECT_EQ(form->questionMode(), QuestionMode::Auto);
    EXPECT_TRUE(form->gradedDraw());
    EXPECT_EQ(form->currencyCode(), QStringLiteral("USD"));
    EXPECT_EQ(form->rowCount(), 15);
    EXPECT_EQ(form->safeCount(), 2);
    EXPECT_EQ(form->projectionMode(), ProjectionMode::LowerThird);
}

TEST_F(SettingsFormTest, ALadderKeepsItsCountAndLevelNumbers) {
    // Differs from the default ladder in its count and numbering: ten rows with levels 3 to 12 and
    // amounts 500 to 5000. One row is safe, the one with i = 4, which is level 7 with 2500.
    PrizeLadder ten;
    for (int i = 0; i < 10; ++i)
        ten.levels.append(PrizeLevel{i + 3, (i + 1) * 500, i == 4});
    store.savePrizeLadderNow(ten);
    auto form = openForm();
    EXPECT_EQ(form->rowCount(), 10);
    EXPECT_EQ(form->levelNumbers().first().toLongLong(), 3);
    EXPECT_EQ(form->safeCount(), 1);
    form->setSafe(9, true);
    form->setAmount(9, QStringLiteral("1,234,567"));
    ASSERT_TRUE(saveAndWait(*form));
    const PrizeLadder saved = store.loadPrizeLadderNow();
    ASSERT_EQ(saved.levels.size(), 10);
    // Position 9 was built as level 9 + 3 = 12. The amount and the safe mark are new, and saving
    // must not renumber the row.
    EXPECT_EQ(saved.levels[9], (PrizeLevel{12, 1234567, true}));
    EXPECT_EQ(saved.levels[0], (PrizeLevel{3, 500, false}));

    // A stored ladder without rows is not the same as no stored ladder, which loads as the fifteen
    // default rows.
    store.savePrizeLadderNow(PrizeLadder{});
    form = openForm();
    EXPECT_EQ(form->rowCount(), 0);
    ASSERT_TRUE(saveAndWait(*form));
    EXPECT_TRUE(store.loadPrizeLadderNow().levels.isEmpty()) << "an empty ladder stays empty";
}

TEST_F(SettingsFormTest, LeavingWithoutSavingChangesNothing) {
    // Gives the store a record to begin with, so that an overwritten value would show as well as
    // an added one.
    store.saveSettingsNow(AppSettings::defaults().copyWith(10));
    const auto before = kv->values;
    {
        // The form lives in its own scope, so its destructor has run before the comparison and a
        // save made on closing would be noticed too.
        auto form = openForm();
        form->setQuestionsPerGame(5);
        form->changeTestament(QStringLiteral("new"));
        form->setAmount(0, QStringLiteral("42"));
        form->setCurrencyCode(QStringLiteral("NGN"));
    }
    EXPECT_EQ(kv->values, before);
}

TEST_F(SettingsFormTest, AFailingStoreReportsFailureAndKeepsWhatWasStored) {
    auto form = openForm();
    ASSERT_TRUE(saveAndWait(*form));
    const auto before = kv->values;

    // The empty key fails both writes, the second pass only the ladder's. The settings are written
    // first, so the second pass stores 5 questions and then fails on the ladder, and the save as a
    // whole still reports failure.
    for (const QString &failingKey : {QString(), SettingsStore::kLadderKey}) {
        kv->key = failingKey;
        kv->failing = true;
        form->setQuestionsPerGame(5);
        form->setAmount(2, QStringLiteral("777"));
        EXPECT_FALSE(saveAndWait(*form)) << "failing key: " << failingKey.toStdString();
        EXPECT_FALSE(form->busy());
        EXPECT_EQ(kv->values.value(SettingsStore::kLadderKey), before.value(SettingsStore::kLadderKey));
        EXPECT_EQ(form->amounts()[2], QStringLiteral("777")) << "the edits stay for another try";
    }
    EXPECT_EQ(store.loadSettingsNow().questionsPerGame, 5)
        << "the settings were written before the ladder failed";

    // The store is still failing from the loop. With the key cleared every removal throws, so the
    // reset has to report failure and the settings record has to survive.
    kv->key.clear();
    QSignalSpy reset(form.get(), &SettingsForm::resetFinished);
    form->resetDefaults();
    if (reset.isEmpty()) reset.wait(2000);
    ASSERT_EQ(reset.size(), 1);
    EXPECT_FALSE(reset.first().first().toBool());
    EXPECT_FALSE(form->busy());
    EXPECT_TRUE(kv->values.contains(SettingsStore::kSettingsKey));

    kv->failing = false;
    EXPECT_TRUE(saveAndWait(*form)) << "the store works again";
    // The 777 was typed during the failing passes and not entered again, so it comes from the
    // edits the form kept.
    EXPECT_EQ(store.loadPrizeLadderNow().levels[2].amount, 777);
}

TEST_F(SettingsFormTest, AnyTextInAnyFieldSavesValidRecords) {
    // The fixed seed gives the same texts on every run, so a failing round can be repeated.
    QRandomGenerator rng(7);
    const QStringList nasty = {QString(),
                               QStringLiteral(" "),
                               QStringLiteral("<b>x</b>"),
                               QStringLiteral("-1"),
                               QStringLiteral("1e9"),
                               QString(5000, u'9'),
                               QStringLiteral("\u0000\uFFFF\u202E"),
                               QStringLiteral("١٢٣"),
                               QStringLiteral("12,34.5")};
    auto form = openForm();
    for (int round = 0; round < 60; ++round) {
        // With nine starting texts, 60 rounds use each of them at least six times, with a
        // different random tail.
        QString text = nasty[round % nasty.size()];
        // bounded() leaves out its upper end, so 0 to 19 characters are added with codes from 1 to
        // 0xD7FE. That stays below the surrogates, which begin at 0xD800 and are only valid in
        // pairs.
        for (int i = 0, n = int(rng.bounded(20)); i < n; ++i)
            text.append(QChar(char16_t(rng.bounded(1, 0xD7FF))));
        form->setCurrencyCode(text);
        form->setCurrencySymbol(text);
        form->setChapterStart(text);
        form->setChapterEnd(text);
        form->setAmount(round % 15, text);
        ASSERT_TRUE(saveAndWait(*form));
        const BibleScope scope = store.loadSettingsNow().bibleScope;
        EXPECT_GE(scope.chapterStart, 1);
        EXPECT_LE(scope.chapterStart, scope.chapterEnd);
        EXPECT_LE(scope.chapterEnd, 150);
        EXPECT_EQ(store.loadPrizeLadderNow().levels.size(), 15);
        // The form holds amounts in filtered shape already, so filtering one again must give the
        // same text.
        EXPECT_EQ(SettingsForm::amountFilter(form->amounts()[round % 15]), form->amounts()[round % 15]);
    }
}

TEST(CurrencyCatalogTest, ListKeysAndPreview) {
    const auto &items = currencyItems();
    ASSERT_EQ(items.size(), 133);
    QSet<QString> codes;
    for (const CurrencyItem &item : items)
        codes.insert(item.code);
    EXPECT_EQ(codes.size(), 133) << "codes are unique";
    const QVariantList entries = CurrencyCatalog().entries();
    // One more than the currencies, because the entry for a manual choice stands in front of them.
    ASSERT_EQ(entries.size(), 134);
    EXPECT_EQ(entries[0].toMap()["label"].toString(), QStringLiteral("Custom (Manual)"));
    EXPECT_EQ(entries[1].toMap()["label"].toString(), QStringLiteral("Nigerian Naira (NGN) \u2022 \u20A6"));
    EXPECT_EQ(entries[60].toMap()["label"].toString(), QStringLiteral("US Dollar (USD) \u2022 $"));
    EXPECT_EQ(entries[133].toMap()["label"].toString(), QStringLiteral("Tether (USDT) (USDT) \u2022 \u20AE"));
    // Symbols may repeat where codes may not, so a symbol alone does not tell which currency is
    // meant.
    EXPECT_EQ(items[15].symbol, items[16].symbol);

    // Case and outer spaces do not matter when a code is looked up, but a space inside does: "US
    // D" is not USD. Whatever is not in the list, the empty text included, gives the key of the
    // manual choice.
    const std::pair<const char *, const char *> keys[] = {{"eur", "EUR"},     {" usd ", "USD"},
                                                          {"Jpy", "JPY"},     {"XYZ", "__custom__"},
                                                          {"", "__custom__"}, {"US D", "__custom__"}};
    for (const auto &[typed, key] : keys)
        EXPECT_EQ(CurrencyCatalog::keyForCode(QString::fromUtf8(typed)), QString::fromUtf8(key)) << typed;
    EXPECT_EQ(CurrencyCatalog::itemForKey(QStringLiteral("JPY"))["symbol"].toString(), QStringLiteral("¥"));
    EXPECT_TRUE(CurrencyCatalog::itemForKey(QStringLiteral("__custom__")).isEmpty());

    EXPECT_EQ(CurrencyCatalog::previewText(QStringLiteral("$"), true), QStringLiteral("Example: $1,000,000"));
    EXPECT_EQ(CurrencyCatalog::previewText(QStringLiteral(" ¥ "), false),
              QStringLiteral("Example: 1,000,000¥"));
    // A blank symbol is shown as $ in the example, and the flag still decides on which side of the
    // number it stands.
    EXPECT_EQ(CurrencyCatalog::previewText(QStringLiteral("  "), false),
              QStringLiteral("Example: 1,000,000$"));
}
