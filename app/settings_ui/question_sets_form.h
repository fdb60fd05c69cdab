#pragma once
// The Questions tab of the settings screen: the packaged bank and the host's sets with their
// question counts, which of them are in play (a working copy, stored by save() with the other
// settings), and the import of a file into a set: read and checked off the GUI thread, shown
// as a report, and written only when the host confirms.

#include "content/asset_source.h"
#include "content/question_import.h"
#include "settings_model/settings_store.h"

#include <QFutureWatcher>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>
#include <optional>

namespace bk {

class QuestionSetsForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // One map per source: name ("" for the packaged bank), label, count, damaged, problem, chosen.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY changed)
    Q_PROPERTY(bool importing READ importing NOTIFY changed)
    // The report of a read import that waits for the host's answer ("" when none waits).
    Q_PROPERTY(QString report READ report NOTIFY changed)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed)

public:
    explicit QuestionSetsForm(QObject *parent = nullptr);
    QuestionSetsForm(std::shared_ptr<KeyValueStore> backend, QString setsFolder,
                     std::shared_ptr<const AssetSource> assets, QObject *parent = nullptr);
    ~QuestionSetsForm() override;

    QVariantList sources() const;
    // From the start of an import until its report has arrived (the worker can be done before).
    bool importing() const { return _importing; }
    QString report() const;
    int pendingCount() const { return _pending ? int(_pending->result.imported.size()) : 0; }
    const QuestionSetChoice &choice() const { return _choice; }

    Q_INVOKABLE void load();    // the sets on disk and the stored choice
    Q_INVOKABLE bool save();    // stores the choice; false when the store failed
    Q_INVOKABLE void refresh(); // the sets on disk again, the choice kept
    Q_INVOKABLE void setChosen(const QString &name, bool on); // "" is the packaged bank
    // Reads `file` (a path or a file: URL) for the set `setName` off the GUI thread;
    // importReady follows.
    Q_INVOKABLE void startImport(const QString &file, const QString &setName);
    // Writes the set with the imported questions and puts it in play; importDone follows.
    Q_INVOKABLE void confirmImport();
    Q_INVOKABLE void cancelImport();
    Q_INVOKABLE static QString nameProblem(const QString &name);
    Q_INVOKABLE static QString localPath(const QString &fileOrUrl);
    Q_INVOKABLE bool deleteSet(const QString &name);

signals:
    void changed();
    // The file was read: `ok` false when nothing can be imported (the report says why).
    void importReady(bool ok);
    void importDone(bool ok, const QString &message);

private:
    std::shared_ptr<KeyValueStore> _backend;
    QuestionSetStore _store;
    std::shared_ptr<const AssetSource> _assets;
    QuestionSetChoice _choice;
    QList<QuestionSetInfo> _sets;
    qsizetype _packagedCount = 0;
    QFutureWatcher<SetImport> _watcher;
    bool _importing = false;
    std::optional<SetImport> _pending;
};

} // namespace bk
