#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace calipra {

// One entry of the empty-slot guide colours offered by the settings.
struct GuideColor {
    QString name;
    QColor color;

    // Every entry, in the order the settings offer them; "Neutral" first.
    [[nodiscard]] static const QList<GuideColor>& all();
    // The colour of the entry with that name, or the neutral colour when no entry has it.
    [[nodiscard]] static QColor named(const QString& name);
};

} // namespace calipra
