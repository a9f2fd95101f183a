#pragma once

#include <QObject>
#include <QQuickItem>
#include <QStringList>

// What a screen reader or a keyboard user would miss in a tree of items.
namespace AccessibilityAudit {

// The visible items under the root that take the keyboard focus or a click (controls, items on
// the Tab chain, mouse areas and tap handlers) but that a screen reader cannot announce: the
// control itself, or for a mouse area the control it belongs to, lacks a name or a role that
// says what it does. Qt's controls count with the role and the title Qt gives them while a screen
// reader runs (none runs here, so the tree holds only what the window sets itself). Each is described by its type, its
// object name and its named ancestors.
[[nodiscard]] QStringList unnamedControls(QQuickItem* root);

// The items of every menu under the root whose action has a key combination that the item does
// not show beside its title.
[[nodiscard]] QStringList menuItemsHidingShortcuts(QObject* root);

} // namespace AccessibilityAudit
