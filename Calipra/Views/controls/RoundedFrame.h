/*
 * Declares a QML item whose look is held in five properties that share one change signal. Writing
 * a property with a new value stores it, emits that signal and requests a repaint, and paint()
 * then draws from the stored fields.
 */
#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace calipra {

// A filled rounded rectangle with a solid or dashed border (dashes and gaps 5 pt long); Qt
// Quick's Rectangle has no dashed border.
class RoundedFrame : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY appearanceChanged)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY appearanceChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    Q_PROPERTY(bool dashed READ dashed WRITE setDashed NOTIFY appearanceChanged)

public:
    explicit RoundedFrame(QQuickItem* parent = nullptr);

    [[nodiscard]] const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    [[nodiscard]] const QColor& borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    [[nodiscard]] double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    [[nodiscard]] double radius() const { return m_radius; }
    void setRadius(double radius);
    [[nodiscard]] bool dashed() const { return m_dashed; }
    void setDashed(bool dashed);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    // Does not say which property changed, so bindings on all five are evaluated again.
    void appearanceChanged();

private:
    // Defined in the source file, so it can be instantiated only there, where the setters are.
    template <typename Value> void change(Value& field, const Value& value);

    // With these defaults an untouched item shows a thin gray square-cornered outline and no fill.
    QColor m_color = Qt::transparent;
    QColor m_borderColor = Qt::gray;
    double m_borderWidth = 1.0;
    double m_radius = 0.0;
    // Has an effect only while the border width is above 0.
    bool m_dashed = false;
};

} // namespace calipra
