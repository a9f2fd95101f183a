#pragma once

#include "Calipra/App/AppModel.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

namespace calipra {

// The photo sheet's view of the slot catalogue and of the model's series: which slots each
// section shows and what each slot holds. The sections never change, so the cells showing
// them live as long as the sheet; only their photos and ratios follow the model.
class SheetListing : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    // One map per region in catalogue order: its localized `title` and `slots`, each a map with
    // the slot's raw value `slot`, its localized `name` and whether it is `extraoral`.
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    // The photographic slots, each a map with `slot` and `name`, in catalogue order.
    Q_PROPERTY(QVariantList photoSlots READ photoSlots CONSTANT)
    // The series' photo map of each filled slot, by the slot's raw value.
    Q_PROPERTY(QVariantMap records READ records NOTIFY recordsChanged)
    // The display aspect (width / height) of every slot, by the slot's raw value.
    Q_PROPERTY(QVariantMap ratios READ ratios NOTIFY ratiosChanged)

public:
    explicit SheetListing(QObject* parent = nullptr);

    [[nodiscard]] AppModel* model() const { return m_model; }
    void setModel(AppModel* model);
    [[nodiscard]] static QVariantList sections();
    [[nodiscard]] static QVariantList photoSlots();
    [[nodiscard]] QVariantMap records() const;
    [[nodiscard]] QVariantMap ratios() const;

Q_SIGNALS:
    void modelChanged();
    // Also sent when the series is published unchanged: its files were rewritten.
    void recordsChanged();
    void ratiosChanged();

private:
    QPointer<AppModel> m_model;
};

} // namespace calipra
