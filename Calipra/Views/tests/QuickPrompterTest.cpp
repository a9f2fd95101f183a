#include "Calipra/Views/dialogs/QuickPrompter.h"
#include "Calipra/App/AppModel.h"
#include "GuiTestApplication.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace calipra {
namespace {

// Notes the answers a question receives.
template <typename Answer> struct Answers {
    Reply<Answer> reply()
    {
        return [this](std::optional<Answer> answer) { received.append(std::move(answer)); };
    }
    QList<std::optional<Answer>> received;
};

class QuickPrompterTest : public testing::Test {
protected:
    // In the constructor, so the application exists before a derived fixture builds its printer.
    QuickPrompterTest() { ensureGuiApplication(); }

    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    [[nodiscard]] QString file(const QString& name) const { return m_folder.filePath(name); }
    [[nodiscard]] QUrl url(const QString& name) const { return QUrl::fromLocalFile(file(name)); }

    // Listens to every request, as the window's dialogs do, and notes the save requests.
    void listen()
    {
        const auto ignore = [] {};
        QObject::connect(&m_prompter, &QuickPrompter::openFileRequested, ignore);
        QObject::connect(&m_prompter, &QuickPrompter::openFilesRequested, ignore);
        QObject::connect(&m_prompter, &QuickPrompter::folderRequested, ignore);
        QObject::connect(&m_prompter, &QuickPrompter::passphraseRequested, ignore);
        QObject::connect(&m_prompter, &QuickPrompter::newPassphraseRequested, ignore);
        QObject::connect(&m_prompter, &QuickPrompter::confirmRequested, ignore);
    }

