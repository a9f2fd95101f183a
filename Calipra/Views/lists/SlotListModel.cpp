/*
 * Lists the photo slots of one region, or of all, with the photo and display aspect of each.
 * relist() rebuilds m_slots and m_photos together inside a model reset, and the two stay parallel:
 * the same row in both means the same slot. After that, signals from the session and the settings
 * lead to changes of single rows. Photos are cached to be compared, while ratios are read afresh
 * whenever a view asks.
 */
#include "Calipra/Views/lists/SlotListModel.h"

#include "Calipra/App/values/RecordValues.h"
#include "Calipra/Views/controls/ModelSwitch.h"

#include <algorithm>

namespace calipra {

SlotListModel::SlotListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Gives views their rows before a model is set, with empty slots and default ratios.
    relist();
}

void SlotListModel::setModel(AppModel* model)
{
    if (!switchModel(m_model, model, *this))
        return;
    if (m_model) {
        connect(&m_model->session(), &LibrarySession::seriesChanged, this, &SlotListModel::refreshRecords);
        connect(&m_model->settings(), &SettingsController::extraoralRatioChanged, this,
                [this] { refreshRatios(ABORegion::extraoral); });
        connect(&m_model->settings(), &SettingsController::intraoralRatioChanged, this,
                [this] { refreshRatios(ABORegion::intraoral); });
    }
    Q_EMIT modelChanged();
    // Also runs when the model was set to null, which empties the photos and brings back the
    // default ratios.
    relist();
}

void SlotListModel::setRegion(const QString& region)
{
    if (region == m_region)
        return;
    m_region = region;
    Q_EMIT regionChanged();
    relist();
}

void SlotListModel::relist()
{
    // When the text names no region this is nullopt, and the filter below lets every slot through.
    const std::optional<ABORegion> shown = regionFromRawValue(m_region);
    beginResetModel();
    m_slots.clear();
    m_photos.clear();
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (shown && calipra::region(slot) != *shown)
            continue;
        m_slots.append(slot);
        m_photos.append(photoIn(slot));
    }
    endResetModel();
    Q_EMIT widestRatioChanged();
}

// Gives 0 when no slot is listed; ratios of 0.75 and 1.5 give 1.5.
double SlotListModel::widestRatio() const
{
    double widest = 0;
    for (const ABOSlot slot : m_slots)
        widest = std::max(widest, ratioOf(slot));
    return widest;
}

double SlotListModel::ratioOf(ABOSlot slot) const
{
    return m_model ? m_model->settings().ratio(slot) : aspectRatio(slot);
}

void SlotListModel::refreshRecords()
{
    for (qsizetype row = 0; row < m_slots.size(); ++row) {
        std::optional<PhotoRecord> photo = photoIn(m_slots.at(row));
        if (photo == m_photos.at(row))
            continue;
        // Stored before the signal, because a view may call data() again while handling it.
        m_photos[row] = std::move(photo);
        const QModelIndex changed = index(static_cast<int>(row));
        Q_EMIT dataChanged(changed, changed, {RecordRole});
    }
}

// Nothing is stored here, since data() asks ratioOf() each time. If the listed region is the other
// one, no row signals, but widestRatioChanged is still emitted.
void SlotListModel::refreshRatios(ABORegion changed)
{
    for (qsizetype row = 0; row < m_slots.size(); ++row) {
        if (calipra::region(m_slots.at(row)) != changed)
            continue;
        const QModelIndex shown = index(static_cast<int>(row));
        Q_EMIT dataChanged(shown, shown, {RatioRole});
    }
    Q_EMIT widestRatioChanged();
}

std::optional<PhotoRecord> SlotListModel::photoIn(ABOSlot slot) const
{
    // No model, no series and an empty slot all give nullopt, so callers need not tell them apart.
    return m_model && m_model->session().series() ? m_model->session().series()->photo(slot) : std::nullopt;
}

int SlotListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_slots.size());
}

QVariant SlotListModel::data(const QModelIndex& index, int role) const
{
    // Rejects an index that is invalid, out of range or from another model, so the at() calls
    // below stay in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ABOSlot slot = m_slots.at(index.row());
    switch (role) {
    case SlotRole:
        return rawValue(slot);
    case NameRole:
        return localizedName(slot);
    case ExtraoralRole:
        return calipra::region(slot) == ABORegion::extraoral;
    case RecordRole:
        return PhotoValue::variant(m_photos.at(index.row()));
    case RatioRole:
        return ratioOf(slot);
    default:
        return {};
    }
}

QHash<int, QByteArray> SlotListModel::roleNames() const
{
    return {{SlotRole, "slot"},
            {NameRole, "name"},
            {ExtraoralRole, "extraoral"},
            {RecordRole, "record"},
            {RatioRole, "ratio"}};
}

} // namespace calipra
