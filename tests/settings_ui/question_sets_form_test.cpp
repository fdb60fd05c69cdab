/*
 * Drives the import form and the question editor against real set files in a temporary folder,
 * with the Bible text and built-in questions taken from the source tree. An import runs in two
 * steps: startImport reads the file and reports through importReady, then confirmImport writes the
 * set or cancelImport drops it. Which sets are in use is a separate choice, stored only by save.
 * The editor checks the whole question after each setField and writes the set file as soon as a
 * question is saved or deleted.
 */
#include "content/question_set_store.h"
#include "settings_ui/question_editor.h"
#include "settings_ui/question_sets_form.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bk;

namespace {
const QString kFixture = QStringLiteral(BK_E2E_FIXTURES "/sermon_questions.csv");

std::shared_ptr<const AssetSource> sourceAssets() {
    return std::make_shared<FolderAssetSource>(QStringLiteral(BK_SOURCE_ASSETS "/.."));
}

// The order of members matters: form is built from dir and backend, and it is destroyed first,
// before the folder under it is deleted.
struct Tab {
    QTemporaryDir dir;
    std::shared_ptr<MemoryKeyValueStore> backend = std::make_shared<MemoryKeyValueStore>();
    QuestionSetsForm form{backend, dir.path(), sourceAssets()};

    // Reads the file off the GUI thread and waits for the report.
    bool importFile(const QString &file, const QString &name) {
        // The spy is connected before the import starts so that the signal cannot be missed. False
        // can mean a timeout after 10 seconds as well as an import with nothing to write, so tests
        // that expect false also check the report text.
        QSignalSpy ready(&form, &QuestionSetsForm::importReady);
        form.startImport(QUrl::fromLocalFile(file).toString(), name);
        EXPECT_TRUE(form.importing());
        if (!ready.wait(10000)) return false;
        return ready.first().first().toBool();
    }
};
} // namespace

TEST(QuestionSetsForm, ImportShowsTheReportAndWritesTheSetOnlyWhenConfirmed) {
    Tab tab;
    tab.form.load();
    // With no imported sets the list holds just the built-in questions, at index 0 and chosen from
    // the start.
    ASSERT_EQ(tab.form.sources().size(), 1);
    EXPECT_GT(tab.form.sources()[0].toMap()["count"].toInt(), 3000);
    EXPECT_TRUE(tab.form.sources()[0].toMap()["chosen"].toBool());

    ASSERT_TRUE(tab.importFile(kFixture, "Sermon"));
    EXPECT_EQ(tab.form.pendingCount(), 17);
    const QString report = tab.form.report();
    EXPECT_TRUE(report.startsWith("17 questions imported into \"Sermon\", 3 rows rejected."))
        << report.toStdString();
    EXPECT_TRUE(report.contains("Line 17: answer \"E\" is not A, B, C or D"));
    EXPECT_TRUE(report.contains("Line 18: unknown book \"Hezekiah\""));
    EXPECT_TRUE(report.contains("Line 20: John 3:99 does not exist"));
    EXPECT_TRUE(QuestionSetStore(tab.dir.path()).list().isEmpty())
        << "nothing is written before the host confirms";

    QSignalSpy done(&tab.form, &QuestionSetsForm::importDone);
    tab.form.confirmImport();
    // Counted without running the event loop, so confirmImport has to emit its signal before it
    // returns.
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done.first().first().toBool());
    EXPECT_EQ(QuestionSetStore(tab.dir.path()).load("Sermon").size(), 17);
    // Confirming an import also chooses the new set, but only in the form; the settings backend is
    // still untouched.
    EXPECT_EQ(tab.form.choice(), (QuestionSetChoice{true, {"Sermon"}}));
    EXPECT_FALSE(tab.backend->values.contains(SettingsStore::kQuestionSetsKey))
        << "the choice waits for SAVE";
    tab.form.setChosen("", false);
    ASSERT_TRUE(tab.form.save());
    // Read through a new SettingsStore to show that save reached the backend: the built-in
    // questions are now off and the imported set is still on.
    EXPECT_EQ(SettingsStore(tab.backend).loadQuestionSetChoiceNow(), (QuestionSetChoice{false, {"Sermon"}}));

    // The same file again: every row is now a duplicate, so nothing can be imported.
    EXPECT_FALSE(tab.importFile(kFixture, "Sermon"));
    // Duplicates are looked for in the set already on disk, so a repeated import leaves no pending
    // rows and the set stays at 17.
    EXPECT_EQ(tab.form.pendingCount(), 0);
    EXPECT_TRUE(tab.form.report().contains("Line 2: duplicate of a question already in the set"));
    tab.form.cancelImport();
    EXPECT_EQ(QuestionSetStore(tab.dir.path()).load("Sermon").size(), 17);
}

