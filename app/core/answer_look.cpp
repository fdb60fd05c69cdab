/*
 * Derives the look of each answer afresh from the show state, the palette and the glows, keeping
 * nothing between calls, so views that pass the same input get the same result.
 */
#include "core/answer_look.h"

namespace bk {

QList<AnswerLook> answerLooks(const ShowState &state, const BkTheme &palette,
                              const QMap<int, FlashKind> &flashes) {
    const bool revealed = state.revealState == RevealState::Revealed;
    QList<AnswerLook> out;
    for (int i = 0; i < 4; ++i) {
        AnswerLook look;
        look.index = i;
        look.letter = QString(QChar(u'A' + i));
        // value() gives an empty text for a missing option, so a state with fewer than four still
        // yields four looks.
        look.text = state.options.value(i);
        look.selected = state.selectedIndex == i;
        look.removed = state.isRemoved(i);
        look.flashKind = flashes.value(i, FlashKind::None);
        const bool right = revealed && i == state.correctIndex;
        // Needs a selection: with option 2 correct and option 0 chosen, the reveal turns 2 green
        // and 0 red, while 1 and 3 keep the panel colours.
        const bool wrong = revealed && !right && look.selected;
        look.fill = right           ? palette.green
                    : wrong         ? palette.red
                    : look.selected ? palette.gold
                                    : palette.panel;
        look.labelColor = right || wrong  ? QColor(Qt::white)
                          : look.selected ? palette.onPrimary
                                          : palette.text;
        out << look;
    }
    return out;
}

} // namespace bk
