#include <QApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Calipra"));
    QApplication::setApplicationName(QStringLiteral("Calipra"));

    QQmlApplicationEngine engine;
    const QUrl mainUrl(QStringLiteral("qrc:/Calipra/qml/Main.qml"));
    engine.load(mainUrl);
    if (engine.rootObjects().isEmpty())
        return 1;
    return QApplication::exec();
}