    QTemporaryDir m_folder;
    QObject m_requester;
    QuickPrompter m_prompter;
};

TEST_F(QuickPrompterTest, WithoutAWindowListeningEveryQuestionIsCancelledAtOnce)
{
    Answers<QString> answers;
    Answers<QStringList> lists;
    m_prompter.openFile("Open", {"*.png"}, &m_requester, answers.reply());
    m_prompter.openFiles("Import", {"*.jpg"}, &m_requester, lists.reply());
    m_prompter.saveFile("Save", "a.pdf", {"*.pdf"}, &m_requester, answers.reply());
    m_prompter.folder("Folder", "Export here", &m_requester, answers.reply());
    m_prompter.passphrase("Passphrase", {}, &m_requester, answers.reply());

    EXPECT_EQ(answers.received, QList<std::optional<QString>>(4, std::nullopt));
    EXPECT_EQ(lists.received, QList<std::optional<QStringList>>{std::nullopt});
    EXPECT_FALSE(m_prompter.isAsking());
}

TEST_F(QuickPrompterTest, AskingReturnsAtOnceAndTheAnswerArrivesLater)
{
    QSignalSpy requested(&m_prompter, &QuickPrompter::openFileRequested);
    Answers<QString> answers;

    m_prompter.openFile("Logo", {"*.png", "*.jpg"}, &m_requester, answers.reply());

    // No event loop ran inside the question: it is open, unanswered, after the call.
    ASSERT_EQ(requested.size(), 1);
    EXPECT_EQ(requested[0][1].toStringList(), QStringList{"Supported files (*.png *.jpg)"});
    EXPECT_TRUE(m_prompter.isAsking());
    EXPECT_TRUE(answers.received.isEmpty());

    m_prompter.answerUrl(url("logo.png"));
    EXPECT_EQ(answers.received, QList<std::optional<QString>>{file("logo.png")});
    EXPECT_FALSE(m_prompter.isAsking());
}

TEST_F(QuickPrompterTest, AnswersKeepLocalFilesOnlyAndCancelGivesNothing)
{
    listen();
    Answers<QStringList> lists;
    m_prompter.openFiles("Import", {"*.jpg"}, &m_requester, lists.reply());
    m_prompter.answerUrls({url("b.jpg"), QUrl("https://example.org/c.jpg"), url("a.jpg")});
    m_prompter.openFiles("Import", {"*.jpg"}, &m_requester, lists.reply());
    m_prompter.answerUrls({QUrl("https://example.org/c.jpg")});
    EXPECT_EQ(lists.received,
              (QList<std::optional<QStringList>>{QStringList{file("b.jpg"), file("a.jpg")}, std::nullopt}));

    Answers<QString> answers;
    m_prompter.folder("Import Folder", "Import", &m_requester, answers.reply());
    m_prompter.cancel();
    m_prompter.openFile("Restore", {"*.clcrypt", "*"}, &m_requester, answers.reply());
    m_prompter.answerUrl(QUrl("https://example.org/backup.clcrypt"));
    m_prompter.passphrase("Encrypted backup", "Choose", &m_requester, answers.reply());
    m_prompter.answerText(" secret words ");
    EXPECT_EQ(answers.received, (QList<std::optional<QString>>{std::nullopt, std::nullopt, " secret words "}));
}

TEST_F(QuickPrompterTest, ConfirmationsAndNewPassphrasesAnswerAsTheDialogsSay)
{
    QList<bool> confirmed;
    const auto noteConfirmed = [&](bool answer) { confirmed.append(answer); };
    Answers<PassphraseTwice> passphrases;
    // Nobody listening: cancelled at once.
    m_prompter.confirm("Replace?", "Details", "Replace Library", &m_requester, noteConfirmed);
    m_prompter.newPassphrase("Encrypted backup", "Choose", &m_requester, passphrases.reply());
    listen();
    QSignalSpy asked(&m_prompter, &QuickPrompter::confirmRequested);

    m_prompter.confirm("Replace?", "Details", "Replace Library", &m_requester, noteConfirmed);
    m_prompter.accept();
    m_prompter.confirm("Replace?", "Details", "Replace Library", &m_requester, noteConfirmed);
    m_prompter.cancel();
    m_prompter.newPassphrase("Encrypted backup", "Choose", &m_requester, passphrases.reply());
    m_prompter.answerNewPassphrase("one", "two");

    EXPECT_EQ(confirmed, QList<bool>({false, true, false}));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.constFirst(), QVariantList({"Replace?", "Details", "Replace Library"}));
    EXPECT_EQ(passphrases.received,
              (QList<std::optional<PassphraseTwice>>{std::nullopt, PassphraseTwice{"one", "two"}}));
    EXPECT_FALSE(m_prompter.isAsking());
}

TEST_F(QuickPrompterTest, OpenQuestionsOfferEveryFileOnlyWhenAskedTo)
{
    QSignalSpy requested(&m_prompter, &QuickPrompter::openFileRequested);
    Answers<QString> answers;
    m_prompter.openFile("Restore", {"*.clcrypt", "*"}, &m_requester, answers.reply());
    m_prompter.cancel();
    m_prompter.openFile("Restore", {"*"}, &m_requester, answers.reply());
    m_prompter.cancel();
    ASSERT_EQ(requested.size(), 2);
    EXPECT_EQ(requested[0][1].toStringList(), (QStringList{"Supported files (*.clcrypt)", "All files (*)"}));
    EXPECT_EQ(requested[1][1].toStringList(), QStringList{"All files (*)"});
}

TEST_F(QuickPrompterTest, FolderQuestionCarriesItsAcceptLabel)
{
    QSignalSpy requested(&m_prompter, &QuickPrompter::folderRequested);
    Answers<QString> answers;
    m_prompter.folder("Export All Series", "Export here", &m_requester, answers.reply());
    ASSERT_EQ(requested.size(), 1);
    EXPECT_EQ(requested[0][1].toString(), "Export here");
}

