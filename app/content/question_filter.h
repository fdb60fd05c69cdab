#pragma once
// Narrows the question bank to the host's Bible scope.

#include "content/question.h"
#include "settings_model/app_settings.h"

#include <QList>

namespace bk {

QList<Question> filterQuestionsBySettings(const QList<Question> &questions, const AppSettings &settings);

} // namespace bk
