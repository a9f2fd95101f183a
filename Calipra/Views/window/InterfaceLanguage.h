#pragma once

#include <QLocale>
#include <QTranslator>

#include <array>

namespace calipra {

// The catalogues that make the window speak the user's language: its own texts, and Qt's
// (the file and print dialogs, the standard buttons, the text fields' menus), which come with
// the system's Qt translations. Installed while it lives.
class InterfaceLanguage {
public:
    explicit InterfaceLanguage(const QLocale& locale);
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // Whether Qt's own texts have a catalogue in the language (English needs none).
    [[nodiscard]] bool qtTranslated() const { return m_qtTranslated; }

private:
    QTranslator m_own;
    std::array<QTranslator, 2> m_qt;
    bool m_qtTranslated = false;
};

} // namespace calipra
