#pragma once

#include "Calipra/Views/lists/AppModelListModel.h"

namespace calipra {

// The trashed patients of the active clinic, for the trash sheet: restoring or deleting one
// removes its row alone.
class TrashListModel : public AppModelListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        PatientIDRole = Qt::UserRole + 1,
        TitleRole,
        PhotoCountRole,
    };
    Q_ENUM(Role)

    explicit TrashListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    void connectModel(AppModel& model) override;
    void refresh() override;

    struct Row {
        Patient patient;
        int photoCount = 0;

        bool operator==(const Row&) const = default;
    };

    QList<Row> m_rows;
};

} // namespace calipra
