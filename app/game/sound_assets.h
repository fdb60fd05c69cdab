/*
 * Asset paths given to the game's music and sound calls; being inline, each string is one object
 * shared by all the sources that include this header, not a copy per source.
 */
#pragma once
// The program's own sounds, as asset paths.

#include <QString>

namespace bk::sounds {

inline const QString kIntroMusic = QStringLiteral("assets/audio/intro.mp3");
inline const QString kQuestionMusic = QStringLiteral("assets/audio/question.mp3");
inline const QString kThinkingMusic = QStringLiteral("assets/audio/thinking.mp3");
inline const QString kLockSound = QStringLiteral("assets/audio/lock.mp3");
inline const QString kCorrectSound = QStringLiteral("assets/audio/correct.mp3");
inline const QString kWrongSound = QStringLiteral("assets/audio/wrong.mp3");

} // namespace bk::sounds
