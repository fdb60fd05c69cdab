#pragma once
// How the four answers look: each one's letter, text, fill and label colour, whether it is the
// chosen one, whether the 50:50 took it away, and the glow it carries. The one rule of the
// answers' colours, shared by the host view and every output view.

#include "core/app_theme.h"
#include "core/show_enums.h"
#include "core/show_state.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace bk {

struct AnswerLook {
    Q_GADGET
    QML_VALUE_TYPE(answerLook)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString letter MEMBER letter)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    Q_PROPERTY(bool selected MEMBER selected)
    Q_PROPERTY(bool removed MEMBER removed)
    Q_PROPERTY(bk::FlashKinds::Value flashKind MEMBER flashKind)

public:
    int index = 0;
    QString letter; // "A".."D"
    QString text;
    QColor fill;
    QColor labelColor;
    bool selected = false;
    bool removed = false; // the 50:50 took it away: an empty space that reacts to nothing
    FlashKind flashKind = FlashKind::None;

    bool operator==(const AnswerLook &) const = default;
};

// The four answers of `state` in `palette`. Revealed: the correct option green and a wrong
// choice red, both with white labels; before that the chosen option gold with `onPrimary`; the
// others `panel` with `text`. `flashes` are the glows by option (0..3).
QList<AnswerLook> answerLooks(const ShowState &state, const BkTheme &palette,
                              const QMap<int, FlashKind> &flashes = {});

} // namespace bk