TEST_F(QuickPrompterTest, SaveProposesTheNameInAFolderAndCompletesATypedName)
{
    QSignalSpy requested(&m_prompter, &QuickPrompter::saveFileRequested);
    Answers<QString> answers;
    m_prompter.saveFile("Export Photo Sheet", "CASE-1-T0.pdf", {"*.pdf"}, &m_requester, answers.reply());
    ASSERT_EQ(requested.size(), 1);
    const QUrl folder = requested[0][1].toUrl();
    const QUrl proposed = requested[0][2].toUrl();
    EXPECT_EQ(proposed.fileName(), "CASE-1-T0.pdf");
    EXPECT_EQ(proposed.adjusted(QUrl::RemoveFilename | QUrl::StripTrailingSlash), folder);
    EXPECT_EQ(requested[0][3].toStringList(), QStringList{"Supported files (*.pdf)"});

    m_prompter.answerUrl(url("new name"));
    EXPECT_EQ(answers.received, QList<std::optional<QString>>{file("new name.pdf")});
}

TEST_F(QuickPrompterTest, TheTypedNameGoesIntoTheFolderOnShowUnlessItIsAFullPath)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    QSignalSpy requested(&m_prompter, &QuickPrompter::saveFileRequested);
    const QUrl proposed = url("CASE-1-T0.png");
    struct Case {
        QString typed;
        QString expected;
    };
    const QList<Case> cases{
        {"new sheet", elsewhere.filePath("new sheet.png")},
        {file("typed in full.png"), file("typed in full.png")},
        {{}, proposed.toLocalFile()},
    };
    for (const Case& typing : cases) {
        Answers<QString> answers;
        m_prompter.saveFile("Export Photo Sheet", "CASE-1-T0.png", {"*.png"}, &m_requester, answers.reply());
        m_prompter.answerSaveFile(QUrl::fromLocalFile(elsewhere.path()), typing.typed, proposed);
        EXPECT_EQ(answers.received, QList<std::optional<QString>>{typing.expected}) << typing.typed.toStdString();
    }
}

