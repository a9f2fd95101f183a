#pragma once

#include "Calipra/App/AppModel.h"

#include <QObject>
#include <QPointer>

namespace calipra {

// Points a view helper at another model: the helper's connections to the model it followed are
// dropped, so only the new model's changes reach it. False when it already follows `next`.
inline bool switchModel(QPointer<AppModel>& current, AppModel* next, QObject& follower)
{
    if (next == current)
        return false;
    if (current)
        QObject::disconnect(current, nullptr, &follower, nullptr);
    current = next;
    return true;
}

} // namespace calipra
