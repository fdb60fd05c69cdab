/*
 * Makes drifting verse references and moves them one frame at a time. stepVerse() works on its own
 * copy and treats x and y separately, so a corner is just two bounces in one frame; the caller
 * keeps the returned verse for the next step.
 */
#include "instructions/floating_verse.h"

#include <cmath>

namespace bk {

const QStringList &verseReferences() {
    static const QStringList refs = {
        QStringLiteral("John 3:16"),        QStringLiteral("Psalm 23:1"),
        QStringLiteral("Philippians 4:13"), QStringLiteral("Proverbs 3:5-6"),
        QStringLiteral("Romans 8:28"),      QStringLiteral("Matthew 6:33"),
        QStringLiteral("Isaiah 40:31"),     QStringLiteral("Jeremiah 29:11"),
        QStringLiteral("2 Timothy 1:7"),    QStringLiteral("1 Corinthians 16:13"),
        QStringLiteral("Ephesians 6:10"),   QStringLiteral("Psalm 119:105"),
        QStringLiteral("Joshua 1:9"),       QStringLiteral("Psalm 46:1"),
        QStringLiteral("Matthew 28:19"),    QStringLiteral("Romans 12:2"),
        QStringLiteral("1 John 4:8"),       QStringLiteral("Galatians 5:22-23"),
        QStringLiteral("Hebrews 11:1"),     QStringLiteral("Acts 1:8"),
    };
    return refs;
}

FloatingVerse createVerse(QRandomGenerator &random) {
    // generateDouble() lies in 0 to 1 with 1 left out, so `low` can come up but `high` is not
    // reached.
    const auto uniform = [&random](double low, double high) {
        return low + (high - low) * random.generateDouble();
    };
    FloatingVerse v;
    v.text = verseReferences().at(int(random.bounded(quint32(verseReferences().size()))));
    v.x = uniform(0.05, 0.95);
    v.y = uniform(0.05, 0.95);
    v.vx = uniform(-0.004, 0.004);
    v.vy = uniform(-0.004, 0.004);
    v.size = uniform(10, 16);
    v.opacity = uniform(0.4, 0.7);
    return v;
}

namespace {
// One axis: move, then turn back from an edge with a tenth less speed.
void stepAxis(double &position, double &speed) {
    position += speed;
    // Example: position 0.052 with speed -0.004 moves to 0.048; the speed becomes 0.0036 and the
    // position 0.051. Setting the sign through abs() makes the speed point inward whatever it was,
    // and the extra 0.001 keeps the verse from resting on the edge.
    if (position <= kVerseEdgeLow) {
        speed = std::abs(speed) * kVerseBounceKeep;
        position = kVerseEdgeLow + 0.001;
    } else if (position >= kVerseEdgeHigh) {
        speed = -std::abs(speed) * kVerseBounceKeep;
        position = kVerseEdgeHigh - 0.001;
    }
}
} // namespace

FloatingVerse stepVerse(FloatingVerse verse) {
    stepAxis(verse.x, verse.vx);
    stepAxis(verse.y, verse.vy);
    return verse;
}

} // namespace bk
