/*
 * Judges one row and builds the Question it stands for. checkQuestionRow fills the Question as it
 * goes and carries on past a failing field, so the host sees the row's problems together; the
 * Question is handed out only if the problem list stays empty. The reference is looked up in the
 * King James text, and the difficulty is turned into a level from which the stored word is then
 * derived. QuestionRow::of goes the opposite way, from a Question back to the texts.
 */
#include "content/question_rows.h"

#include "content/question_level.h"

namespace bk {

namespace {
const char kLetters[] = "ABCD";

// Keeps messages short: a text of 55 characters is shown as its first 40 followed by "...".
QString quoted(const QString &text) {
    const QString shown = text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
    return u'"' + shown + u'"';
}

// The reference checks: canonical book, existing chapter and verses; fills `q`.
void checkReference(const QuestionRow &row, const KjvText &kjv, Question &q, QList<RowProblem> &problems) {
    const QString text = row.reference.trimmed();
    if (text.isEmpty()) {
        problems.append({RowField::Reference, QStringLiteral("reference is empty")});
        return;
    }
    const std::optional<VerseRef> ref = parseVerseRef(text);
    if (!ref) {
        problems.append(
            {RowField::Reference,
             QStringLiteral("reference %1 is not written like John 3:16 or John 3:16-18").arg(quoted(text))});
        return;
    }
    const KjvText::Passage passage = kjv.passage(*ref);
    switch (passage.result) {
    case KjvText::Lookup::UnknownBook:
        problems.append({RowField::Reference, QStringLiteral("unknown book %1").arg(quoted(ref->book))});
        return;
    case KjvText::Lookup::NoSuchChapter:
        problems.append(
            {RowField::Reference, QStringLiteral("%1 has no chapter %2").arg(ref->book).arg(ref->chapter)});
        return;
    case KjvText::Lookup::NoSuchVerse:
        problems.append(
            {RowField::Reference, QStringLiteral("%1 does not exist (chapter %2 of %3 has %4 verses)")
                                      .arg(ref->text())
                                      .arg(ref->chapter)
                                      .arg(ref->book)
                                      .arg(kjv.versesInChapter(bookIndex(ref->book), int(ref->chapter)))});
        return;
    case KjvText::Lookup::Found:
        break;
    }
    // From here on the canonical spelling replaces what the host typed.
    q.bibleRef = ref->text();
    q.kjvVerseText = row.verse.trimmed();
    // A verse text supplied by the host is kept as written and is not compared with the King James
    // text.
    if (!q.kjvVerseText.isEmpty()) return;
    // "John 3" with no verse text is rejected with the hint to write "John 3:1", because a whole
    // chapter is not filled in as a verse; with a verse text of its own, the same reference has
    // already passed above.
    if (ref->wholeChapter())
        problems.append(
            {RowField::Reference,
             QStringLiteral("reference %1 names no verse: write it like %1:1, or fill in the verse")
                 .arg(ref->text())});
    else
        q.kjvVerseText = passage.text;
}
} // namespace

// Copes with incomplete questions: missing options stay empty and an index outside 0 to 3 gives an
// empty answer, which checkQuestionRow then reports.
QuestionRow QuestionRow::of(const Question &q) {
    QuestionRow row;
    row.prompt = q.prompt;
    for (int i = 0; i < 4 && i < q.options.size(); ++i)
        row.options[i] = q.options[i];
    row.answer = q.correctIndex >= 0 && q.correctIndex < 4
                     ? QString(QChar::fromLatin1(kLetters[q.correctIndex]))
                     : QString();
    row.reference = q.bibleRef;
    // The number is written, not the word: "easy" would come back as level 3 even for a question
    // of level 4.
    row.difficulty = QString::number(q.level);
    row.explanation = q.explanation;
    row.verse = q.kjvVerseText;
    return row;
}

QString RowCheck::reasons() const {
    QStringList messages;
    for (const RowProblem &p : problems)
        messages << p.message;
    return messages.join(QStringLiteral("; "));
}

std::optional<int64_t> levelForDifficulty(const QString &difficulty) {
    const QString word = difficulty.trimmed().toLower();
    // No difficulty or a band's word: the band's middle level, as for every question source.
    if (word.isEmpty() || word == QLatin1String("easy") || word == QLatin1String("medium") ||
        word == QLatin1String("hard"))
        return questionLevel(std::nullopt, word);
    // Two characters are enough for 15 and keep the conversion below far from overflow. "07" is
    // read as 7, "007" is refused.
    if (word.size() > 2) return std::nullopt;
    // Only ASCII digits pass, so a signed number such as "+5" is refused although the conversion
    // itself would take it.
    for (QChar c : word)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int64_t level = word.toLongLong();
    if (level < 1 || level > 15) return std::nullopt;
    return level;
}

// Expects a level from 1 to 15; the band edges fall so that 5 is easy, 6 and 10 are medium and 11
// is hard.
QString difficultyWordForLevel(int64_t level) {
    if (level <= 5) return QStringLiteral("easy");
    if (level <= 10) return QStringLiteral("medium");
    return QStringLiteral("hard");
}

RowCheck checkQuestionRow(const QuestionRow &row, const KjvText &kjv) {
    RowCheck check;
    Question q;
    q.prompt = row.prompt.trimmed();
    if (q.prompt.isEmpty()) check.problems.append({RowField::Prompt, QStringLiteral("prompt is empty")});

    for (int i = 0; i < 4; ++i) {
        const QString option = row.options[i].trimmed();
        // Relies on A to D being consecutive in RowField.
        const RowField field = RowField(int(RowField::A) + i);
        if (option.isEmpty()) {
            check.problems.append(
                {field, QStringLiteral("option %1 is empty").arg(QChar::fromLatin1(kLetters[i]))});
        } else {
            // Compares with the earlier options only, ignoring case and outer blanks, so "Moses"
            // and " moses " clash. The break limits this to one message per option: if A, B and C
            // are equal, B is reported against A and C against A, not C against B too.
            for (int j = 0; j < i; ++j)
                if (option.compare(row.options[j].trimmed(), Qt::CaseInsensitive) == 0) {
                    check.problems.append({field, QStringLiteral("options %1 and %2 are the same")
                                                      .arg(QChar::fromLatin1(kLetters[j]))
                                                      .arg(QChar::fromLatin1(kLetters[i]))});
                    break;
                }
        }
        q.options << option;
    }

    // Lower case is accepted: "c" becomes "C" and then index 2.
    const QString answer = row.answer.trimmed().toUpper();
    if (answer.size() == 1 && answer[0] >= u'A' && answer[0] <= u'D')
        q.correctIndex = answer[0].unicode() - u'A';
    else
        check.problems.append(
            {RowField::Answer,
             answer.isEmpty()
                 ? QStringLiteral("answer is empty")
                 : QStringLiteral("answer %1 is not A, B, C or D").arg(quoted(row.answer.trimmed()))});

    checkReference(row, kjv, q, check.problems);

    // An empty difficulty is not a problem: it yields level 8, and the question is stored as
    // "medium".
    const std::optional<int64_t> level = levelForDifficulty(row.difficulty);
    if (level) {
        q.level = *level;
        q.difficulty = difficultyWordForLevel(*level);
    } else {
        check.problems.append(
            {RowField::Difficulty,
             QStringLiteral("difficulty %1 is not easy, medium, hard or a level from 1 to 15")
                 .arg(quoted(row.difficulty.trimmed()))});
    }
    q.explanation = row.explanation.trimmed();
    if (check.problems.isEmpty()) check.question = std::move(q);
    return check;
}

} // namespace bk
