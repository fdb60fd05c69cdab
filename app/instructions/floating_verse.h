#pragma once
// The Bible references that drift across the instruction screen's backdrop, and their motion:
// one step per frame, bouncing off a margin of 5 % on every side and losing a tenth of the speed
// on each bounce.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace bk {

struct FloatingVerse {
    QString text;
    double x = 0.5, y = 0.5; // fractions of the width and height
    double vx = 0, vy = 0;   // fractions per frame
    double size = 12;        // font size
    double opacity = 0.5;
    bool operator==(const FloatingVerse &) const = default;
};

// The twenty references a verse is chosen from.
const QStringList &verseReferences();

// A verse at a random place with a random speed, size and opacity, drawn from `random` in this
// order: reference, x, y, vx, vy, size, opacity.
FloatingVerse createVerse(QRandomGenerator &random);

// The verse one frame later.
FloatingVerse stepVerse(FloatingVerse verse);

inline constexpr double kVerseEdgeLow = 0.05;
inline constexpr double kVerseEdgeHigh = 0.95;
inline constexpr double kVerseBounceKeep = 0.9;

} // namespace bk
