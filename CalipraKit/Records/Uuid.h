#pragma once

#include <QString>
#include <QUuid>

namespace calipra {

// Canonical upper-case 8-4-4-4-12 text, the form every stored identifier takes.
[[nodiscard]] inline QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace calipra
