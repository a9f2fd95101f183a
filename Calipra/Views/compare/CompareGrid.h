#pragma once

#include "Calipra/App/AppModel.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

namespace calipra {

// The selected patient's photos as a table of every slot (a row each) against every stage the
// patient is offered (a column each, in stage order), a stage without a series showing empty
// cells. The stage labels and slot names are the header data, so that the grid's headers can
// stay in view while it scrolls. Its photos' thumbnails are asked for in the background; the
// cells show them from the model's cache as they arrive.
class CompareGrid : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The labels of the stage columns, in stage order: every stage the before/after export can name.
    Q_PROPERTY(QStringList stages READ stages NOTIFY stagesChanged)
    // Whether any stage holds a photo in a slot.
    Q_PROPERTY(bool hasPhotos READ hasPhotos NOTIFY stagesChanged)
    Q_PROPERTY(int thumbnailPixels READ thumbnailPixels CONSTANT)
    Q_PROPERTY(double slotNameWidth READ slotNameWidth CONSTANT)
    Q_PROPERTY(double columnSpacing READ columnSpacing CONSTANT)

public:
    enum Role {
        // The photo value of a cell, as the series holds it; null without a photo.
        PhotoRole = Qt::UserRole + 1,
        // The stage label of the cell's column and the slot name of its row.
        StageRole,
        SlotNameRole,
    };
    Q_ENUM(Role)

    // The longer side of the thumbnails asked for.
    static constexpr int kThumbnailPixels = 400;
    // The column of slot names, the spacing between columns, and the photo cells' sizes: they share
    // out the width, never narrower than the smallest nor wider than the thumbnails' pixels.
    static constexpr double kSlotNameWidth = 110;
    static constexpr double kColumnSpacing = 12;
    static constexpr double kMinimumCellWidth = 150;
    static constexpr double kMaximumCellWidth = kThumbnailPixels;
    static constexpr double kCellAspect = 150.0 / 112.0;

    explicit CompareGrid(QObject* parent = nullptr);

    [[nodiscard]] AppModel* model() const { return m_model; }
    // Reads the selected patient's series and asks for the thumbnails not cached yet.
    void setModel(AppModel* model);
    [[nodiscard]] const QStringList& stages() const { return m_stages; }
    [[nodiscard]] bool hasPhotos() const;
    [[nodiscard]] int thumbnailPixels() const { return kThumbnailPixels; }
    [[nodiscard]] double slotNameWidth() const { return kSlotNameWidth; }
    [[nodiscard]] double columnSpacing() const { return kColumnSpacing; }

    // The size of a photo cell when `stageCount` columns share `available` width beside the
    // slot names.
    [[nodiscard]] static QSizeF cellSizeFor(double available, int stageCount);
    [[nodiscard]] Q_INVOKABLE QSizeF cellSize(double available) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void modelChanged();
    void stagesChanged();

private:
    void load();

    QPointer<AppModel> m_model;
    QStringList m_stages;
    // The series of each column; none for a stage the patient has no series at.
    QList<std::optional<Series>> m_series;
};

} // namespace calipra
