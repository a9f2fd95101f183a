/*
 * Serves a table with stage labels in row 0, slot names in column 0 and a thumbnail for each slot
 * and series in between. load copies the model's series, takes thumbnails from the cache and
 * requests the missing ones; on each load tick collectThumbnails fills cells that are still empty.
 * The headings count as a row and a column, so a cell's image is at m_thumbnails[row - 1][column -
 * 1].
 */
#include "Calipra/Views/CompareGrid.h"

namespace calipra {

CompareGrid::CompareGrid(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void CompareGrid::setModel(AppModel* model)
{
    if (model == m_model)
        return;
    // The old model's ticks must stop first, or they would keep triggering collectThumbnails after
    // the switch.
    disconnect(m_loadTickConnection);
    m_model = model;
    if (m_model)
        m_loadTickConnection
            = connect(m_model, &AppModel::loadTickChanged, this, &CompareGrid::collectThumbnails);
    Q_EMIT modelChanged();
    load();
}

QStringList CompareGrid::stages() const
{
    QStringList labels;
    for (const Series& series : m_series)
        labels.append(series.stage.rawValue);
    return labels;
}

void CompareGrid::load()
{
    beginResetModel();
    // Without a model there are no series, so the inner loop below never reaches m_model; what
    // remains is the column of slot names.
    m_series = m_model ? m_model->allSeries() : QList<Series>();
    m_stageChoices.clear();
    for (const SeriesStage& stage : m_model ? m_model->availableStages() : QList<SeriesStage>())
        m_stageChoices.append(stage.rawValue);
    m_thumbnails.clear();
    for (const ABOSlot slot : ABOSlots::allCases()) {
        QList<QImage> row;
        for (const Series& series : std::as_const(m_series)) {
            const std::optional<PhotoRecord> photo = series.photo(slot);
            const std::optional<QImage> cached = photo ? m_model->cachedThumbnail(*photo) : std::nullopt;
            if (photo && !cached)
                m_model->requestThumbnail(*photo, kThumbnailPixels);
            // A null image marks both a missing photo and one still loading. It is added either
            // way, so each row stays as long as m_series and column lookups hold.
            row.append(cached.value_or(QImage()));
        }
        m_thumbnails.append(row);
    }
    endResetModel();
    Q_EMIT stagesChanged();
}

void CompareGrid::collectThumbnails()
{
    for (int row = 1; row < rowCount(); ++row) {
        for (int column = 1; column < columnCount(); ++column) {
            QImage& thumbnail = m_thumbnails[row - 1][column - 1];
            // A filled cell is left alone, so a tick signals just the cells it fills.
            if (!thumbnail.isNull())
                continue;
            const std::optional<PhotoRecord> photo = photoAt(row, column);
            const std::optional<QImage> cached = photo ? m_model->cachedThumbnail(*photo) : std::nullopt;
            if (!cached)
                continue;
            thumbnail = *cached;
            const QModelIndex cell = index(row, column);
            Q_EMIT dataChanged(cell, cell, { ThumbnailRole, HasThumbnailRole });
        }
    }
}

std::optional<PhotoRecord> CompareGrid::photoAt(int row, int column) const
{
    // Heading cells have no photo. Cell (1, 1) is the first slot of the first series.
    if (row < 1 || column < 1 || row >= rowCount() || column >= columnCount())
        return std::nullopt;
    return m_series.at(column - 1).photo(ABOSlots::allCases().at(row - 1));
}

int CompareGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_thumbnails.size()) + 1;
}

int CompareGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_series.size()) + 1;
}

QVariant CompareGrid::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    const int column = index.column();
    const QImage thumbnail = row > 0 && column > 0 ? m_thumbnails.at(row - 1).at(column - 1) : QImage();
    switch (role) {
    case LabelRole:
        if (row == 0)
            return column > 0 ? m_series.at(column - 1).stage.rawValue : QString();
        return column == 0 ? localizedName(ABOSlots::allCases().at(row - 1)) : QString();
    case ThumbnailRole:
        return thumbnail;
    case HasThumbnailRole:
        return !thumbnail.isNull();
    default:
        return {};
    }
}

QHash<int, QByteArray> CompareGrid::roleNames() const
{
    return { { LabelRole, "label" }, { ThumbnailRole, "thumbnail" }, { HasThumbnailRole, "hasThumbnail" } };
}

} // namespace calipra
