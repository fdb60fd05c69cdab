/*
 * Lists the question sources, keeps the working choice of those in play, and runs the import of a
 * file in two stages. startImport() reads on a worker thread and leaves its result in _pending,
 * where it waits until confirmImport() writes it or cancelImport() drops it. Changes to the choice
 * stay in memory until save().
 */
#include "settings_ui/question_sets_form.h"

#include "content/question_bank.h"

#include <QUrl>
#include <QtConcurrent>

namespace bk {

QuestionSetsForm::QuestionSetsForm(QObject *parent)
    : QuestionSetsForm(defaultKeyValueStore(), QuestionSetStore::defaultFolder(), defaultAssetSource(),
                       parent) {}

QuestionSetsForm::QuestionSetsForm(std::shared_ptr<KeyValueStore> backend, QString setsFolder,
                                   std::shared_ptr<const AssetSource> assets, QObject *parent)
    : QObject(parent), _backend(std::move(backend)), _store(std::move(setsFolder)),
      _assets(std::move(assets)) {
    // The state is updated and changed() sent before importReady(), so a receiver already finds
    // the report in place.
    connect(&_watcher, &QFutureWatcher<SetImport>::finished, this, [this] {
        _importing = false;
        _pending = _watcher.result();
        emit changed();
        emit importReady(!_pending->result.imported.isEmpty());
    });
}

// Blocks until a running import has ended, so the worker does not outlive the form.
QuestionSetsForm::~QuestionSetsForm() {
    _watcher.waitForFinished();
}

void QuestionSetsForm::load() {
    _choice = SettingsStore(_backend).loadQuestionSetChoiceNow();
    refresh();
}

void QuestionSetsForm::refresh() {
    // The packaged bank is parsed once; a count of 0, as after a failure, makes the next refresh
    // try again.
    if (_packagedCount == 0) {
        try {
            _packagedCount = QuestionBank::parse(_assets->load(QuestionBank::kAssetKey)).size();
        } catch (const std::exception &) {
            _packagedCount = 0;
        }
    }
    _sets = _store.list();
    emit changed();
}

bool QuestionSetsForm::save() {
    try {
        SettingsStore(_backend).saveQuestionSetChoiceNow(_choice);
        return true;
    } catch (const StoreWriteError &) {
        return false;
    }
}

QVariantList QuestionSetsForm::sources() const {
    QVariantList list;
    list.append(QVariantMap{{"name", QString()},
                            {"label", QStringLiteral("King James bank (packaged)")},
                            {"count", qlonglong(_packagedCount)},
                            {"damaged", false},
                            {"problem", QString()},
                            {"chosen", _choice.packagedBank}});
    // A damaged set is shown as not chosen even while its name is still in the choice.
    for (const QuestionSetInfo &set : _sets)
        list.append(QVariantMap{{"name", set.name},
                                {"label", set.name},
                                {"count", qlonglong(set.count)},
                                {"damaged", set.damaged},
                                {"problem", set.problem},
                                {"chosen", !set.damaged && _choice.sets.contains(set.name)}});
    return list;
}

void QuestionSetsForm::setChosen(const QString &name, bool on) {
    if (name.isEmpty()) {
        _choice.packagedBank = on;
    } else {
        // Removing first keeps a name from being listed twice, and sorting makes the choice
        // independent of the order of the clicks.
        _choice.sets.removeAll(name);
        if (on) _choice.sets.append(name);
        _choice.sets.sort();
    }
    emit changed();
}

QString QuestionSetsForm::report() const {
    return _pending ? _pending->result.report(_pending->setName) : QString();
}

QString QuestionSetsForm::nameProblem(const QString &name) {
    return QuestionSetStore::nameProblem(name);
}

QString QuestionSetsForm::localPath(const QString &fileOrUrl) {
    const QUrl url(fileOrUrl);
    return url.isLocalFile() ? url.toLocalFile() : fileOrUrl;
}

void QuestionSetsForm::startImport(const QString &file, const QString &setName) {
    if (_importing) return;
    _importing = true;
    _pending.reset();
    const QString path = localPath(file.trimmed());
    const QString name = setName.trimmed();
    // The worker gets copies of the path, name, store and asset pointer, so it touches no member
    // of the form while the GUI thread goes on using them.
    _watcher.setFuture(QtConcurrent::run([path, name, store = _store, assets = _assets] {
        return prepareSetImport(path, name, store, *assets);
    }));
    emit changed();
}

void QuestionSetsForm::confirmImport() {
    if (!_pending || _pending->result.imported.isEmpty()) return;
    // The import is taken out of _pending before the write, so a second confirm finds nothing to
    // do. After a failed write the file has to be read again with startImport().
    const SetImport import = std::move(*_pending);
    _pending.reset();
    try {
        commitSetImport(import, _store);
    } catch (const QuestionSetError &e) {
        refresh();
        emit importDone(false, QString::fromUtf8(e.what()));
        return;
    }
    setChosen(import.setName, true);
    refresh();
    emit importDone(true, QStringLiteral("%1 questions imported into \"%2\". Save settings to play it.")
                              .arg(import.result.imported.size())
                              .arg(import.setName));
}

void QuestionSetsForm::cancelImport() {
    _pending.reset();
    emit changed();
}

bool QuestionSetsForm::deleteSet(const QString &name) {
    try {
        _store.remove(name);
    } catch (const QuestionSetError &) {
        return false;
    }
    // Only the working choice loses the name here; the stored one follows with save().
    setChosen(name, false);
    refresh();
    return true;
}

} // namespace bk
