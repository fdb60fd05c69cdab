/*
 * Edits one question set in memory and on disk. open() loads the set, select() or newQuestion()
 * fills the field map, and every changed field goes through check(), which rebuilds the problems
 * and the verse preview. Saving and deleting build a changed copy of the list and hand it to
 * write(), which adopts the copy only after the store has taken it. The field map, the problems
 * and the preview belong together, so check() is the place that renews them.
 */
#include "settings_ui/question_editor.h"

#include "content/question_rows.h"
#include "settings_ui/question_sets_form.h"

#include <QSaveFile>

namespace bk {

namespace {
// The order is shared by two users: fieldsOf() lists its values in it, and check() indexes it with
// the number of the problem's field. Moving a key here means moving it in both.
const char *const kFieldKeys[] = {"prompt", "a",         "b",          "c",           "d",
                                  "answer", "reference", "difficulty", "explanation", "verse"};

QuestionRow rowOf(const QVariantMap &fields) {
    QuestionRow row;
    row.prompt = fields.value("prompt").toString();
    // The keys of the options are computed from the index: 0 gives "a", 3 gives "d".
    for (int i = 0; i < 4; ++i)
        row.options[i] = fields.value(QString(QChar(u'a' + i))).toString();
    row.answer = fields.value("answer").toString();
    row.reference = fields.value("reference").toString();
    row.difficulty = fields.value("difficulty").toString();
    row.explanation = fields.value("explanation").toString();
    row.verse = fields.value("verse").toString();
    return row;
}

QVariantMap fieldsOf(const QuestionRow &row) {
    QVariantMap map;
    const QString values[] = {row.prompt, row.options[0], row.options[1], row.options[2],  row.options[3],
                              row.answer, row.reference,  row.difficulty, row.explanation, row.verse};
    for (int i = 0; i < 10; ++i)
        map.insert(kFieldKeys[i], values[i]);
    return map;
}
} // namespace

QuestionEditor::QuestionEditor(QObject *parent)
    : QuestionEditor(QuestionSetStore::defaultFolder(), defaultAssetSource(), parent) {}

QuestionEditor::QuestionEditor(QString setsFolder, std::shared_ptr<const AssetSource> assets, QObject *parent)
    : QObject(parent), _store(std::move(setsFolder)), _assets(std::move(assets)) {}

// The name is taken over only after loading succeeded, so a set that fails to load leaves the one
// open before in place, with its fields. The King James text is fetched by the first open and
// kept.
bool QuestionEditor::open(const QString &setName) {
    try {
        if (!_kjv) _kjv = KjvText::shared(*_assets);
        _questions = _store.exists(setName) ? _store.load(setName) : QList<Question>();
    } catch (const std::exception &e) {
        // Both texts go into one arg() call, so a "%2" inside a set name is not taken for a
        // placeholder.
        _message =
            QStringLiteral("The set \"%1\" cannot be edited: %2").arg(setName, QString::fromUtf8(e.what()));
        return false;
    }
    _setName = setName;
    _search.clear();
    emit listChanged();
    if (_questions.isEmpty())
        newQuestion();
    else
        select(0);
    return true;
}

void QuestionEditor::setSearch(const QString &text) {
    _search = text;
    emit listChanged();
}

QVariantList QuestionEditor::rows() const {
    QVariantList list;
    const QString needle = _search.trimmed();
    // The index sent out is the position in the whole set, not in the filtered list, so it can go
    // straight to select() while a search is on.
    for (qsizetype i = 0; i < _questions.size(); ++i) {
        const Question &q = _questions[i];
        if (!needle.isEmpty() && !q.prompt.contains(needle, Qt::CaseInsensitive) &&
            !q.bibleRef.contains(needle, Qt::CaseInsensitive) &&
            !q.options.join(u' ').contains(needle, Qt::CaseInsensitive))
            continue;
        list.append(QVariantMap{{"index", int(i)}, {"prompt", q.prompt}, {"reference", q.bibleRef}});
    }
    return list;
}

// Replaces the fields without asking, so unsaved edits are dropped. An index outside the set
// changes nothing.
void QuestionEditor::select(int index) {
    if (index < 0 || index >= _questions.size()) return;
    _current = index;
    _fields = fieldsOf(QuestionRow::of(_questions[index]));
    _dirty = false;
    check();
}

void QuestionEditor::newQuestion() {
    // With -1 no stored question counts as the edited one: check() compares against them all and
    // saveQuestion() appends.
    _current = -1;
    QuestionRow row;
    row.answer = QStringLiteral("A");
    row.difficulty = QStringLiteral("medium");
    _fields = fieldsOf(row);
    _dirty = false;
    check();
}

void QuestionEditor::setField(const QString &key, const QString &value) {
    if (_fields.value(key).toString() == value) return;
    // A verse that is the King James text of the old reference follows the reference: it is
    // emptied, so that the new reference's verse is filled in on save.
    if (key == QLatin1String("reference") && !_versePreview.isEmpty() &&
        _fields.value("verse").toString().trimmed() == _versePreview)
        _fields.insert("verse", QString());
    _fields.insert(key, value);
    _dirty = true;
    check();
}

// Runs after each change of the fields. Without the King James text it only clears the old results
// and notifies.
void QuestionEditor::check() {
    _problems.clear();
    _versePreview.clear();
    if (!_kjv) return emit fieldsChanged();
    const QuestionRow row = rowOf(_fields);
    const RowCheck result = checkQuestionRow(row, *_kjv);
    for (const RowProblem &p : result.problems) {
        const QString key = kFieldKeys[int(p.field)];
        // Only the first problem of a field is kept.
        if (!_problems.contains(key)) _problems.insert(key, p.message);
    }
    if (result.question) {
        const QString key = result.question->identityKey();
        // The edited question is left out, otherwise a stored question would be reported as its
        // own duplicate.
        for (qsizetype i = 0; i < _questions.size(); ++i)
            if (i != _current && _questions[i].identityKey() == key)
                _problems.insert("prompt",
                                 QStringLiteral("the set already holds this question with this reference"));
    }
    if (const std::optional<VerseRef> ref = parseVerseRef(row.reference)) {
        const KjvText::Passage passage = _kjv->passage(*ref);
        // The preview stays empty when the passage is not found, and setField() then leaves the
        // verse alone.
        if (passage.result == KjvText::Lookup::Found) _versePreview = passage.text;
    }
    emit fieldsChanged();
}

bool QuestionEditor::write(const QList<Question> &questions) {
    try {
        _store.save(_setName, questions);
    } catch (const QuestionSetError &e) {
        _message = QString::fromUtf8(e.what());
        return false;
    }
    // Reached only when the file was written, so a failed save leaves the list in memory as it
    // was.
    _questions = questions;
    emit listChanged();
    return true;
}

bool QuestionEditor::saveQuestion() {
    if (!_kjv || _setName.isEmpty()) return false;
    const RowCheck result = checkQuestionRow(rowOf(_fields), *_kjv);
    // Both tests are needed: the row check sees a single row, while a duplicate within the set is
    // known only from the problems check() found.
    if (!result.question || !_problems.isEmpty()) {
        _message = QStringLiteral("The question is not saved: %1")
                       .arg(result.question ? _problems.first().toString() : result.reasons());
        return false;
    }
    QList<Question> updated = _questions;
    if (_current >= 0)
        updated[_current] = *result.question;
    else
        updated.append(*result.question);
    if (!write(updated)) return false;
    _message = QStringLiteral("Saved in \"%1\".").arg(_setName);
    // Selecting again refills the fields from the stored question and clears the dirty flag. A new
    // question was appended, so it is the last one.
    select(_current >= 0 ? _current : int(_questions.size() - 1));
    return true;
}

bool QuestionEditor::deleteQuestion() {
    if (_current < 0 || _current >= _questions.size()) return false;
    QList<Question> updated = _questions;
    updated.removeAt(_current);
    if (!write(updated)) return false;
    _message = QStringLiteral("Deleted from \"%1\".").arg(_setName);
    if (_questions.isEmpty())
        newQuestion();
    else
        select(std::min(_current, int(_questions.size() - 1)));
    return true;
}

bool QuestionEditor::exportTo(const QString &fileOrUrl) {
    const QString path = QuestionSetsForm::localPath(fileOrUrl.trimmed());
    const bool json = path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
    // QSaveFile puts the data in place only at commit(), so a failed export leaves an existing
    // file untouched. The list as last saved is written, not unsaved edits in the fields.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(json ? questionsToJson(_questions) : questionsToCsv(_questions)) < 0 || !file.commit()) {
        _message = QStringLiteral("The export could not be written: %1").arg(file.errorString());
        return false;
    }
    _message = QStringLiteral("%1 questions exported to %2.").arg(_questions.size()).arg(path);
    return true;
}

} // namespace bk
