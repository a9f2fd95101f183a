/*
 * Writes a compact JSON snapshot of the visible Qt Quick items at a fixed interval. Each timer
 * tick runs write, which walks the item tree of every visible Quick window through collect and
 * replaces the file with the list. The timer belongs to the probe, so destroying the probe ends
 * the writing, and it ticks only while an event loop runs.
 */
#include "Calipra/Views/window/ItemGeometryProbe.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>

#include <utility>

namespace calipra {
namespace {

constexpr int kIntervalMs = 100;

QString accessibleName(QQuickItem& item)
{
    // An item may have no accessible interface; its name is then empty.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

void collect(QQuickItem& item, QJsonArray& items)
{
    // isVisible is false under a hidden parent too, so the whole subtree can be left out.
    if (!item.isVisible())
        return;
    const QString name = item.objectName();
    const QString accessible = accessibleName(item);
    // An item without a text property gives an invalid variant, which reads as an empty string.
    const QString text = item.property("text").toString();
    if ((!name.isEmpty() || !accessible.isEmpty() || !text.isEmpty()) && item.width() > 0 && item.height() > 0) {
        const QPointF topLeft = item.mapToGlobal(QPointF(0, 0));
        items.append(QJsonObject{
            {QStringLiteral("class"), QString::fromLatin1(item.metaObject()->className())},
            {QStringLiteral("name"), name},
            {QStringLiteral("accessible"), accessible},
            {QStringLiteral("text"), text},
            {QStringLiteral("x"), topLeft.x()},
            {QStringLiteral("y"), topLeft.y()},
            {QStringLiteral("width"), item.width()},
            {QStringLiteral("height"), item.height()},
            {QStringLiteral("enabled"), item.isEnabled()},
            {QStringLiteral("focus"), item.hasActiveFocus()},
        });
    }
    // Children are visited even when the item itself is not listed, since a nameless or zero-sized
    // container can hold named buttons.
    for (QQuickItem* child : item.childItems())
        collect(*child, items);
}

} // namespace

ItemGeometryProbe::ItemGeometryProbe(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{
    connect(&m_timer, &QTimer::timeout, this, &ItemGeometryProbe::write);
    m_timer.start(kIntervalMs);
}

void ItemGeometryProbe::write() const
{
    QJsonArray items;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quickWindow = qobject_cast<QQuickWindow*>(window);
        if (quickWindow && quickWindow->isVisible())
            collect(*quickWindow->contentItem(), items);
    }
    // Written whole or not at all: the test reads it while the window goes on.
    QSaveFile file(m_path);
    // If the file can't be opened, this round is skipped and the next tick tries again.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("items"), items}}).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

} // namespace calipra
