/*
 * Reads the selected patient's series into a table and serves it to the view. Loading fills two
 * parallel lists, stage labels and optional series, in which one position stands for one column;
 * rows come straight from the slot catalogue. The table functions answer from what was loaded, and
 * loading runs only when a different model is set, inside a model reset so that views drop their
 * old indexes.
 */
#include "Calipra/Views/compare/CompareGrid.h"

#include "Calipra/App/values/RecordValues.h"

#include <algorithm>

namespace calipra {

CompareGrid::CompareGrid(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void CompareGrid::setModel(AppModel* model)
{
    if (model == m_model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
    load();
}

bool CompareGrid::hasPhotos() const
{
    return std::any_of(m_series.cbegin(), m_series.cend(),
                       [](const std::optional<Series>& series) { return series && series->filledCount() > 0; });
}

QSizeF CompareGrid::cellSizeFor(double available, int stageCount)
{
    // With 734 to share and 2 columns, (734 − 110 − 2 × 12) / 2 gives 300, so a cell is 300 by
    // 224. With 5 columns the share is 112.8, which is raised to 150, and the grid then outgrows
    // the available width. No columns gives the minimum size instead of dividing by zero.
    const double shared = stageCount < 1 ? 0 : (available - kSlotNameWidth - kColumnSpacing * stageCount) / stageCount;
    const double width = std::clamp(shared, kMinimumCellWidth, kMaximumCellWidth);
    return {width, width / kCellAspect};
}

QSizeF CompareGrid::cellSize(double available) const
{
    return cellSizeFor(available, static_cast<int>(m_stages.size()));
}

void CompareGrid::load()
{
    beginResetModel();
    m_stages.clear();
    m_series.clear();
    if (m_model && m_model->patients().selectedPatient()) {
        const QList<Series> stored = m_model->stages().allSeries();
        for (const SeriesStage& stage : m_model->stages().availableStages()) {
            // Each pass appends to both lists, so a column index valid for one is valid for the
            // other; a stage without a stored series gets an empty entry instead of being skipped.
            m_stages.append(stage.rawValue);
            const auto found = std::find_if(stored.cbegin(), stored.cend(),
                                            [&](const Series& series) { return series.stage == stage; });
            m_series.append(found != stored.cend() ? std::optional(*found) : std::nullopt);
        }
    }
    endResetModel();
    Q_EMIT stagesChanged();
    for (const std::optional<Series>& series : std::as_const(m_series)) {
        for (const PhotoRecord& photo : series ? series->photos : QList<PhotoRecord>()) {
            if (photo.slot && !m_model->images().cachedThumbnail(photo, kThumbnailPixels))
                m_model->images().requestThumbnail(photo, kThumbnailPixels);
        }
    }
}

int CompareGrid::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent reports zero rows, as a flat table must.
    return parent.isValid() ? 0 : static_cast<int>(ABOSlots::allCases().size());
}

int CompareGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_stages.size());
}

QVariant CompareGrid::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ABOSlot slot = ABOSlots::allCases().at(index.row());
    switch (role) {
    case PhotoRole: {
        const std::optional<Series>& series = m_series.at(index.column());
        return PhotoValue::variant(series ? series->photo(slot) : std::nullopt);
    }
    case StageRole:
        return m_stages.at(index.column());
    case SlotNameRole:
        return localizedName(slot);
    default:
        return {};
    }
}

QVariant CompareGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_stages.size() ? QVariant(m_stages.at(section)) : QVariant();
    return section < rowCount() ? QVariant(localizedName(ABOSlots::allCases().at(section))) : QVariant();
}

QHash<int, QByteArray> CompareGrid::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {PhotoRole, "photo"}, {StageRole, "stage"}, {SlotNameRole, "slotName"}};
}

} // namespace calipra
