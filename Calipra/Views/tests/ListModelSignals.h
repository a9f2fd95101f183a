#pragma once

#include <QList>
#include <QPair>
#include <QSignalSpy>

namespace calipra::testing {

// The first and last rows of each dataChanged signal a spy caught, one entry per signal.
inline QList<QPair<int, int>> changedRows(const QSignalSpy& spy)
{
    QList<QPair<int, int>> rows;
    for (const QList<QVariant>& signal : spy)
        rows.append({signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row()});
    return rows;
}

} // namespace calipra::testing
