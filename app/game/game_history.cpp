/*
 * Rebuilds played games by replaying the states logged in their journals. load() walks the folder
 * from newest to oldest, has playedGameOf() turn each journal into a game, deletes surplus
 * readable files and sets damaged ones aside. playedGameOf() indexes the questions by key, folds
 * the states in file order into one row per place, and works out the prize last. csv() flattens
 * the games into rows.
 */
#include "game/game_history.h"

#include "game/prize_money.h"
#include "settings_model/app_settings.h"
#include "settings_model/prize_ladder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace bk {

namespace {
struct LifelineName {
    const char *key;
    const char *label;
};
// The keys must match those in the state's "lifelines" object. The order here is the order of the
// labels when one state shows several newly used.
constexpr std::array kLifelines{LifelineName{"fiftyFifty", "50:50"}, LifelineName{"phone", "Phone"},
                                LifelineName{"audience", "Audience"}, LifelineName{"switch", "Switch"}};

QString text(const Json &map, const char *key) {
    return readTextField(map, key, QString());
}

PlayedQuestion questionOf(const Json &entry, int number) {
    PlayedQuestion q;
    q.number = number;
    // An entry without a level takes its place in the game as level.
    q.level = readIntegerField(entry, "level", number);
    q.reference = text(entry, "ref");
    q.prompt = text(entry, "prompt");
    if (const Json *options = fieldOrNull(entry, "options"); options && options->is_array())
        for (const Json &o : *options)
            q.options << qTextForm(o);
    // -1 matches no option, and letter() turns it into an empty cell.
    q.correct = int(readIntegerField(entry, "correct", -1));
    return q;
}

// Only an explicit false counts as used. A missing or odd value reads as still available, so a gap
// in the journal does not invent a use.
bool lifelineLeft(const Json &state, const char *key) {
    const Json *lifelines = fieldOrNull(state, "lifelines");
    const Json *left = lifelines && lifelines->is_object() ? fieldOrNull(*lifelines, key) : nullptr;
    return !left || !left->is_boolean() || left->get<bool>();
}

// Falls back to the default ladder when the stored one is absent or refused by fromMap(), so the
// game can still be listed with a prize.
PrizeLadder ladderOf(const Json &start) {
    try {
        const Json *ladder = fieldOrNull(start, "ladder");
        return ladder && ladder->is_object() ? PrizeLadder::fromMap(*ladder) : PrizeLadder::defaults15();
    } catch (const std::exception &) {
        return PrizeLadder::defaults15();
    }
}

// Same fallback as ladderOf(); the timer and the currency of the game come from here.
AppSettings settingsOf(const Json &start) {
    try {
        const Json *settings = fieldOrNull(start, "settings");
        return settings && settings->is_object() ? AppSettings::fromMap(*settings) : AppSettings::defaults();
    } catch (const std::exception &) {
        return AppSettings::defaults();
    }
}
} // namespace

