#pragma once

#include "Calipra/Views/lists/AppModelListModel.h"

namespace calipra {

// The photos of the series on screen that are in no slot, for the Unsorted tray: placing or
// removing one removes its row alone.
class UnsortedPhotoListModel : public AppModelListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        PhotoIDRole = Qt::UserRole + 1,
        // The photo value as the controllers' operations take it.
        PhotoRole,
    };
    Q_ENUM(Role)

    explicit UnsortedPhotoListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    void connectModel(AppModel& model) override;
    void refresh() override;

    QList<PhotoRecord> m_rows;
};

} // namespace calipra
