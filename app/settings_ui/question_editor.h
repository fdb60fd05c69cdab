#pragma once
// The question editor of the Questions tab: the questions of one set in a searchable list, the
// fields of the question being edited with the import's checks shown beside each field, the
// verse of the reference as it is typed, and export of the set to CSV or JSON. Every save and
// delete writes the set's file whole.

#include "content/asset_source.h"
#include "content/kjv_text.h"
#include "content/question_set_store.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace bk {

class QuestionEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString setName READ setName NOTIFY listChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY listChanged)
    // The questions matching the search: maps of index, prompt and reference, in set order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    // The index in the set of the question in the fields, -1 for a new one.
    Q_PROPERTY(int current READ current NOTIFY fieldsChanged)
    // prompt, a, b, c, d, answer, reference, difficulty, explanation, verse
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY fieldsChanged)
    // field key -> what is wrong with it; empty when the question can be saved
    Q_PROPERTY(QVariantMap problems READ problems NOTIFY fieldsChanged)
    // The King James text of the reference as typed, or why there is none.
    Q_PROPERTY(QString versePreview READ versePreview NOTIFY fieldsChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY fieldsChanged)

public:
    explicit QuestionEditor(QObject *parent = nullptr);
    QuestionEditor(QString setsFolder, std::shared_ptr<const AssetSource> assets, QObject *parent = nullptr);

    QString setName() const { return _setName; }
    QString search() const { return _search; }
    void setSearch(const QString &text);
    QVariantList rows() const;
    int count() const { return int(_questions.size()); }
    int current() const { return _current; }
    QVariantMap fields() const { return _fields; }
    QVariantMap problems() const { return _problems; }
    QString versePreview() const { return _versePreview; }
    bool dirty() const { return _dirty; }

    // Opens a set (an empty one when it does not exist yet); false with `message` when the
    // set's file is damaged.
    Q_INVOKABLE bool open(const QString &setName);
    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void newQuestion();
    Q_INVOKABLE void setField(const QString &key, const QString &value);
    // Writes the set with the fields' question in place (or added); false when a check fails
    // or the file cannot be written (`message` says which).
    Q_INVOKABLE bool saveQuestion();
    Q_INVOKABLE bool deleteQuestion();
    // Writes the set to `fileOrUrl`: JSON when the name ends in ".json", else CSV.
    Q_INVOKABLE bool exportTo(const QString &fileOrUrl);
    Q_INVOKABLE QString lastMessage() const { return _message; }

signals:
    void listChanged();
    void fieldsChanged();

private:
    void check();
    bool write(const QList<Question> &questions);

    QuestionSetStore _store;
    std::shared_ptr<const AssetSource> _assets;
    std::shared_ptr<const KjvText> _kjv;
    QString _setName;
    QString _search;
    QList<Question> _questions;
    int _current = -1;
    QVariantMap _fields;
    QVariantMap _problems;
    QString _versePreview;
    bool _dirty = false;
    QString _message;
};

} // namespace bk
