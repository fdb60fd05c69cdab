#pragma once
// The twelve steps the instruction screen reads to the contestant, in order. The texts are fixed:
// they do not follow the settings (number of questions, ladder amounts).

#include <QList>
#include <QString>

namespace bk {

struct InstructionStep {
    QString title;
    QString text;
    QString icon; // a ligature name of the "Material Icons" font
};

const QList<InstructionStep> &instructionSteps();

} // namespace bk
