/*
 * Loads QML through loadWindow and checks what it reports, once for a file that must fail and once
 * for the real main window. The second test also opens the prompter's dialogs one after another
 * while a WarningLog collects what Qt logs, so a QML fault that only produces a warning still
 * fails the test. Files go to a temporary folder made anew for each test.
 */
#include "Calipra/Views/window/WindowLoading.h"
#include "Calipra/App/AppModel.h"
#include "Calipra/Views/dialogs/QuickPrompter.h"
#include "Calipra/Views/window/UpdaterController.h"
#include "GuiTestApplication.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Links the statically built QML plugin in, since nothing else here refers to it by name. It must
// stand outside the namespaces because it declares a symbol of the global one.
Q_IMPORT_QML_PLUGIN(CalipraPlugin)

namespace calipra {
namespace {

// Every warning logged while it lives.
class WarningLog {
public:
    // Installing returns the handler that was active, which the destructor puts back. Messages are
    // not passed on to it meanwhile.
    WarningLog()
        : m_previous(qInstallMessageHandler(&WarningLog::handle))
    {
        s_log = this;
    }
    ~WarningLog()
    {
        qInstallMessageHandler(m_previous);
        s_log = nullptr;
    }
    // A copy's destructor would also reset the handler and clear s_log while the first log is
    // still in use.
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    [[nodiscard]] const QStringList& warnings() const { return m_warnings; }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // The offscreen platform says so of every widget window it shows, such as a file dialog.
        if (message.contains(QLatin1String("does not support propagateSizeHints")))
            return;
        // s_log is still null between installing the handler and setting the pointer, so a message
        // arriving then is dropped.
        if (type != QtDebugMsg && type != QtInfoMsg && s_log != nullptr)
            s_log->m_warnings.append(message);
    }

    // Qt takes a plain function as handler, without an object, so the active log is found through
    // this pointer. Only one log may therefore live at a time.
    static inline WarningLog* s_log = nullptr;
    QtMessageHandler m_previous;
    QStringList m_warnings;
};

class WindowLoadingTest : public testing::Test {
protected:
    WindowLoadingTest() { ensureGuiApplication(); }

    // Checked here because a fatal assertion returns from its function and can't be used in a
    // constructor.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // An engine that finds the application's own QML module.
    static void findModules(QQmlApplicationEngine& engine) { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    QTemporaryDir m_folder;
};

TEST_F(WindowLoadingTest, AModuleThatIsNotInstalledFailsTheLoadAndIsNamed)
{
    const QString file = m_folder.filePath(QStringLiteral("Broken.qml"));
    QFile qml(file);
    ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
    qml.write("import QtQuick\nimport Calipra.NotInstalled\nItem {}\n");
    // Flushes the text to disk before the engine reads the file by its path.
    qml.close();
    QQmlApplicationEngine engine;
    findModules(engine);

    const QStringList errors = loadWindow(engine, QUrl::fromLocalFile(file));

    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.join('\n').contains(QStringLiteral("Calipra.NotInstalled"))) << errors.join('\n').toStdString();
    EXPECT_TRUE(engine.rootObjects().isEmpty());
}

TEST_F(WindowLoadingTest, TheWindowAndEveryPromptDialogComeUpWithoutAWarning)
{
    AppModel model(QDir(m_folder.path()).filePath(QStringLiteral("Calipra")),
                   m_folder.filePath(QStringLiteral("settings.json")));
    UpdaterController updater(QVersionNumber(1, 0, 0));
    QuickPrompter prompter(m_folder.filePath(QStringLiteral("settings.json")));
    // After what the window shows, so that the window goes first.
    QQmlApplicationEngine engine;
    findModules(engine);
    // Must be set before loading, as initial properties are given to the root object while it is
    // created. They hold plain pointers, so the three objects have to outlive the engine.
    engine.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)},
                                 {QStringLiteral("updater"), QVariant::fromValue(&updater)},
                                 {QStringLiteral("prompter"), QVariant::fromValue(&prompter)}});
    // Starts after the setup, so it records the load and the dialogs. Declared after the engine,
    // it also goes before it and doesn't see warnings from tearing the window down.
    const WarningLog log;

    ASSERT_EQ(loadWindow(engine, kMainWindowFile), QStringList());

    // Each dialog, the desktop's file chooser as the window's own, comes up without a warning.
    QObject requester;
    // The answers don't matter here, only that each dialog comes up.
    const auto ignore = [](const std::optional<QString>&) {};
    const QList<std::function<void()>> questions{
        [&] {
            prompter.openFile(FileWork::logos, QStringLiteral("Open"), {QStringLiteral("*.png")}, &requester, ignore);
        },
        [&] {
            prompter.openFiles(FileWork::imports, QStringLiteral("Import"), {QStringLiteral("*.jpg")}, &requester,
                               [](const std::optional<QStringList>&) {});
        },
        [&] {
            prompter.saveFile(FileWork::exports, QStringLiteral("Save"), QStringLiteral("a.pdf"),
                              {QStringLiteral("*.pdf")}, &requester, ignore);
        },
        [&] {
            prompter.folder(FileWork::exports, QStringLiteral("Folder"), QStringLiteral("Export here"), &requester,
                            ignore);
        },
        [&] { prompter.passphrase(QStringLiteral("Encrypted backup"), QString(), &requester, ignore); },
    };
    for (const auto& ask : questions) {
        ask();
        EXPECT_TRUE(prompter.isAsking());
        // Runs the event loop for a moment, so that the dialog can appear and log its warnings
        // before it is cancelled and the next one asked for.
        QTest::qWait(50);
        prompter.cancel();
    }
    EXPECT_EQ(log.warnings(), QStringList()) << log.warnings().join('\n').toStdString();
}

} // namespace
} // namespace calipra
