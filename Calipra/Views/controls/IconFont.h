#pragma once

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace calipra {

// The icons of the window: each symbol name the views use is mapped, here and only here, to a
// glyph of the bundled Material Icons font.
class IconFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString family READ family CONSTANT)

public:
    explicit IconFont(QObject* parent = nullptr);

    // The font family to draw glyphs with; empty when the bundled font could not be loaded.
    [[nodiscard]] const QString& family() const { return m_family; }
    // The glyph for a symbol name; empty for a name without a mapping.
    [[nodiscard]] Q_INVOKABLE QString glyph(const QString& symbol) const;
    // Every mapped symbol name with its glyph.
    [[nodiscard]] static const QHash<QString, QChar>& glyphs();
    [[nodiscard]] static QString fontResource();

private:
    QString m_family;
};

} // namespace calipra