TEST_F(QuickPrompterTest, AnExistingFileIsReplacedOnlyWhenConfirmed)
{
    QFile existing(file("sheet.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QSignalSpy saveRequested(&m_prompter, &QuickPrompter::saveFileRequested);
    QSignalSpy replaceRequested(&m_prompter, &QuickPrompter::replaceRequested);
    Answers<QString> answers;

    // GIVEN the user picks the existing file, typed without its extension
    m_prompter.saveFile("Export Photo Sheet", "CASE-1-T0.png", {"*.png"}, &m_requester, answers.reply());
    m_prompter.answerUrl(url("sheet"));
    ASSERT_EQ(replaceRequested.size(), 1);
    EXPECT_EQ(replaceRequested[0][0].toString(), "sheet.png");
    EXPECT_TRUE(answers.received.isEmpty());

    // WHEN they decline, the save dialog asks again at that file; THEN a new name goes through
    m_prompter.declineReplace();
    ASSERT_EQ(saveRequested.size(), 2);
    EXPECT_EQ(saveRequested[1][2].toUrl(), url("sheet.png"));
    m_prompter.answerUrl(url("other.png"));
    EXPECT_EQ(answers.received, QList<std::optional<QString>>{file("other.png")});

    // WHEN they confirm THEN the existing file is the answer
    m_prompter.saveFile("Export Photo Sheet", "CASE-1-T0.png", {"*.png"}, &m_requester, answers.reply());
    m_prompter.answerUrl(url("sheet.png"));
    m_prompter.confirmReplace();
    EXPECT_EQ(answers.received.last(), file("sheet.png"));
    EXPECT_FALSE(m_prompter.isAsking());
}

TEST_F(QuickPrompterTest, ASecondQuestionWhileOneIsOpenIsCancelledAndTheFirstStillAnswered)
{
    listen();
    Answers<QString> first;
    Answers<QString> second;
    m_prompter.folder("First", "Export here", &m_requester, first.reply());
    m_prompter.passphrase("Again", {}, &m_requester, second.reply());
    EXPECT_EQ(second.received, QList<std::optional<QString>>{std::nullopt});
    m_prompter.answerUrl(url("first"));
    EXPECT_EQ(first.received, QList<std::optional<QString>>{file("first")});
}

TEST_F(QuickPrompterTest, AnAnswerAfterTheRequesterIsGoneTouchesNothing)
{
    listen();
    bool called = false;
    {
        QObject requester;
        // The reply works on the requester, as the model's replies do.
        m_prompter.folder("Export All Series", "Export here", &requester,
                          [&called, &requester](std::optional<QString>) {
                              called = true;
                              requester.setObjectName("answered");
                          });
    }
    m_prompter.answerUrl(url("out"));
    EXPECT_FALSE(called);

    // The prompter is free for the next question.
    Answers<QString> next;
    m_prompter.folder("Again", "Export here", &m_requester, next.reply());
    m_prompter.answerUrl(url("out"));
    EXPECT_EQ(next.received, QList<std::optional<QString>>{file("out")});
}

TEST_F(QuickPrompterTest, AModelGoneBeforeTheAnswerIsNotTouched)
{
    listen();
    auto model = std::make_unique<AppModel>(file("Calipra"), file("settings.json"), &m_prompter);
    model->exports().batchExportAll();
    ASSERT_TRUE(m_prompter.isAsking());

    model.reset();
    // Were the answer delivered, the batch would start on the deleted model.
    m_prompter.answerUrl(url("out"));

    EXPECT_FALSE(m_prompter.isAsking());
}

TEST_F(QuickPrompterTest, TheReplyMayAskTheNextQuestion)
{
    listen();
    Answers<QString> passphrase;
    m_prompter.folder("Choose", "Export here", &m_requester, [&](std::optional<QString>) {
        m_prompter.passphrase("Encrypted backup", {}, &m_requester, passphrase.reply());
    });
    m_prompter.answerUrl(url("out"));
    EXPECT_TRUE(m_prompter.isAsking());
    m_prompter.answerText("secret");
    EXPECT_EQ(passphrase.received, QList<std::optional<QString>>{"secret"});
}

// The print dialog as the user meets it: shown without waiting, closed by Print or Cancel.
class QuickPrompterPrintTest : public QuickPrompterTest {
protected:
    // A file as the printer, so the dialog never offers one of this computer's printers.
    void SetUp() override
    {
        QuickPrompterTest::SetUp();
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(file("record.pdf"));
    }

    // The open print dialog; none when it did not show.
    static QDialog* printDialog()
    {
        const auto shown = [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); };
        return QTest::qWaitFor([&] { return shown() != nullptr; }, 5000) ? shown() : nullptr;
    }

    std::shared_ptr<QPrinter> m_printer = std::make_shared<QPrinter>();
};

TEST_F(QuickPrompterPrintTest, AcceptedDialogKeepsThePrinterAndRejectedOneCancels)
{
    QList<bool> answers;
    const auto note = [&](bool accepted) { answers.append(accepted); };

    m_prompter.print(m_printer, &m_requester, note);
    EXPECT_TRUE(answers.isEmpty());
    QDialog* dialog = printDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->accept();
    EXPECT_EQ(answers, QList<bool>{true});
    EXPECT_EQ(m_printer->outputFileName(), file("record.pdf"));

    m_prompter.print(m_printer, &m_requester, note);
    dialog = printDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    EXPECT_EQ(answers, (QList<bool>{true, false}));
}

TEST_F(QuickPrompterPrintTest, NoPrintDialogWhileAnotherQuestionIsOpen)
{
    listen();
    Answers<QString> folder;
    m_prompter.folder("Import Folder", "Import", &m_requester, folder.reply());
    QList<bool> answers;
    m_prompter.print(m_printer, &m_requester, [&](bool accepted) { answers.append(accepted); });
    EXPECT_EQ(answers, QList<bool>{false});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    m_prompter.cancel();
}

} // namespace
} // namespace calipra
