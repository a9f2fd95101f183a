/*
 * Serves QML a copy of the model's series as a table with one extra row and one extra column for
 * headers. setModel() leads to load(), which takes the copy, announces it, and only then asks for
 * thumbnails. data() and the two counts read that copy, so they agree with each other until the
 * next load().
 */
#include "Calipra/Views/compare/CompareGrid.h"

#include "Calipra/App/values/RecordValues.h"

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
    // Without a model the list is empty, which leaves only the column of slot names.
    m_series = m_model ? m_model->stages().allSeries() : QList<Series>();
    m_stageChoices.clear();
    for (const SeriesStage& stage : m_model ? m_model->stages().availableStages() : QList<SeriesStage>())
        m_stageChoices.append(stage.rawValue);
    endResetModel();
    Q_EMIT stagesChanged();
    // An absent model gives no series, so the body, which uses m_model unchecked, does not run
    // then.
    for (const Series& series : std::as_const(m_series)) {
        for (const PhotoRecord& photo : series.photos) {
            if (photo.slot && !m_model->images().cachedThumbnail(photo, kThumbnailPixels))
                m_model->images().requestThumbnail(photo, kThumbnailPixels);
        }
    }
}

std::optional<PhotoRecord> CompareGrid::photoAt(int row, int column) const
{
    // Headers are refused as well, which keeps both − 1 offsets in range: cell (2, 3) reads slot 1
    // of series 2.
    if (row < 1 || column < 1 || row >= rowCount() || column >= columnCount())
        return std::nullopt;
    return m_series.at(column - 1).photo(ABOSlots::allCases().at(row - 1));
}

int CompareGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(ABOSlots::allCases().size()) + 1;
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
    switch (role) {
    case LabelRole:
        // The corner cell belongs to both headers and gets an empty label.
        if (row == 0)
            return column > 0 ? m_series.at(column - 1).stage.rawValue : QString();
        return column == 0 ? localizedName(ABOSlots::allCases().at(row - 1)) : QString();
    case PhotoRole:
        return PhotoValue::variant(photoAt(row, column));
    default:
        return {};
    }
}

QHash<int, QByteArray> CompareGrid::roleNames() const
{
    return {{LabelRole, "label"}, {PhotoRole, "photo"}};
}

} // namespace calipra
