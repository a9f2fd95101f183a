#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

#include <algorithm>

namespace calipra {

// A list model whose rows each carry a key, a record's id. A new list replaces the rows keeping
// those before and after the part that differs, so that a view keeps its place and the items it
// made; a kept row whose content changed signals alone.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

    // The number of rows, for the views that show or hide themselves by it.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit KeyedListModel(QObject* parent = nullptr);

    [[nodiscard]] int count() const { return rowCount(); }

Q_SIGNALS:
    void countChanged();

protected:
    template <typename Row, typename KeyOf>
    void replaceRows(QList<Row>& rows, const QList<Row>& next, KeyOf keyOf, const QList<int>& changedRoles = {})
    {
        const qsizetype common = std::min(rows.size(), next.size());
        qsizetype head = 0;
        while (head < common && keyOf(rows.at(head)) == keyOf(next.at(head)))
            ++head;
        qsizetype tail = 0;
        while (tail < common - head && keyOf(rows.at(rows.size() - 1 - tail)) == keyOf(next.at(next.size() - 1 - tail)))
            ++tail;

        const qsizetype oldMiddle = rows.size() - head - tail;
        const qsizetype newMiddle = next.size() - head - tail;
        if (oldMiddle > 0) {
            beginRemoveRows({}, static_cast<int>(head), static_cast<int>(head + oldMiddle - 1));
            rows.remove(head, oldMiddle);
            endRemoveRows();
        }
        if (newMiddle > 0) {
            beginInsertRows({}, static_cast<int>(head), static_cast<int>(head + newMiddle - 1));
            rows.insert(head, newMiddle, Row());
            std::copy(next.begin() + head, next.begin() + head + newMiddle, rows.begin() + head);
            endInsertRows();
        }
        for (qsizetype row = 0; row < next.size(); ++row) {
            if (rows.at(row) == next.at(row))
                continue;
            rows[row] = next.at(row);
            const QModelIndex changed = index(static_cast<int>(row));
            Q_EMIT dataChanged(changed, changed, changedRoles);
        }
    }
};

} // namespace calipra