PlayedGame playedGameOf(const JournalContents &journal, const QString &path) {
    PlayedGame game;
    game.path = path;
    if (journal.status != JournalContents::Status::Ok) {
        game.ending = PlayedGame::Ending::Damaged;
        game.problem = journal.problem;
        return game;
    }
    const Json &start = journal.start;
    // A missing or unreadable time leaves an invalid QDateTime, which prints as empty text in the
    // CSV.
    game.started = QDateTime::fromString(text(start, "time"), Qt::ISODateWithMs);
    const AppSettings settings = settingsOf(start);
    const PrizeLadder ladder = ladderOf(start);

    // The questions by identity key: those drawn, then any that appeared later (a switch).
    QMap<QString, Json> byKey;
    if (const Json *drawn = fieldOrNull(start, "questions"); drawn && drawn->is_array()) {
        game.questionsInGame = int64_t(drawn->size());
        for (const Json &q : *drawn)
            if (q.is_object()) byKey.insert(text(q, "key"), q);
    }

    std::vector<const Json *> lines;
    // The start line may carry a state of its own. Taken first, it gives the opening question a
    // row even when no action followed. The pointers refer into `journal`, which outlives them.
    if (fieldOrNull(start, "state")) lines.push_back(&start);
    for (const Json &line : journal.entries)
        lines.push_back(&line);

    Json lastState = Json::object();
    int64_t lastRightLevel = 0;
    for (const Json *line : lines) {
        // Must come before the state is read, since the state on this same line may name the
        // question delivered here.
        if (const Json *data = fieldOrNull(*line, "questionData"); data && data->is_object())
            byKey.insert(text(*data, "key"), *data);
        const Json *state = fieldOrNull(*line, "state");
        if (!state || !state->is_object()) continue;
        const int64_t level = readIntegerField(*state, "level", 0);
        // A state without a level is skipped whole and does not become lastState, so a lifeline
        // used in it is noticed at the next accepted state.
        if (level < 1) continue;
        // Compared with the last row only: levels 1, 1, 2 give two rows.
        if (game.questions.isEmpty() || game.questions.last().number != level)
            game.questions.append(questionOf(byKey.value(text(*state, "question")), int(level)));
        PlayedQuestion &row = game.questions.last();
        const QString reveal = text(*state, "reveal");
        // Until an option is locked the row stays open; afterwards later switches and lifelines no
        // longer alter it.
        if (row.chosen < 0) {
            // A switch before the answer puts another question on this place.
            const Json &now = byKey.value(text(*state, "question"));
            if (!now.is_null() && text(now, "prompt") != row.prompt) {
                // Lifelines belong to the place, not to the question, so those already noted
                // survive the exchange.
                const QStringList used = row.lifelinesBefore;
                row = questionOf(now, int(level));
                row.lifelinesBefore = used;
            }
            // A use is the change from available to used between two states: true then false adds
            // "50:50" once, false then false adds nothing. lastState starts empty, which reads as
            // all available.
            for (const LifelineName &l : kLifelines)
                if (lifelineLeft(lastState, l.key) && !lifelineLeft(*state, l.key)) {
                    row.lifelinesBefore << QString::fromLatin1(l.label);
                    game.lifelinesUsed << QString::fromLatin1(l.label);
                }
            if (reveal != QLatin1String("idle")) {
                row.chosen = int(readIntegerField(*state, "selected", -1));
                // With 30 seconds per question and 12 left, 18 were used. A missing "secondsLeft"
                // counts as 0, giving the full time.
                if (settings.timerEnabled)
                    row.secondsUsed = settings.secondsPerQuestion - readIntegerField(*line, "secondsLeft", 0);
            }
        }
        // `!row.right` asks whether a verdict exists, not whether it is false, so the first reveal
        // settles the row and repeated revealed states change nothing.
        if (reveal == QLatin1String("revealed") && !row.right) {
            row.right = row.chosen == row.correct;
            if (*row.right) lastRightLevel = level;
        }
        game.reached = level;
        // Updated last, because the lifeline check above needs the previous state.
        lastState = *state;
    }

    if (journal.end) {
        game.ending = PlayedGame::Ending::Finished;
        game.result = text(*journal.end, "result");
    }
    // Success pays the level reached, failure the safe haven below it. Anything else, an
    // unfinished game included, pays the last level answered correctly: right on 5 and stopped on
    // 6 gives the amount of level 5, and no right answer gives 0.
    if (game.result == QLatin1String("success"))
        game.prize = wonAmountAtLevel(ladder, game.reached);
    else if (game.result == QLatin1String("failed"))
        game.prize = safeHavenAmountBelow(ladder, guaranteedLevels(ladder), game.reached);
    else
        game.prize = lastRightLevel > 0 ? wonAmountAtLevel(ladder, lastRightLevel) : 0;
    game.prizeText = formatMoney(game.prize, settings.currency);
    return game;
}

