#pragma once

#include "Calipra/App/AppModel.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace calipra {

// The photo sheet's view of the slot catalogue: which regions it shows and the slots a photo
// can be placed in. What each slot holds comes from a SlotListModel.
class SheetListing : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // One map per region in catalogue order: its localized `title` and its raw value `region`.
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    // The photographic slots, each a map with `slot` and `name`, in catalogue order.
    Q_PROPERTY(QVariantList photoSlots READ photoSlots CONSTANT)

public:
    explicit SheetListing(QObject* parent = nullptr);

    [[nodiscard]] static QVariantList sections();
    [[nodiscard]] static QVariantList photoSlots();
    // Where the photo of the slot can move in the model's series on show: every other slot, each a
    // map with `slot`, `filled` and the menu's `text`, which says when it swaps with a photo there.
    [[nodiscard]] Q_INVOKABLE static QVariantList moveTargets(calipra::AppModel* model, const QString& from);
};

} // namespace calipra
