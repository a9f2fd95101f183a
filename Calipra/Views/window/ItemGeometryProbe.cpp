/*
 * Walks the item tree of each visible Quick window on a timer and writes what it finds as one JSON
 * object. The walk goes from parent to child, carrying the screen area still left by the window
 * and its clipping items. Each tick builds a fresh snapshot, so nothing is kept between writes but
 * the path and the timer. Items and windows land in two separate flat arrays.
 */
#include "Calipra/Views/window/ItemGeometryProbe.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>
#include <QScreen>

#include <utility>

namespace calipra {
namespace {

constexpr int kIntervalMs = 100;

QString accessibleName(QQuickItem& item)
{
    // Items without an accessible interface give an empty name, which counts as unnamed in
    // collect.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QJsonObject box(const QRectF& rect)
{
    return QJsonObject{
        {QStringLiteral("x"), rect.x()},
        {QStringLiteral("y"), rect.y()},
        {QStringLiteral("width"), rect.width()},
        {QStringLiteral("height"), rect.height()},
    };
}

QRectF onScreen(const QQuickItem& item)
{
    // Only the top left corner is mapped to the screen; the size is the item's own, so a scale or
    // rotation does not show in it.
    return QRectF(item.mapToGlobal(QPointF(0, 0)), item.size());
}

// `visible` is the part of the screen that the window and the clipping ancestors of the items
// met so far leave to the item and its children.
void collect(QQuickItem& item, const QRectF& visible, QJsonArray& items)
{
    // An item's visibility includes its ancestors', so the whole branch can be left out here.
    if (!item.isVisible())
        return;
    const QString name = item.objectName();
    const QString accessible = accessibleName(item);
    const QString text = item.property("text").toString();
    const QRectF place = onScreen(item);
    // An item without any name or without area gets no entry, but its children are still visited
    // below. Items with no "text" property yield an empty string and pass as textless.
    if ((!name.isEmpty() || !accessible.isEmpty() || !text.isEmpty()) && item.width() > 0 && item.height() > 0) {
        QJsonObject entry{
            {QStringLiteral("class"), QString::fromLatin1(item.metaObject()->className())},
            {QStringLiteral("name"), name},
            {QStringLiteral("accessible"), accessible},
            {QStringLiteral("text"), text},
            {QStringLiteral("x"), place.x()},
            {QStringLiteral("y"), place.y()},
            {QStringLiteral("width"), item.width()},
            {QStringLiteral("height"), item.height()},
            {QStringLiteral("implicitWidth"), item.implicitWidth()},
            {QStringLiteral("clip"), box(visible)},
            {QStringLiteral("enabled"), item.isEnabled()},
            {QStringLiteral("focus"), item.hasActiveFocus()},
        };
        // A control's own width may exceed what its content needs (a menu item is as wide as its
        // menu); what it needs is its content's width and its padding.
        if (const QVariant content = item.property("implicitContentWidth"); content.isValid())
            entry.insert(QStringLiteral("contentNeed"), content.toReal() + item.property("leftPadding").toReal()
                                                            + item.property("rightPadding").toReal());
        // Texts say themselves when they are elided or cut at their maximum line count.
        if (const QVariant truncated = item.property("truncated"); truncated.isValid())
            entry.insert(QStringLiteral("truncated"), truncated.toBool());
        items.append(entry);
    }
    // An item's clipping limits its children, not itself, so its own entry above carries the area
    // before this step. With 0 to 800 visible across, a clipping item at x 700 and 200 wide leaves
    // its children 700 to 800.
    const QRectF left = item.clip() ? visible.intersected(place) : visible;
    for (QQuickItem* child : item.childItems())
        collect(*child, left, items);
}

QJsonObject describe(const QQuickWindow& window)
{
    QJsonObject entry{
        {QStringLiteral("title"), window.title()},
        {QStringLiteral("geometry"), box(window.geometry())},
        {QStringLiteral("frame"), box(window.frameGeometry())},
        {QStringLiteral("minimumWidth"), window.minimumWidth()},
        {QStringLiteral("minimumHeight"), window.minimumHeight()},
        {QStringLiteral("maximumWidth"), window.maximumWidth()},
        {QStringLiteral("maximumHeight"), window.maximumHeight()},
        {QStringLiteral("maximized"), (window.windowStates() & Qt::WindowMaximized) != 0},
        {QStringLiteral("fullScreen"), (window.windowStates() & Qt::WindowFullScreen) != 0},
    };
    // A window without a screen simply lacks these three keys.
    if (const QScreen* screen = window.screen()) {
        entry.insert(QStringLiteral("screen"), box(screen->geometry()));
        entry.insert(QStringLiteral("available"), box(screen->availableGeometry()));
        entry.insert(QStringLiteral("devicePixelRatio"), screen->devicePixelRatio());
    }
    return entry;
}

} // namespace

ItemGeometryProbe::ItemGeometryProbe(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{
    // The first file appears one interval after construction, and only once the event loop runs.
    connect(&m_timer, &QTimer::timeout, this, &ItemGeometryProbe::write);
    m_timer.start(kIntervalMs);
}

QJsonObject ItemGeometryProbe::snapshot()
{
    QJsonArray items;
    QJsonArray windows;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Top-level windows of other kinds have no item tree to walk and are left out of both
        // arrays.
        auto* quickWindow = qobject_cast<QQuickWindow*>(window);
        if (!quickWindow || !quickWindow->isVisible())
            continue;
        windows.append(describe(*quickWindow));
        QQuickItem& content = *quickWindow->contentItem();
        // The walk starts from the window's content area in screen coordinates, the same ones
        // onScreen gives for items.
        collect(content, QRectF(quickWindow->position(), quickWindow->size()), items);
    }
    return QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("windows"), windows}};
}

void ItemGeometryProbe::write() const
{
    // Written whole or not at all: the test reads it while the window goes on.
    QSaveFile file(m_path);
    // A file that cannot be opened is passed over for this tick; the next one tries again.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(snapshot()).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

} // namespace calipra
