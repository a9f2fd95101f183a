#pragma once

#include "Calipra/App/AppModel.h"
#include "Calipra/Views/Lists/KeyedListModel.h"

#include <QPointer>

#include <optional>

namespace calipra {

// The model's clinics, oldest first, for the clinic switcher. A change of the active clinic
// signals the two rows it concerns.
class ClinicListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)

public:
    enum Role {
        ClinicIDRole = Qt::UserRole + 1,
        NameRole,
        ActiveRole,
    };
    Q_ENUM(Role)

    explicit ClinicListModel(QObject* parent = nullptr);

    [[nodiscard]] AppModel* model() const { return m_model; }
    void setModel(AppModel* model);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void modelChanged();

private:
    void refreshClinics();
    void refreshActive();
    void emitActiveChanged(const std::optional<QUuid>& clinicID);

    QPointer<AppModel> m_model;
    QList<Clinic> m_rows;
    // The clinic the rows last showed as active.
    std::optional<QUuid> m_shownActive;
};

} // namespace calipra
