// The host window's journal of a game: what a played game leaves on disk, and a journal that
// cannot be written.

#include "journal/journal_reader.h"
#include "logic_harness.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace bk;
using namespace bk::testing;

namespace {
// Runs the harness clock for 20 steps of 250 ms, five seconds in all, and delivers posted events
// before each step. Work queued by one step is therefore handled before time moves on, which one
// long advance would not allow.
void settle(LogicHarness &h) {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents();
        h.advance(250);
    }
}

// The journals of the harness's folder, in the order of their games.
std::vector<JournalContents> journals(const LogicHarness &h) {
    // Reads whatever is on disk at the moment of the call, so the tests settle first to let the
    // pending lines be written.
    std::vector<JournalContents> out;
    const QDir dir(h.journals.path());
    for (const QString &name : dir.entryList({QStringLiteral("*.jsonl")}, QDir::Files, QDir::Name))
        out.push_back(readJournalFile(dir.filePath(name)));
    // The round number in the start line decides the order, so the tests can take index 0 as the
    // first game whatever the files are called. A start line without a round counts as 0 and sorts
    // first.
    std::sort(out.begin(), out.end(), [](const JournalContents &a, const JournalContents &b) {
        return a.start.value("round", 0) < b.start.value("round", 0);
    });
    return out;
}

// Gives each line as its type, a colon and its intent, such as "intent:lock". A line that has no
// intent ends at the colon.
std::vector<std::string> kindsOf(const JournalContents &j) {
    std::vector<std::string> out;
    for (const Json &line : j.entries)
        out.push_back(line["type"].get<std::string>() + ":" +
                      (line.contains("intent") ? line["intent"].get<std::string>() : std::string()));
    return out;
}
} // namespace

// Plays one right answer, a refused reveal, a 50:50 and a wrong answer, then retries, and compares
// the journal left on disk with what was done. The settling after each action lets the timed steps
// of the show finish before the next one.
TEST(GameJournal, APlayedGameIsJournalledFromItsDrawToItsEnd) {
    LogicHarness h;
    GameScreenLogic &logic = h.start();
    settle(h);
    // The list is copied before play, because the retry at the end draws another game.
    const QList<Question> drawn = h.game().questions();
    h.answer(true);
    settle(h);
    logic.handleNext();
    settle(h);
    EXPECT_EQ(logic.perform(HostIntent::Reveal), Refusal::WrongPhase); // journalled as refused
    logic.use5050();
    settle(h);
    const QList<int> removed = logic.disabledOptions();
    ASSERT_EQ(removed.size(), 2);
    // A wrong answer the 50:50 left: the failed screen.
    const int correct = int(h.game().current().correctIndex);
    // Finds the first option that is neither correct nor removed. With 1 correct and 0 and 2
    // removed, it passes 0, 1 and 2 and stops at 3. The 50:50 leaves one wrong option, so the loop
    // ends within the four.
    int wrong = 0;
    while (wrong == correct || removed.contains(wrong))
        ++wrong;
    EXPECT_EQ(logic.handleSelect(wrong), Refusal::None);
    logic.handleLock();
    settle(h);
    logic.handleFinal();
    settle(h);
    h.logic->perform(HostIntent::Retry);
    settle(h);

    const std::vector<JournalContents> all = journals(h);
    ASSERT_EQ(all.size(), 2u) << "the retry starts the next game's journal";
    const JournalContents &game = all[0];
    ASSERT_EQ(game.status, JournalContents::Status::Ok) << game.problem.toStdString();
    EXPECT_EQ(game.start["sessionSeed"], h.seed);
    EXPECT_EQ(game.start["round"], 1);
    ASSERT_EQ(game.start["questions"].size(), size_t(drawn.size()));
    EXPECT_EQ(game.start["questions"][1]["key"], toUtf8(drawn[1].identityKey()));
    EXPECT_EQ(game.start["questions"][1]["options"][2], toUtf8(drawn[1].options[2]));
    // The pool counts the questions left over from a bank of 40 once the game has been drawn.
    EXPECT_EQ(game.start["switchPool"]["count"], 40 - drawn.size());
    ASSERT_TRUE(game.finished());
    EXPECT_EQ((*game.end)["result"], "failed");

    const std::vector<std::string> kinds = kindsOf(game);
    // Keeps only the intent lines and cuts off the seven characters of "intent:", leaving the bare
    // intent name to compare.
    const std::vector<std::string> intents = [&] {
        std::vector<std::string> v;
        for (const std::string &k : kinds)
            if (k.rfind("intent:", 0) == 0) v.push_back(k.substr(7));
        return v;
    }();
    const std::vector<std::string> expected{"select-a",    "lock",     "reveal", "next",   "reveal",
                                            "fifty-fifty", "select-a", "lock",   "reveal", "retry"};
    ASSERT_EQ(intents.size(), expected.size());
    // The option letter of the two selections depends on where the right answer falls, so
    // "select-a" only holds a place in the list and is not compared. The refused reveal stands in
    // the list between "next" and "fifty-fifty", since refused intents are journalled too.
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != "select-a") EXPECT_EQ(intents[i], expected[i]) << i;

    // Each line carries the state it left; later changes (the 50:50's removed options, the failed
    // screen) get lines of their own.
    bool sawRemoved = false, sawEnded = false, sawRefusal = false;
    for (const Json &line : game.entries) {
        if (line["state"]["removed"].size() == 2) sawRemoved = true;
        if (line["state"]["ended"] == true && line["state"]["endReason"] == "failed") sawEnded = true;
        // This is assigned for every refused line, so the last refusal in the journal decides the
        // result.
        if (line.value("outcome", "") == "refused") sawRefusal = line["reason"] == "wrong-phase";
        EXPECT_TRUE(line.contains("secondsLeft") && line.contains("time")) << line.dump();
    }
    EXPECT_TRUE(sawRemoved && sawEnded && sawRefusal);
    EXPECT_EQ(all[1].start["round"], 2);
    // The second journal has its start line but no end, as the new game is still being played.
    EXPECT_FALSE(all[1].finished());
}

