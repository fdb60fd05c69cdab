#pragma once
// The host's own question sets: one JSON file each, in the packaged bank's format, in the
// folder "question_sets" of the program's data folder (QStandardPaths::AppDataLocation). The
// set's name is its file name without ".json". Files are written whole through QSaveFile; a
// file that cannot be read is listed as damaged and left where it is.

#include "content/question.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

namespace bk {

class QuestionSetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct QuestionSetInfo {
    QString name;
    qsizetype count = 0; // playable questions in the file
    bool damaged = false;
    QString problem; // why a damaged file cannot be read
    bool operator==(const QuestionSetInfo &) const = default;
};

class QuestionSetStore {
public:
    explicit QuestionSetStore(QString folder = defaultFolder());
    static QString defaultFolder();
    const QString &folder() const { return _folder; }

    QList<QuestionSetInfo> list() const; // sorted by name, damaged files included
    bool exists(const QString &name) const;
    // Throws QuestionSetError when the file is missing or damaged.
    QList<Question> load(const QString &name) const;
    // Replaces the set's file whole, or leaves it as it was; throws QuestionSetError.
    void save(const QString &name, const QList<Question> &questions) const;
    void remove(const QString &name) const;

    // Why `name` cannot name a set ("" when it can): empty, too long, a character that is not
    // allowed in file names, or a name that starts with a dot.
    static QString nameProblem(const QString &name);

private:
    QString pathOf(const QString &name) const;
    QString _folder;
};

// The packaged bank's format: a JSON list of objects with the keys level, difficulty, prompt,
// options, correctIndex, bibleRef, kjvVerseText, explanation, in that order.
QByteArray questionsToJson(const QList<Question> &questions);
// A CSV file that imports back to the same questions: a header row, CRLF line ends, a
// byte-order mark so that spreadsheets read it as UTF-8, formula-like cells neutralised.
QByteArray questionsToCsv(const QList<Question> &questions);

} // namespace bk
