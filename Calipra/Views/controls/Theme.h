#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace calipra {

// The application's fixed palette. The neutral colours and the window gradient have a light and
// a dark value; which one applies follows the application palette, so switching the desktop
// between light and dark redraws every binding without a restart.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool dark READ isDark NOTIFY appearanceChanged)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor complete READ complete CONSTANT)
    Q_PROPERTY(QColor destructive READ destructive CONSTANT)
    Q_PROPERTY(QColor surface READ surface NOTIFY appearanceChanged)
    Q_PROPERTY(QColor slotEmpty READ slotEmpty NOTIFY appearanceChanged)
    Q_PROPERTY(QColor hairline READ hairline NOTIFY appearanceChanged)
    // The two stops of the window-background gradient, top edge to bottom edge.
    Q_PROPERTY(QColor windowBackgroundTop READ windowBackgroundTop NOTIFY appearanceChanged)
    Q_PROPERTY(QColor windowBackgroundBottom READ windowBackgroundBottom NOTIFY appearanceChanged)
    Q_PROPERTY(QColor primaryText READ primaryText NOTIFY appearanceChanged)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY appearanceChanged)
    Q_PROPERTY(QColor tertiaryText READ tertiaryText NOTIFY appearanceChanged)
    Q_PROPERTY(QColor controlBackground READ controlBackground NOTIFY appearanceChanged)
    // The track of a switch that is off, and the unfilled track of a progress ring: both stand out
    // from the window's background in either appearance.
    Q_PROPERTY(QColor switchTrackOff READ switchTrackOff NOTIFY appearanceChanged)
    Q_PROPERTY(QColor progressTrack READ progressTrack NOTIFY appearanceChanged)

public:
    explicit Theme(QObject* parent = nullptr);

    [[nodiscard]] bool isDark() const { return m_dark; }
    [[nodiscard]] static QColor accent();
    [[nodiscard]] static QColor complete();
    [[nodiscard]] static QColor destructive();
    [[nodiscard]] QColor surface() const;
    [[nodiscard]] QColor slotEmpty() const;
    [[nodiscard]] QColor hairline() const;
    [[nodiscard]] QColor windowBackgroundTop() const;
    [[nodiscard]] QColor windowBackgroundBottom() const;
    [[nodiscard]] QColor primaryText() const;
    [[nodiscard]] QColor secondaryText() const;
    [[nodiscard]] QColor tertiaryText() const;
    [[nodiscard]] QColor controlBackground() const;
    [[nodiscard]] QColor switchTrackOff() const;
    [[nodiscard]] QColor progressTrack() const;

    // True when the application palette is a dark one (light text on a dark window).
    [[nodiscard]] static bool paletteIsDark();

Q_SIGNALS:
    void appearanceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] QColor pick(const QColor& light, const QColor& dark) const { return m_dark ? dark : light; }
    void updateAppearance();

    bool m_dark = false;
};

} // namespace calipra
