#pragma once

#include "Calipra/App/AppModel.h"
#include "Calipra/Views/Lists/KeyedListModel.h"

#include <QPointer>

namespace calipra {

// The trashed patients of the active clinic, for the trash sheet: restoring or deleting one
// removes its row alone.
class TrashListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)

public:
    enum Role {
        PatientIDRole = Qt::UserRole + 1,
        TitleRole,
    };
    Q_ENUM(Role)

    explicit TrashListModel(QObject* parent = nullptr);

    [[nodiscard]] AppModel* model() const { return m_model; }
    void setModel(AppModel* model);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void modelChanged();

private:
    void refresh();

    QPointer<AppModel> m_model;
    QList<Patient> m_rows;
};

} // namespace calipra
