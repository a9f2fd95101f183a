#pragma once

#include "Calipra/App/AppModel.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

namespace calipra {

// The selected patient's photos as a table of every slot against every series. Row 0 holds the
// stage labels and column 0 the slot names, so that the grid scrolls as one piece; cell (r, c)
// is slot r − 1 of series c − 1 in the model's series order. Its photos' thumbnails are asked
// for in the background; the cells show them from the model's cache as they arrive.
class CompareGrid : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    // Labels of the series' stages, in the model's series order.
    Q_PROPERTY(QStringList stages READ stages NOTIFY stagesChanged)
    // Every stage the before/after export can name: the model's available stages.
    Q_PROPERTY(QStringList stageChoices READ stageChoices NOTIFY stagesChanged)

public:
    enum Role {
        // The stage label of a header cell or the slot name of a row's first cell.
        LabelRole = Qt::UserRole + 1,
        // The photo value of a cell, as the series holds photos; null without a photo.
        PhotoRole,
    };
    Q_ENUM(Role)

    // The longer side of the thumbnails asked for.
    static constexpr int kThumbnailPixels = 400;

    explicit CompareGrid(QObject* parent = nullptr);

    [[nodiscard]] AppModel* model() const { return m_model; }
    // Reads the selected patient's series and asks for the thumbnails not cached yet.
    void setModel(AppModel* model);
    [[nodiscard]] QStringList stages() const;
    [[nodiscard]] const QStringList& stageChoices() const { return m_stageChoices; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void modelChanged();
    void stagesChanged();

private:
    void load();
    [[nodiscard]] std::optional<PhotoRecord> photoAt(int row, int column) const;

    QPointer<AppModel> m_model;
    QList<Series> m_series;
    QStringList m_stageChoices;
};

} // namespace calipra
