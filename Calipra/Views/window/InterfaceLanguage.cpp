/*
 * Loads the translators for one locale and installs those that were found, then takes them out
 * again on destruction. A missing catalogue is skipped, leaving its texts untranslated.
 */
#include "Calipra/Views/window/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace calipra {
namespace {

// Paired by index with m_qt, so both arrays need the same length.
const std::array<QString, 2> kQtCatalogues{QStringLiteral("qtbase"), QStringLiteral("qtdeclarative")};

} // namespace

InterfaceLanguage::InterfaceLanguage(const QLocale& locale)
{
    if (m_own.load(locale, QStringLiteral("calipra"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&m_own);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (std::size_t index = 0; index < kQtCatalogues.size(); ++index) {
        if (!m_qt[index].load(locale, kQtCatalogues[index], QStringLiteral("_"), folder))
            continue;
        QCoreApplication::installTranslator(&m_qt[index]);
        // One of the two catalogues is enough to set this.
        m_qtTranslated = true;
    }
}

InterfaceLanguage::~InterfaceLanguage()
{
    for (QTranslator& translator : m_qt)
        QCoreApplication::removeTranslator(&translator);
    QCoreApplication::removeTranslator(&m_own);
}

} // namespace calipra
