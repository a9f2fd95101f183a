/*
 * Ties countChanged to insertions, removals and resets, so subclasses need not emit it; changed
 * content alone leaves the count as it was.
 */
#include "Calipra/Views/lists/KeyedListModel.h"

namespace calipra {

KeyedListModel::KeyedListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &KeyedListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &KeyedListModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &KeyedListModel::countChanged);
}

} // namespace calipra
