#pragma once

#include "Calipra/Views/lists/AppModelListModel.h"

#include <optional>

namespace calipra {

// The model's clinics, oldest first, for the clinic switcher. A change of the active clinic
// signals the two rows it concerns.
class ClinicListModel : public AppModelListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        ClinicIDRole = Qt::UserRole + 1,
        NameRole,
        ActiveRole,
    };
    Q_ENUM(Role)

    explicit ClinicListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    void connectModel(AppModel& model) override;
    void refresh() override;
    void refreshClinics();
    void refreshActive();
    void emitActiveChanged(const std::optional<QUuid>& clinicID);

    QList<Clinic> m_rows;
    // The clinic the rows last showed as active.
    std::optional<QUuid> m_shownActive;
};

} // namespace calipra