TEST(QuestionSetsForm, RefusesWhatCannotBeImportedAndKeepsDamagedSets) {
    Tab tab;
    QFile damaged(tab.dir.filePath("Old.json"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Eleven bytes of JSON cut off in the middle. The size check at the end of the test relies on
    // this length to show that the file was never rewritten.
    damaged.write("[{\"prompt\":");
    damaged.close();
    tab.form.load();
    ASSERT_EQ(tab.form.sources().size(), 2);
    // A set that cannot be read is still listed, marked as damaged, so the host can see that it
    // exists.
    EXPECT_TRUE(tab.form.sources()[1].toMap()["damaged"].toBool());

    // The fixture itself is good; the import is refused because writing the set would replace the
    // damaged file and lose what might be recovered from it.
    EXPECT_FALSE(tab.importFile(kFixture, "Old"));
    EXPECT_TRUE(tab.form.report().contains("is kept as it is")) << tab.form.report().toStdString();
    EXPECT_FALSE(tab.importFile(tab.dir.filePath("missing.csv"), "New"));
    EXPECT_TRUE(tab.form.report().contains("cannot be opened"));

    QFile big(tab.dir.filePath("big.csv"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Growing the file by resize gives a size one byte over the limit without writing 50 MB of
    // data.
    ASSERT_TRUE(big.resize(kMaxImportBytes + 1));
    big.close();
    EXPECT_FALSE(tab.importFile(big.fileName(), "New"));
    EXPECT_TRUE(tab.form.report().contains("larger than 50 MB"));
    EXPECT_EQ(QFile(tab.dir.filePath("Old.json")).size(), 11);
}

TEST(QuestionEditor, ChecksFieldsAsTheyAreTypedAndWritesTheSetOnSave) {
    QTemporaryDir dir;
    const QuestionSetStore store(dir.path());
    QuestionEditor editor(dir.path(), sourceAssets());
    ASSERT_TRUE(editor.open("Study")); // a new, empty set
    // -1 means the fields belong to a question that is not in the set yet. Its empty prompt is
    // already reported as a problem before anything is typed.
    EXPECT_EQ(editor.current(), -1);
    EXPECT_TRUE(editor.problems().contains("prompt"));

    editor.setField("prompt", "Who gave his only begotten Son?");
    for (const char *key : {"a", "b", "c", "d"})
        editor.setField(key, QString("Option ") + key);
    // The book and chapter exist but the verse does not, so the check needs the real verse counts;
    // while it fails there is no preview.
    editor.setField("reference", "John 3:99");
    EXPECT_EQ(editor.problems().value("reference").toString(),
              "John 3:99 does not exist (chapter 3 of John has 36 verses)");
    EXPECT_TRUE(editor.versePreview().isEmpty());
    editor.setField("reference", "john 3:16");
    EXPECT_TRUE(editor.versePreview().startsWith("For God so loved the world"));
    // Options are compared without regard to letter case, so this equals "Option a", and saving is
    // refused as long as any problem remains.
    editor.setField("b", "option a");
    EXPECT_EQ(editor.problems().value("b").toString(), "options A and B are the same");
    EXPECT_FALSE(editor.saveQuestion());
    editor.setField("b", "Option b");
    editor.setField("answer", "c");
    ASSERT_TRUE(editor.problems().isEmpty()) << editor.problems().keys().join(',').toStdString();
    ASSERT_TRUE(editor.saveQuestion()) << editor.lastMessage().toStdString();
    QList<Question> saved = store.load("Study");
    ASSERT_EQ(saved.size(), 1);
    // The reference was typed as "john 3:16" and is stored in its standard spelling. The answer
    // "c" becomes index 2, and the verse text is filled in although it was never entered.
    EXPECT_EQ(saved[0].bibleRef, "John 3:16");
    EXPECT_EQ(saved[0].correctIndex, 2);
    EXPECT_TRUE(saved[0].kjvVerseText.startsWith("For God so loved"));

    // A second question with the same reference and prompt is refused beside the prompt.
    editor.newQuestion();
    editor.setField("prompt", "Who gave his only begotten Son?");
    for (const char *key : {"a", "b", "c", "d"})
        editor.setField(key, QString("Other ") + key);
    // The options differ from those of the first question, so this shows that prompt and reference
    // alone decide what is a duplicate. Changing the reference below is enough to clear it.
    editor.setField("reference", "John 3:16");
    EXPECT_EQ(editor.problems().value("prompt").toString(),
              "the set already holds this question with this reference");
    editor.setField("reference", "Genesis 1:1");
    ASSERT_TRUE(editor.saveQuestion());
    EXPECT_EQ(store.load("Study").size(), 2);

    // Moving the reference of a saved question moves its filled-in verse with it.
    editor.select(0);
    EXPECT_TRUE(editor.fields()["verse"].toString().startsWith("For God so loved"));
    // The verse field held text that was filled in from the old reference, so it is emptied here.
    // Otherwise the save would keep the words of John 3:16 under 1 John 4:8.
    editor.setField("reference", "1 John 4:8");
    EXPECT_EQ(editor.fields()["verse"].toString(), "");
    EXPECT_EQ(editor.versePreview(), "He that loveth not knoweth not God; for God is love.");
    ASSERT_TRUE(editor.saveQuestion());
    EXPECT_EQ(store.load("Study")[0].kjvVerseText, "He that loveth not knoweth not God; for God is love.");
    // Puts the first question back to John 3:16, which the exported line at the end expects.
    editor.setField("reference", "John 3:16");
    ASSERT_TRUE(editor.saveQuestion());

    editor.setSearch("genesis");
    ASSERT_EQ(editor.rows().size(), 1);
    // Each row carries its position in the whole set, and select takes that one. The Genesis
    // question is row 0 of the search result but the second in the set, so passing the row number
    // would delete the wrong question.
    editor.select(editor.rows()[0].toMap()["index"].toInt());
    ASSERT_TRUE(editor.deleteQuestion());
    EXPECT_EQ(store.load("Study").size(), 1);

    const QString exported = dir.filePath("study.csv");
    ASSERT_TRUE(editor.exportTo(QUrl::fromLocalFile(exported).toString()));
    QFile csv(exported);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file starts with a UTF-8 byte order mark and its lines end in CRLF. The answer is
    // written as the letter C, not as the stored index 2, and the only data row left is the John
    // question, which confirms that the right one was deleted.
    EXPECT_TRUE(csv.readAll().startsWith(
        "\xEF\xBB\xBFprompt,a,b,c,d,answer,reference,difficulty,explanation,verse\r\n"
        "Who gave his only begotten Son?,Option a,Option b,Option c,Option d,C,John 3:16,8,"));
}