GameHistory::GameHistory(QString folder) : _folder(std::move(folder)) {}

QList<PlayedGame> GameHistory::load() {
    QDir dir(_folder);
    QList<PlayedGame> games;
    // Newest first: the names are the start times ("2026-12-15_19-30-05[-n]").
    const QStringList names =
        dir.entryList({QStringLiteral("*.jsonl")}, QDir::Files, QDir::Name | QDir::Reversed);
    int readable = 0;
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        const JournalContents journal = readJournalFile(path);
        // Only readable journals count towards the limit. As names run from newest to oldest, the
        // 501st and those after it are the oldest.
        if (journal.status == JournalContents::Status::Ok && ++readable > kKept) {
            QFile::remove(path);
            continue;
        }
        // A damaged journal is set aside and listed with the others set aside below.
        const PlayedGame game = playedGameOf(journal, path);
        // A renamed journal is left out here because the next loop picks it up under its new name.
        // If renaming fails, it is listed from here instead.
        if (game.ending != PlayedGame::Ending::Damaged ||
            !QFile::rename(path, path + QStringLiteral(".damaged")))
            games << game;
    }
    for (const QString &name :
         dir.entryList({QStringLiteral("*.damaged")}, QDir::Files, QDir::Name | QDir::Reversed)) {
        PlayedGame game;
        game.path = dir.filePath(name);
        game.ending = PlayedGame::Ending::Damaged;
        game.problem = readJournalFile(game.path).problem;
        games << game;
    }
    // The two loops were ordered separately; this merges them by file name, which still begins
    // with the start time after renaming.
    std::stable_sort(games.begin(), games.end(), [](const PlayedGame &a, const PlayedGame &b) {
        return QFileInfo(a.path).fileName() > QFileInfo(b.path).fileName();
    });
    return games;
}

namespace {
// A cell as a spreadsheet reads it: quoted when it holds a separator, a quote or a line break;
// text that a spreadsheet would run as a formula starts with an apostrophe.
QString cell(QString value) {
    // The apostrophe goes in before the quoting, so that it lands inside the quotes: =A1,B1
    // becomes "'=A1,B1".
    if (!value.isEmpty() && QStringLiteral("=+-@").contains(value.front())) value.prepend(u'\'');
    if (value.contains(u',') || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r'))
        value = u'"' + value.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return value;
}

// 0 to 3 become A to D; -1 for no answer becomes an empty cell.
QString letter(int option) {
    return option >= 0 && option < 4 ? QString(QChar(u'A' + option)) : QString();
}
} // namespace

QString GameHistory::csv(const QList<PlayedGame> &games) {
    QString out =
        QStringLiteral("game,start time,question,level,reference,prompt,option A,option B,option C,option D,"
                       "chosen,correct,right or wrong,seconds used,lifelines used before answering,"
                       "prize at the end\r\n");
    int number = 0;
    for (const PlayedGame &game : games) {
        // Counted before damaged games are skipped, so numbers match places in the given list:
        // with the second damaged, the rows carry 1 and 3.
        ++number;
        if (game.ending == PlayedGame::Ending::Damaged) continue;
        for (const PlayedQuestion &q : game.questions) {
            QStringList row{QString::number(number),
                            game.started.toString(Qt::ISODate),
                            QString::number(q.number),
                            QString::number(q.level),
                            q.reference,
                            q.prompt};
            for (int i = 0; i < 4; ++i)
                row << q.options.value(i);
            row << letter(q.chosen) << letter(q.correct)
                << (q.right ? (*q.right ? QStringLiteral("right") : QStringLiteral("wrong")) : QString())
                << (q.secondsUsed ? QString::number(*q.secondsUsed) : QString())
                << q.lifelinesBefore.join(QStringLiteral("; ")) << game.prizeText;
            for (QString &c : row)
                c = cell(c);
            out += row.join(u',') + QStringLiteral("\r\n");
        }
    }
    return out;
}

} // namespace bk
