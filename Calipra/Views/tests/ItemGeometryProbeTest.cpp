/*
 * Loads a small QML window, takes one ItemGeometryProbe snapshot and checks the JSON it returns.
 * Entries in the items array are looked up by object name, and the windows array is read for the
 * window itself. Positions are compared in screen coordinates, so the window's own position is
 * added to the offsets written in the QML.
 */
#include "Calipra/Views/window/ItemGeometryProbe.h"
#include "GuiTestApplication.h"

#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace calipra {
namespace {

// A window with a clipping strip 100 wide at x 50, holding a button wider than it and an
// elided label; the button sits partly outside what the strip shows.
constexpr const char* kWindow = R"(
import QtQuick
import QtQuick.Controls
Window {
    width: 300; height: 200; visible: true
    Item {
        x: 50; width: 100; height: 60; clip: true
        Button { objectName: "wide"; x: 40; width: 120; text: "A long button title" }
        Label { objectName: "elided"; y: 30; width: 40; text: "A text far wider than forty"; elide: Text.ElideRight }
    }
    Label { objectName: "whole"; y: 100; text: "Short" }
}
)";

// Gives the first entry with this name, or an empty object when there is none. Reading a key of an
// empty object yields 0 or false instead of an error, so the test asserts that "wide" was found
// before it compares numbers.
QJsonObject entryNamed(const QJsonArray& items, const QString& name)
{
    for (const QJsonValue& item : items) {
        if (item[QStringLiteral("name")].toString() == name)
            return item.toObject();
    }
    return {};
}

TEST(ItemGeometryProbe, SaysWhatTheContainersShowOfEachItemAndWhichTextsAreCut)
{
    ensureGuiApplication();
    QQmlApplicationEngine engine;
    engine.loadData(kWindow);
    ASSERT_EQ(engine.rootObjects().size(), 1);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    ASSERT_NE(window, nullptr);
    // The window system decides where the window lands, so the test waits for it to be on screen
    // before it compares positions.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    const QJsonObject snapshot = ItemGeometryProbe::snapshot();
    const QJsonArray items = snapshot[QStringLiteral("items")].toArray();
    const QPoint origin = window->position();

    const QJsonObject wide = entryNamed(items, QStringLiteral("wide"));
    ASSERT_FALSE(wide.isEmpty());
    const QJsonObject clip = wide[QStringLiteral("clip")].toObject();
    EXPECT_DOUBLE_EQ(clip[QStringLiteral("x")].toDouble(), origin.x() + 50);
    EXPECT_DOUBLE_EQ(clip[QStringLiteral("width")].toDouble(), 100);
    // The strip's 50 plus the button's own 40. This x is the button's full, uncut place: it runs
    // from 40 to 160 inside a strip that ends at 100.
    EXPECT_DOUBLE_EQ(wide[QStringLiteral("x")].toDouble(), origin.x() + 90);
    // A control names what its content needs, whatever width it was given.
    EXPECT_GT(wide[QStringLiteral("contentNeed")].toDouble(), 0);

    EXPECT_TRUE(entryNamed(items, QStringLiteral("elided"))[QStringLiteral("truncated")].toBool());
    const QJsonObject whole = entryNamed(items, QStringLiteral("whole"));
    EXPECT_FALSE(whole[QStringLiteral("truncated")].toBool());
    // No clipping parent here, so the limit is the window's width.
    EXPECT_DOUBLE_EQ(whole[QStringLiteral("clip")].toObject()[QStringLiteral("width")].toDouble(), 300);

    const QJsonObject shown = snapshot[QStringLiteral("windows")].toArray().first().toObject();
    EXPECT_DOUBLE_EQ(shown[QStringLiteral("geometry")].toObject()[QStringLiteral("width")].toDouble(), 300);
    EXPECT_TRUE(shown.contains(QStringLiteral("available")));
    EXPECT_FALSE(shown[QStringLiteral("maximized")].toBool());
}

} // namespace
} // namespace calipra
