/*
 * Keeps the unsorted photos as rows keyed by photo id. The session's seriesChanged triggers the
 * refresh, but the rows themselves come from the photos controller, and replaceRows reduces the
 * new list to the rows that differ.
 */
#include "Calipra/Views/lists/UnsortedPhotoListModel.h"

#include "Calipra/App/values/RecordValues.h"
#include "CalipraKit/Records/Uuid.h"

namespace calipra {

UnsortedPhotoListModel::UnsortedPhotoListModel(QObject* parent)
    : AppModelListModel(parent)
{
}

void UnsortedPhotoListModel::connectModel(AppModel& model)
{
    connect(&model.session(), &LibrarySession::seriesChanged, this, &UnsortedPhotoListModel::refresh);
}

void UnsortedPhotoListModel::refresh()
{
    // A kept row has the same id, so an edited photo announces PhotoRole alone; without a model
    // the list becomes empty.
    replaceRows(m_rows, m_model ? m_model->photos().unsortedPhotos() : QList<PhotoRecord>(),
                [](const PhotoRecord& photo) { return photo.id; }, {PhotoRole});
}

int UnsortedPhotoListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant UnsortedPhotoListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const PhotoRecord& photo = m_rows.at(index.row());
    switch (role) {
    case PhotoIDRole:
        return uuidText(photo.id);
    case PhotoRole:
        return PhotoValue::variant(photo);
    default:
        return {};
    }
}

QHash<int, QByteArray> UnsortedPhotoListModel::roleNames() const
{
    return {{PhotoIDRole, "photoID"}, {PhotoRole, "photo"}};
}

} // namespace calipra
