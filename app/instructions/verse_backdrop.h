#pragma once
// The painted layers of the verse background: the blue gradient, twinkling stars, two slowly
// turning icons, the drifting references and a fine sparkle. `t` is the 10 s cycle (0 to 1) that
// the view animates; each new value is one frame: the verses move one step and all is repainted.
// It takes no input.

#include "instructions/floating_verse.h"

#include <QList>
#include <QQuickPaintedItem>
#include <QRandomGenerator>

namespace bk {

class VerseBackdrop : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double t READ t WRITE setT NOTIFY tChanged)
    Q_PROPERTY(QStringList shownReferences READ shownReferences NOTIFY tChanged)

public:
    static constexpr int kVerses = 12;
    static constexpr int kStars = 8;
    static constexpr int kSparkles = 30;

    explicit VerseBackdrop(QQuickItem *parent = nullptr);

    double t() const { return _t; }
    void setT(double t);
    QStringList shownReferences() const;
    const QList<FloatingVerse> &verses() const { return _verses; }

    void paint(QPainter *painter) override;

signals:
    void tChanged();

private:
    void paintIcon(QPainter *painter, const QString &name, double size, QPointF centre, double turn);

    double _t = 0;
    QRandomGenerator _random;
    QList<FloatingVerse> _verses;
};

} // namespace bk
