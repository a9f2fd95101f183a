#include "Calipra/Views/QuickPrompter.h"
#include "GuiTestApplication.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace calipra {
namespace {

class QuickPrompterTest : public testing::Test {
protected:
    // In the constructor, so the application exists before a derived fixture builds its printer.
    QuickPrompterTest() { ensureGuiApplication(); }

    // Answers the next question from the event loop, as a dialog does after the user acts.
    void answerLater(std::function<void()> answer) { QTimer::singleShot(0, &m_prompter, std::move(answer)); }

    QuickPrompter m_prompter;
};

TEST_F(QuickPrompterTest, WithoutAWindowListeningEveryQuestionIsCancelled)
{
    EXPECT_FALSE(m_prompter.openFile(QStringLiteral("Open"), {QStringLiteral("*.png")}));
    EXPECT_FALSE(m_prompter.openFiles(QStringLiteral("Import"), {QStringLiteral("*.jpg")}));
    EXPECT_FALSE(m_prompter.folder(QStringLiteral("Folder")));
    EXPECT_FALSE(m_prompter.passphrase(QStringLiteral("Passphrase"), QString()));
}

TEST_F(QuickPrompterTest, ReturnsTheChosenLocalFileWithReadyFilters)
{
    QStringList shownFilters;
    QObject::connect(&m_prompter, &QuickPrompter::openFileRequested, [&](const QString&, const QStringList& filters) {
        shownFilters = filters;
        answerLater([this] { m_prompter.answerUrl(QUrl::fromLocalFile(QStringLiteral("/photos/logo.png"))); });
    });
    EXPECT_EQ(m_prompter.openFile(QStringLiteral("Logo"), {QStringLiteral("*.png"), QStringLiteral("*.jpg")}),
              QStringLiteral("/photos/logo.png"));
    EXPECT_EQ(shownFilters, QStringList{QStringLiteral("Supported files (*.png *.jpg)")});
}

TEST_F(QuickPrompterTest, ReturnsTheChosenLocalFilesInOrderLeavingOutTheRest)
{
    QStringList shownFilters;
    QObject::connect(&m_prompter, &QuickPrompter::openFilesRequested,
                     [&](const QString&, const QStringList& filters) {
                         shownFilters = filters;
                         answerLater([this] {
                             m_prompter.answerUrls({QUrl::fromLocalFile(QStringLiteral("/photos/b.jpg")),
                                                    QUrl(QStringLiteral("https://example.org/c.jpg")),
                                                    QUrl::fromLocalFile(QStringLiteral("/photos/a.jpg"))});
                         });
                     });
    EXPECT_EQ(m_prompter.openFiles(QStringLiteral("Import"), {QStringLiteral("*.jpg")}),
              (QStringList{QStringLiteral("/photos/b.jpg"), QStringLiteral("/photos/a.jpg")}));
    EXPECT_EQ(shownFilters, QStringList{QStringLiteral("Supported files (*.jpg)")});
}

TEST_F(QuickPrompterTest, CancelAndNonLocalAnswersReturnNothing)
{
    QObject::connect(&m_prompter, &QuickPrompter::folderRequested,
                     [&](const QString&) { answerLater([this] { m_prompter.cancel(); }); });
    EXPECT_FALSE(m_prompter.folder(QStringLiteral("Import")));

    QObject::connect(&m_prompter, &QuickPrompter::openFileRequested, [&](const QString&, const QStringList&) {
        answerLater([this] { m_prompter.answerUrl(QUrl(QStringLiteral("https://example.org/logo.png"))); });
    });
    EXPECT_FALSE(m_prompter.openFile(QStringLiteral("Logo"), {}));

    QList<QUrl> chosen;
    QObject::connect(&m_prompter, &QuickPrompter::openFilesRequested,
                     [&](const QString&, const QStringList&) {
                         answerLater([this, &chosen] { m_prompter.answerUrls(chosen); });
                     });
    const QUrl remote(QStringLiteral("https://example.org/a.jpg"));
    for (const QList<QUrl>& urls : {QList<QUrl>{}, QList<QUrl>{remote}}) {
        chosen = urls;
        EXPECT_FALSE(m_prompter.openFiles(QStringLiteral("Import"), {})) << urls.size() << " chosen";
    }
}

TEST_F(QuickPrompterTest, SaveProposesTheNameAndPassphraseReturnsTheTypedText)
{
    QUrl proposed;
    QObject::connect(&m_prompter, &QuickPrompter::saveFileRequested,
                     [&](const QString&, const QUrl& file, const QStringList&) {
                         proposed = file;
                         answerLater([this, file] { m_prompter.answerUrl(file); });
                     });
    const std::optional<QString> saved = m_prompter.saveFile(QStringLiteral("Export"), QStringLiteral("CASE-1.jpg"), {});
    ASSERT_TRUE(saved);
    EXPECT_TRUE(proposed.isLocalFile());
    EXPECT_EQ(proposed.fileName(), QStringLiteral("CASE-1.jpg"));
    EXPECT_EQ(*saved, proposed.toLocalFile());

    QObject::connect(&m_prompter, &QuickPrompter::passphraseRequested, [&](const QString&, const QString&) {
        answerLater([this] { m_prompter.answerText(QStringLiteral(" secret words ")); });
    });
    EXPECT_EQ(m_prompter.passphrase(QStringLiteral("Backup"), QStringLiteral("Enter it twice")),
              QStringLiteral(" secret words "));
}

TEST_F(QuickPrompterTest, ASecondQuestionWhileOneIsOpenIsCancelled)
{
    std::optional<QString> nested = QStringLiteral("unset");
    QObject::connect(&m_prompter, &QuickPrompter::folderRequested, [&](const QString&) {
        answerLater([this, &nested] {
            nested = m_prompter.folder(QStringLiteral("Again"));
            m_prompter.answerUrl(QUrl::fromLocalFile(QStringLiteral("/first")));
        });
    });
    EXPECT_EQ(m_prompter.folder(QStringLiteral("First")), QStringLiteral("/first"));
    EXPECT_FALSE(nested);
}

class QuickPrompterPrintTest : public QuickPrompterTest {
protected:
    // A file as the printer, so the dialog never offers one of this computer's printers.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_folder.filePath(QStringLiteral("record.pdf")));
    }

