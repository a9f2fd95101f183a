#pragma once

#include "CalipraKit/Templates/SlotSpec.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace calipra {

// A named list of the photos a complete record of one protocol must contain.
struct PhotoTemplate {
    QString id;
    QString name;
    QList<SlotSpec> slots;

    [[nodiscard]] static const PhotoTemplate& abo();
    [[nodiscard]] static const PhotoTemplate& bos();
    [[nodiscard]] static const QList<PhotoTemplate>& builtIn();

    // The template's slots whose identifier is not in the set, in template order.
    [[nodiscard]] QList<SlotSpec> missing(const QSet<QString>& filledSlotIDs) const;
    [[nodiscard]] bool isComplete(const QSet<QString>& filledSlotIDs) const;

    [[nodiscard]] QJsonObject toJson() const;
    // Fails on a missing key, a wrong type or an unknown region.
    [[nodiscard]] static std::optional<PhotoTemplate> fromJson(const QJsonObject& json);

    bool operator==(const PhotoTemplate&) const = default;
};

[[nodiscard]] QJsonObject toJson(const SlotSpec& slot);
[[nodiscard]] std::optional<SlotSpec> slotSpecFromJson(const QJsonObject& json);

} // namespace calipra
