#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace calipra {

// What the views show about one slot, given its raw value ("profileLeft"): its translated name
// and the raw value of its region. Both are empty for a value that names no slot.
class SlotDescription : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString slot READ slot WRITE setSlot NOTIFY slotChanged)
    Q_PROPERTY(QString name READ name NOTIFY slotChanged)
    // "extraoral", "intraoral" or "radiograph".
    Q_PROPERTY(QString region READ region NOTIFY slotChanged)

public:
    using QObject::QObject;

    [[nodiscard]] const QString& slot() const { return m_slot; }
    void setSlot(const QString& slot);
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString region() const;

Q_SIGNALS:
    void slotChanged();

private:
    QString m_slot;
};

} // namespace calipra