    // Closes the print dialog as soon as it shows, as the user does with Print or Cancel.
    void closePrintDialogLater(void (QDialog::*choice)())
    {
        answerLater([this, choice] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return closePrintDialogLater(choice);
            (dialog->*choice)();
        });
    }

    QTemporaryDir m_folder;
    QPrinter m_printer;
};

TEST_F(QuickPrompterPrintTest, AcceptedDialogKeepsThePrinterAndRejectedOneCancels)
{
    closePrintDialogLater(&QDialog::accept);
    EXPECT_TRUE(m_prompter.print(m_printer));
    EXPECT_EQ(m_printer.outputFileName(), m_folder.filePath(QStringLiteral("record.pdf")));

    closePrintDialogLater(&QDialog::reject);
    EXPECT_FALSE(m_prompter.print(m_printer));
}

TEST_F(QuickPrompterPrintTest, NoPrintDialogWhileAnotherQuestionIsOpen)
{
    bool printed = true;
    QObject::connect(&m_prompter, &QuickPrompter::folderRequested, [&](const QString&) {
        answerLater([this, &printed] {
            // Were the dialog to open, accepting it would let the nested print through.
            closePrintDialogLater(&QDialog::accept);
            printed = m_prompter.print(m_printer);
            m_prompter.cancel();
        });
    });
    EXPECT_FALSE(m_prompter.folder(QStringLiteral("Import")));
    EXPECT_FALSE(printed);
}

} // namespace
} // namespace calipra
