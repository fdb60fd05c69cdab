/*
 * Checks how question sets are kept as files in a folder, how a game's questions are gathered from
 * chosen sets and the packaged bank, and how that choice is read from and written to the settings.
 * The store tests work in a temporary directory, where some files are planted by hand to stand for
 * damage. The settings test uses an in-memory key-value store, so it can plant raw text under the
 * key and inspect what is written.
 */
#include "content/question_set_store.h"
#include "content/question_sources.h"
#include "coro_wait.h"
#include "settings_model/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bk;

namespace {
Question question(const QString &ref, const QString &prompt) {
    Question q;
    q.level = 8;
    q.difficulty = "medium";
    q.prompt = prompt;
    q.options = {"a", "b", "c", "d"};
    q.bibleRef = ref;
    return q;
}

template <typename T> T run(QCoro::Task<T> task) {
    return bk::testing::waitFor(std::move(task));
}

// The folder must already exist, because opening a QFile does not create one. A failed ASSERT here
// leaves only this helper, and the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(QuestionSetStore, SavesListsAndLoadsSetsAndListsDamagedFilesWithoutDeletingThem) {
    QTemporaryDir dir;
    const QuestionSetStore store(dir.filePath("question_sets"));
    EXPECT_TRUE(store.list().isEmpty()); // no folder yet
    store.save("Sermon", {question("John 3:16", "One"), question("John 3:17", "Two")});
    store.save("Children", {question("Genesis 1:1", "Three")});
    // The text is 20 characters long and stops inside a string, so the parser fails just past its
    // end, at the column 21 expected below.
    writeFile(store.folder() + "/Broken.json", "[{\"prompt\": \"cut off");
    writeFile(store.folder() + "/notes.txt", "not a set");

    const QList<QuestionSetInfo> sets = store.list();
    // Three entries, not four: notes.txt is passed over. They come ordered by name, although
    // Sermon was saved before Children.
    ASSERT_EQ(sets.size(), 3);
    EXPECT_EQ(sets[0].name, "Broken");
    EXPECT_TRUE(sets[0].damaged);
    EXPECT_EQ(sets[0].problem, "is damaged: not valid JSON at line 1, column 21");
    EXPECT_EQ(sets[1], (QuestionSetInfo{"Children", 1, false, {}}));
    EXPECT_EQ(sets[2], (QuestionSetInfo{"Sermon", 2, false, {}}));
    EXPECT_TRUE(QFile::exists(store.folder() + "/Broken.json"));
    EXPECT_THROW(store.load("Broken"), QuestionSetError);
    EXPECT_THROW(store.load("Missing"), QuestionSetError);
    EXPECT_EQ(store.load("Sermon")[1].prompt, "Two");

    // Saving again replaces the whole file; nothing of the old content stays.
    store.save("Sermon", {question("John 1:1", "Only")});
    EXPECT_EQ(store.load("Sermon"), QList<Question>({question("John 1:1", "Only")}));
    store.remove("Sermon");
    EXPECT_FALSE(store.exists("Sermon"));
    // A leftover such as Sermon.json.x would match, while Children.json does not. Hidden files are
    // included so that a temporary name starting with a dot is found too.
    EXPECT_TRUE(QDir(store.folder()).entryList({"*.tmp", "*.json.*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST(QuestionSetStore, RefusesNamesThatCannotBeFileNames) {
    const std::pair<const char *, bool> cases[] = {
        {"Sermon 12 May", true},
        {"Kinderquiz – Mose", true},
        {"", false},
        {"  ", false},
        {" lead", false},
        {"a/b", false},
        {"a\\b", false},
        {"c:d", false},
        {"why?", false},
        {".hidden", false},
        {"a\tb", false},
        {"x\"y", false},
    };
    for (auto [name, ok] : cases)
        EXPECT_EQ(QuestionSetStore::nameProblem(QString::fromUtf8(name)).isEmpty(), ok) << name;
    EXPECT_FALSE(QuestionSetStore::nameProblem(QString(61, u'x')).isEmpty());
    QTemporaryDir dir;
    // Joined to the folder, this name would point beside the temporary directory, so save itself
    // has to refuse it.
    EXPECT_THROW(QuestionSetStore(dir.path()).save("../escape", {}), QuestionSetError);
}

TEST(QuestionSources, AGameDrawsFromTheUnionOfTheChosenSetsWithoutDuplicates) {
    QTemporaryDir dir;
    const QuestionSetStore store(dir.path());
    store.save("A", {question("John 3:16", "Shared"), question("John 3:17", "Only in A")});
    store.save("B", {question("John 3:16", "Shared"), question("Acts 1:1", "Only in B")});
    writeFile(dir.filePath("Broken.json"), "{}");
    const auto assets = std::make_shared<FolderAssetSource>(BK_SOURCE_ASSETS "/..");

    // A gives "Shared" and "Only in A"; B then adds only its second question, as its first is
    // already there. Broken holds an object instead of a list and Gone has no file, yet neither
    // stops the others from loading.
    const QList<Question> sets =
        run(loadChosenQuestions(assets, {false, {"A", "B", "Broken", "Gone"}}, store));
    QStringList prompts;
    for (const Question &q : sets)
        prompts << q.prompt;
    EXPECT_EQ(prompts, QStringList({"Shared", "Only in A", "Only in B"}));

    const qsizetype bank = run(loadChosenQuestions(assets, QuestionSetChoice::defaults(), store)).size();
    EXPECT_GT(bank, 3000);
    // Both questions of B are absent from the bank, so the union grows by exactly two.
    EXPECT_EQ(run(loadChosenQuestions(assets, {true, {"B"}}, store)).size(), bank + 2);
    EXPECT_TRUE(run(loadChosenQuestions(assets, {false, {}}, store)).isEmpty());
}

TEST(QuestionSetChoice, StoredChoiceIsReadLenientlyAndOlderSettingsMeanThePackagedBankOnly) {
    auto backend = std::make_shared<MemoryKeyValueStore>();
    SettingsStore store(backend);
    EXPECT_EQ(store.loadQuestionSetChoiceNow(), QuestionSetChoice::defaults()); // settings of older versions
    // In the first case the names come back sorted, with the second "b" and the empty name
    // dropped. In the second, the number 3 is skipped and the absent packagedBank counts as true.
    const std::pair<const char *, QuestionSetChoice> cases[] = {
        {R"({"packagedBank":false,"sets":["b","a","b",""]})", {false, {"a", "b"}}},
        {R"({"sets":["x", 3]})", {true, {"x"}}},
        {R"({"packagedBank":"no"})", QuestionSetChoice::defaults()},
        {"not json", QuestionSetChoice::defaults()},
        {"[]", QuestionSetChoice::defaults()},
    };
    for (const auto &[text, expected] : cases) {
        backend->values[SettingsStore::kQuestionSetsKey] = QString::fromUtf8(text);
        EXPECT_EQ(store.loadQuestionSetChoiceNow(), expected) << text;
    }
    store.saveQuestionSetChoiceNow({false, {"Sermon"}});
    EXPECT_EQ(backend->values[SettingsStore::kQuestionSetsKey],
              R"({"packagedBank":false,"sets":["Sermon"]})");
    EXPECT_EQ(store.loadQuestionSetChoiceNow(), (QuestionSetChoice{false, {"Sermon"}}));
    store.resetToDefaultsNow();
    EXPECT_EQ(store.loadQuestionSetChoiceNow(), QuestionSetChoice::defaults());
}
