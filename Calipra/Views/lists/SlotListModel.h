#pragma once

#include "Calipra/App/AppModel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

#include <optional>

namespace calipra {

// The slots of the photo sheet, one row each in catalogue order, with the photo each holds in
// the series on screen. The rows never change; a new series signals only the rows whose photo
// differs, a new crop ratio only the rows it applies to.
class SlotListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The raw value of the region whose slots are listed; all twelve while empty.
    Q_PROPERTY(QString region READ region WRITE setRegion NOTIFY regionChanged)
    // The largest display aspect (width / height) among the listed slots: the widest slot.
    Q_PROPERTY(double widestRatio READ widestRatio NOTIFY widestRatioChanged)

public:
    enum Role {
        // The slot's raw value.
        SlotRole = Qt::UserRole + 1,
        NameRole,
        ExtraoralRole,
        // The photo value of the slot, or null while it is empty.
        RecordRole,
        // The slot's display aspect, width / height.
        RatioRole,
    };
    Q_ENUM(Role)

    explicit SlotListModel(QObject* parent = nullptr);

    [[nodiscard]] AppModel* model() const { return m_model; }
    void setModel(AppModel* model);
    [[nodiscard]] const QString& region() const { return m_region; }
    void setRegion(const QString& region);
    [[nodiscard]] double widestRatio() const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void modelChanged();
    void regionChanged();
    void widestRatioChanged();

private:
    void relist();
    void refreshRecords();
    void refreshRatios(ABORegion changed);
    [[nodiscard]] std::optional<PhotoRecord> photoIn(ABOSlot slot) const;
    [[nodiscard]] double ratioOf(ABOSlot slot) const;

    QPointer<AppModel> m_model;
    QString m_region;
    QList<ABOSlot> m_slots;
    // The photo each row shows, to tell which rows a new series changes.
    QList<std::optional<PhotoRecord>> m_photos;
};

} // namespace calipra
