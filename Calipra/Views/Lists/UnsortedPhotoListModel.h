#pragma once

#include "Calipra/App/AppModel.h"
#include "Calipra/Views/Lists/KeyedListModel.h"

#include <QPointer>

namespace calipra {

// The photos of the series on screen that are in no slot, for the Unsorted tray: placing or
// removing one removes its row alone.
class UnsortedPhotoListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)

public:
    enum Role {
        PhotoIDRole = Qt::UserRole + 1,
        // The photo map as the model's operations take it.
        PhotoRole,
    };
    Q_ENUM(Role)

    explicit UnsortedPhotoListModel(QObject* parent = nullptr);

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
    QList<PhotoRecord> m_rows;
};

} // namespace calipra
