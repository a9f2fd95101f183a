#pragma once

#include "Calipra/App/AppModel.h"
#include "Calipra/Views/lists/KeyedListModel.h"

#include <QPointer>

namespace calipra {

// A keyed list drawn from the application model: set the model, and the rows follow it.
class AppModelListModel : public KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit AppModelListModel(QObject* parent = nullptr);

    [[nodiscard]] AppModel* model() const { return m_model; }
    void setModel(AppModel* model);

Q_SIGNALS:
    void modelChanged();

protected:
    // Connects to the signals of the model now set, if any, that change the rows.
    virtual void connectModel(AppModel& model) = 0;
    // Takes the rows from the model now set, or none without one.
    virtual void refresh() = 0;

    QPointer<AppModel> m_model;
};

} // namespace calipra
