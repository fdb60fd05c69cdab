#pragma once
// The questions of a game: the union of the sources the host chose (the packaged bank and any
// of the host's sets), the first question of each identity key kept.

#include "content/asset_source.h"
#include "content/question.h"
#include "content/question_set_store.h"
#include "settings_model/question_set_choice.h"

#include <QCoroTask>
#include <QList>

#include <memory>

namespace bk {

// The packaged bank first (when chosen), then the chosen sets in name order. A chosen set that
// is missing or damaged is left out with a warning on the log; a failure of the packaged bank
// reaches the caller as QuestionBank::loadAll reports it.
QCoro::Task<QList<Question>> loadChosenQuestions(std::shared_ptr<const AssetSource> assets,
                                                 QuestionSetChoice choice, QuestionSetStore sets);

// `lists` joined in order, keeping the first question of each identity key. A single list is
// returned as it is.
QList<Question> unionByIdentity(const QList<QList<Question>> &lists);

} // namespace bk