TEST(GameJournal, AFolderThatCannotBeWrittenLeavesTheGameRunning) {
    LogicHarness h;
    // An ordinary file takes the name of a folder, and the journal is then pointed below it. No
    // folder can be made there, so the failure does not rest on file permissions, which a
    // privileged user could bypass.
    QFile blocker(h.journals.filePath(QStringLiteral("games")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    h.journalFolderOverride = blocker.fileName() + QStringLiteral("/inside"); // below a file
    GameScreenLogic &logic = h.start();
    settle(h);
    EXPECT_FALSE(logic.journal().active());
    EXPECT_FALSE(logic.journal().problem().isEmpty());
    // The game must still take a selection and a lock with the journal inactive; the failure is
    // reported through the journal's problem text and goes no further.
    h.selectAndLock(true);
    settle(h);
    EXPECT_EQ(h.game().revealState(), RevealState::Locked);
}

TEST(GameJournal, ASwitchedQuestionIsKeptWithItsTexts) {
    LogicHarness h;
    GameScreenLogic &logic = h.start();
    settle(h);
    // The key is copied before the switch, as the current question is replaced by it.
    const QString before = h.game().current().identityKey();
    EXPECT_EQ(logic.useSwitch(), Refusal::None);
    settle(h);
    const Question &now = h.game().current();
    ASSERT_NE(now.identityKey(), before);
    const std::vector<JournalContents> all = journals(h);
    ASSERT_EQ(all.size(), 1u);
    // The start line lists only the questions drawn, so the one switched in must bring its own
    // texts. The first entry with question data carries them, and the state on that same line
    // already names the new question.
    const auto withData = std::find_if(all[0].entries.begin(), all[0].entries.end(),
                                       [](const Json &line) { return line.contains("questionData"); });
    ASSERT_NE(withData, all[0].entries.end());
    EXPECT_EQ((*withData)["questionData"]["key"], toUtf8(now.identityKey()));
    EXPECT_EQ((*withData)["questionData"]["prompt"], toUtf8(now.prompt));
    EXPECT_EQ((*withData)["state"]["question"], toUtf8(now.identityKey()));
}
