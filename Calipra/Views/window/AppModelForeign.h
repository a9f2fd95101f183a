#pragma once

#include "Calipra/App/AppModel.h"

#include <QQmlEngine>

namespace calipra {

// Makes the application model a QML type of this module, so views can declare typed
// `required property AppModel model` inputs. The application creates the one model.
struct AppModelForeign {
    Q_GADGET
    QML_FOREIGN(calipra::AppModel)
    QML_NAMED_ELEMENT(AppModel)
    QML_UNCREATABLE("The application creates the model and hands it to the window.")
};

} // namespace calipra
