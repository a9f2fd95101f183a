#include "AccessibilityAudit.h"

#include <QAccessible>
#include <QKeySequence>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace AccessibilityAudit {
namespace {

// The roles that tell a screen reader's user what a control does; a generic pane or client
// area says nothing.
constexpr std::array kControlRoles{
    QAccessible::Button,       QAccessible::CheckBox,       QAccessible::RadioButton, QAccessible::ComboBox,
    QAccessible::EditableText, QAccessible::Slider,         QAccessible::SpinBox,     QAccessible::ListItem,
    QAccessible::List,         QAccessible::MenuItem,       QAccessible::PageTab,     QAccessible::Link,
    QAccessible::ButtonMenu,   QAccessible::ButtonDropDown, QAccessible::Cell,        QAccessible::TreeItem,
    QAccessible::ScrollBar,    QAccessible::Graphic,        QAccessible::Dial,        QAccessible::Table,
};

// Roles of what holds named controls: a screen reader announces them by the role alone.
constexpr std::array kContainerRoles{QAccessible::MenuBar, QAccessible::ToolBar, QAccessible::PopupMenu,
                                     QAccessible::Dialog,  QAccessible::Pane,    QAccessible::PageTabList};

bool isControlRole(QAccessible::Role role)
{
    return std::find(kControlRoles.cbegin(), kControlRoles.cend(), role) != kControlRoles.cend();
}

QAccessibleInterface* accessibleOf(QQuickItem* item)
{
    return QAccessible::queryAccessibleInterface(item);
}

// What holds named controls (a menu bar, a pane, a popup's frame), announced by its role alone.
bool isContainer(QQuickItem* item)
{
    if (item->inherits("QQuickContainer") || item->inherits("QQuickPane") || item->inherits("QQuickPopupItem"))
        return true;
    QAccessibleInterface* accessible = accessibleOf(item);
    return accessible
           && std::find(kContainerRoles.cbegin(), kContainerRoles.cend(), accessible->role()) != kContainerRoles.cend();
}

// Qt's own controls, whose role Qt gives them by their type while a screen reader runs.
bool isQtControl(const QQuickItem* item)
{
    return item->inherits("QQuickControl") || item->inherits("QQuickTextField") || item->inherits("QQuickTextArea");
}

// Qt's buttons and menu items, which take their title as their name while a screen reader runs.
bool isTitledByItsText(const QQuickItem* item)
{
    return item->inherits("QQuickAbstractButton") && !item->property("text").toString().trimmed().isEmpty();
}

bool hasControlRole(QQuickItem* item)
{
    QAccessibleInterface* accessible = accessibleOf(item);
    return (accessible && isControlRole(accessible->role())) || (isQtControl(item) && !isContainer(item));
}

QString typeName(const QObject* object)
{
    static const QRegularExpression generated(QStringLiteral("_QML(TYPE)?_\\d+$"));
    return QString::fromLatin1(object->metaObject()->className()).remove(generated);
}

QString describe(QQuickItem* item)
{
    QStringList path;
    // The type it lies in tells a delegate's parts apart.
    if (item->parentItem() && item->parentItem()->objectName().isEmpty())
        path.append(typeName(item->parentItem()));
    for (QQuickItem* ancestor = item->parentItem(); ancestor && path.size() < 3; ancestor = ancestor->parentItem()) {
        if (!ancestor->objectName().isEmpty())
            path.append(ancestor->objectName());
    }
    QString text = typeName(item);
    if (!item->objectName().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(item->objectName());
    const QString shown = item->property("text").toString();
    if (!shown.isEmpty())
        text += QStringLiteral(" showing \"%1\"").arg(shown);
    if (!path.isEmpty())
        text += QStringLiteral(" in ") + path.join(QStringLiteral(" < "));
    return text;
}

// A control the user reaches with Tab or by clicking it, which names itself.
bool takesFocus(QQuickItem* item)
{
    if (item->activeFocusOnTab())
        return true;
    const QVariant policy = item->property("focusPolicy");
    return policy.isValid() && (policy.toInt() & Qt::ClickFocus) != 0;
}

// Something that reacts to the pointer for the item it lies in: a mouse area taking a button, or a
// tap handler.
bool reactsToClicks(QQuickItem* item)
{
    if (item->inherits("QQuickMouseArea") && item->isEnabled())
        return item->property("acceptedButtons").toInt() != Qt::NoButton;
    const QObjectList children = item->children();
    return std::any_of(children.cbegin(), children.cend(), [](const QObject* child) {
        return child->inherits("QQuickTapHandler") && child->property("enabled").toBool();
    });
}

// The control a click area belongs to: itself or its nearest ancestor with a control's role. A
// list is no owner: a click on something in it is a click on one of its items.
QQuickItem* owningControl(QQuickItem* item)
{
    for (QQuickItem* candidate = item; candidate; candidate = candidate->parentItem()) {
        QAccessibleInterface* accessible = accessibleOf(candidate);
        if (accessible && accessible->role() == QAccessible::List)
            return nullptr;
        if (hasControlRole(candidate))
            return candidate;
    }
    return nullptr;
}

bool isNamed(QQuickItem* control)
{
    if (!hasControlRole(control))
        return false;
    QAccessibleInterface* accessible = accessibleOf(control);
    return (accessible && !accessible->text(QAccessible::Name).trimmed().isEmpty()) || isTitledByItsText(control);
}

// The text field inside an editable spin box or combo box speaks for the control it is part of.
bool isNamedThroughItsControl(QQuickItem* item)
{
    QQuickItem* control = item->parentItem();
    return control && control->property("contentItem").value<QQuickItem*>() == item && isNamed(control);
}

void audit(QQuickItem* item, QStringList& unnamed)
{
    // A disabled item takes no key and no click now; its children are disabled with it.
    if (!item->isVisible() || !item->isEnabled())
        return;
    if (takesFocus(item) && !isNamed(item) && !isContainer(item) && !isNamedThroughItsControl(item))
        unnamed.append(describe(item));
    else if (reactsToClicks(item)) {
        QQuickItem* control = owningControl(item);
        if (!control || !isNamed(control))
            unnamed.append(describe(item));
    }
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        audit(child, unnamed);
}

QList<QObject*> menuItems(QObject* menu)
{
    QList<QObject*> items;
    const int count = menu->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        if (item)
            items.append(item);
    }
    return items;
}

// The action's key combination as text; a standard key comes as its number.
QString shortcutOf(const QObject* action)
{
    const QVariant shortcut = action->property("shortcut");
    if (shortcut.metaType() == QMetaType::fromType<QKeySequence>())
        return shortcut.value<QKeySequence>().toString();
    if (shortcut.metaType() == QMetaType::fromType<QString>())
        return shortcut.toString();
    bool isNumber = false;
    const int standardKey = shortcut.toInt(&isNumber);
    return isNumber ? QKeySequence(static_cast<QKeySequence::StandardKey>(standardKey)).toString() : QString();
}

} // namespace

QStringList unnamedControls(QQuickItem* root)
{
    QStringList unnamed;
    if (root)
        audit(root, unnamed);
    return unnamed;
}

QStringList menuItemsHidingShortcuts(QObject* root)
{
    QStringList hiding;
    if (!root)
        return hiding;
    QList<QObject*> menus = root->findChildren<QObject*>();
    menus.append(root);
    for (QObject* menu : std::as_const(menus)) {
        if (!menu->inherits("QQuickMenu"))
            continue;
        for (QObject* item : menuItems(menu)) {
            const auto* action = item->property("action").value<QObject*>();
            if (!action || shortcutOf(action).isEmpty())
                continue;
            if (item->property("shortcutText").toString().isEmpty())
                hiding.append(QStringLiteral("%1 (%2) in %3")
                                  .arg(item->property("text").toString(), shortcutOf(action),
                                       menu->property("title").toString()));
        }
    }
    return hiding;
}

} // namespace AccessibilityAudit
