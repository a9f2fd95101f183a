#include "Calipra/Views/window/InstanceBus.h"

#include "Calipra/App/LibraryLayout.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace calipra {
namespace {

// What the bus accepts as a name: dot-separated elements of letters, digits, "_" and "-", none
// starting with a digit, at most 255 characters.
bool isValidBusName(const QString& name)
{
    static const QRegularExpression element(QStringLiteral("^[A-Za-z_-][A-Za-z0-9_-]*$"));
    const QStringList elements = name.split(u'.');
    return name.size() <= 255 && elements.size() >= 2
           && std::all_of(elements.cbegin(), elements.cend(),
                          [](const QString& part) { return element.match(part).hasMatch(); });
}

TEST(InstanceBus, EachLibraryHasANameOfItsOwnAndTheUsersOwnTheApplicationsName)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString first = root.filePath("first/Calipra");
    const QString second = root.filePath("second/Calipra");
    ASSERT_TRUE(QDir().mkpath(first) && QDir().mkpath(second));

    const QString name = InstanceBus::serviceName(first);

    EXPECT_EQ(InstanceBus::serviceName(LibraryLayout::defaultDataDirectory()), "org.calipra.Calipra");
    EXPECT_TRUE(isValidBusName(name)) << name.toStdString();
    EXPECT_TRUE(name.startsWith("org.calipra.Calipra.")) << name.toStdString();
    EXPECT_NE(name, InstanceBus::serviceName(second));
    // The same folder however it is written.
    EXPECT_EQ(name, InstanceBus::serviceName(root.filePath("second/../first/Calipra/")));
    ASSERT_TRUE(QFile::link(first, root.filePath("link")));
    EXPECT_EQ(name, InstanceBus::serviceName(root.filePath("link")));
}

} // namespace
} // namespace calipra
