/*
 * Puts questions to a QuickPrompter and answers them as a user would, checking what reaches the
 * callback. A question returns at once; its callback runs when the dialog is accepted or
 * cancelled, or straight away when the question cannot be shown. Only one question is open at a
 * time. Files and folders are asked for in a Qt file dialog that the tests operate directly,
 * passphrases and confirmations through signals that are answered by calls on the prompter, and
 * printing in a modal print dialog.
 */
#include "Calipra/Views/dialogs/QuickPrompter.h"
#include "Calipra/App/AppModel.h"
#include "GuiTestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace calipra {
namespace {

// Notes the answers a question receives.
template <typename Answer> struct Answers {
    // The callback keeps a pointer to this object, so the object must stay where it is until the
    // question is answered. A cancelled question is noted as an empty optional.
    Reply<Answer> reply()
    {
        return [this](std::optional<Answer> answer) { received.append(std::move(answer)); };
    }
    QList<std::optional<Answer>> received;
};

class QuickPrompterTest : public testing::Test {
protected:
    // In the constructor, so the application exists before a derived fixture builds its printer.
    // No session bus: the dialogs are Qt's own, whatever portal the machine runs.
    QuickPrompterTest()
    {
        // Set before the application is created, so that nothing in it has connected to the real
        // session bus by then.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/calipra-test-bus");
        ensureGuiApplication();
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // P1 lies inside photos so that the folder test can tell the folder on show from its first
        // sub-folder.
        ASSERT_TRUE(QDir(m_folder.path()).mkpath("photos/P1"));
        ASSERT_TRUE(QDir(m_folder.path()).mkpath("out"));
    }

    [[nodiscard]] QString file(const QString& name) const { return m_folder.filePath(name); }

    static void touch(const QString& path)
    {
        // Opening for writing is enough to create an empty file, and it is closed as this returns.
        QFile created(path);
        ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    }

    // The open file dialog; null when none is open.
    [[nodiscard]] QFileDialog* fileDialog() const { return qobject_cast<QFileDialog*>(m_prompter.openDialog()); }

    // Types into the dialog's name field, as the user does, and presses its accept button.
    void typeAndAccept(const QString& typed) const
    {
        QFileDialog* dialog = fileDialog();
        ASSERT_NE(dialog, nullptr);
        // The name Qt gives to the text field of its own file dialog. A native dialog has no such
        // child, so this relies on the dialog being Qt's.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(typed);
        // QFileDialog makes accept() protected, so it is called by name. The direct connection
        // runs it before the call returns, which lets the tests read the answer on their next
        // line.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    }

    // Listens to the questions the window's Qt Quick dialogs answer.
    void listen()
    {
        // Being connected is all that counts: the prompter cancels such questions when nobody
        // listens. The tests then answer them through the prompter's own methods.
        const auto ignore = [] {};
        QObject::connect(&m_prompter, &QuickPrompter::passphraseRequested, ignore);
        QObject::connect(&m_prompter, &QuickPrompter::newPassphraseRequested, ignore);
        QObject::connect(&m_prompter, &QuickPrompter::confirmRequested, ignore);
    }

    // Declared first because the prompter's settings file lies in this folder. Being destroyed
    // last, it is still there when the prompter goes.
    QTemporaryDir m_folder;
    QObject m_requester;
    QuickPrompter m_prompter{m_folder.filePath("settings.json")};
};

TEST_F(QuickPrompterTest, AskingReturnsAtOnceAndTheDialogAnswersLater)
{
    Answers<QString> answers;
    m_prompter.openFile(FileWork::logos, "Choose logo", {"*.png", "*.jpg"}, &m_requester, answers.reply());

    // No event loop ran inside the question: it is open, unanswered, after the call.
    QFileDialog* dialog = fileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(m_prompter.isAsking());
    EXPECT_TRUE(answers.received.isEmpty());
    EXPECT_EQ(dialog->windowTitle(), "Choose logo");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    // The patterns are joined into one filter, separated by spaces.
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Supported files (*.png *.jpg)"});
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));

    touch(file("logo.png"));
    typeAndAccept(file("logo.png"));
    EXPECT_EQ(answers.received, QList<std::optional<QString>>{file("logo.png")});
    EXPECT_FALSE(m_prompter.isAsking());
}

TEST_F(QuickPrompterTest, EachKindOfWorkOpensWhereItLastWent)
{
    touch(file("photos/a.jpg"));
    Answers<QString> answers;
    m_prompter.openFile(FileWork::imports, "Import Photo", {"*.jpg"}, &m_requester, answers.reply());
    typeAndAccept(file("photos/a.jpg"));
    // For a folder question the chosen folder itself is remembered; for a file it is the folder
    // the file lies in.
    m_prompter.folder(FileWork::exports, "Export here", "Export here", &m_requester, answers.reply());
    typeAndAccept(file("out"));

    m_prompter.openFile(FileWork::imports, "Import Photo", {"*.jpg"}, &m_requester, answers.reply());
    EXPECT_EQ(fileDialog()->directory().absolutePath(), file("photos"));
    m_prompter.cancel();
    m_prompter.saveFile(FileWork::exports, "Export Photo Sheet", "A-T0.png", {"*.png"}, &m_requester, answers.reply());
    // Saving a file and choosing a folder share the exports place, so this dialog opens in "out"
    // although the last one there was of another type. The imports in between did not move it.
    EXPECT_EQ(fileDialog()->directory().absolutePath(), file("out"));
    EXPECT_EQ(fileDialog()->findChild<QLineEdit*>("fileNameEdit")->text(), "A-T0.png");
    m_prompter.cancel();
    // Two accepted questions, then the two cancelled ones, each answered exactly once.
    EXPECT_EQ(answers.received,
              (QList<std::optional<QString>>{file("photos/a.jpg"), file("out"), std::nullopt, std::nullopt}));
}

TEST_F(QuickPrompterTest, ConfirmationsAndNewPassphrasesAnswerAsTheDialogsSay)
{
    QList<bool> confirmed;
    // A confirmation answers with a plain bool, so cancelling is the same as saying no.
    const auto noteConfirmed = [&](bool answer) { confirmed.append(answer); };
    Answers<PassphraseTwice> passphrases;
    // Nobody listening: cancelled at once.
    m_prompter.confirm("Replace?", "Details", "Replace Library", &m_requester, noteConfirmed);
    m_prompter.newPassphrase("Encrypted backup", "Choose", &m_requester, passphrases.reply());
    listen();
    // Created after the two unheard questions, so it counts only the two that follow.
    QSignalSpy asked(&m_prompter, &QuickPrompter::confirmRequested);

    m_prompter.confirm("Replace?", "Details", "Replace Library", &m_requester, noteConfirmed);
    m_prompter.accept();
    m_prompter.confirm("Replace?", "Details", "Replace Library", &m_requester, noteConfirmed);
    m_prompter.cancel();
    m_prompter.newPassphrase("Encrypted backup", "Choose", &m_requester, passphrases.reply());
    m_prompter.answerNewPassphrase("one", "two");

    // The first false is from the question nobody listened to, then come accept and cancel.
    EXPECT_EQ(confirmed, QList<bool>({false, true, false}));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.constFirst(), QVariantList({"Replace?", "Details", "Replace Library"}));
    // The two entries differ and are still passed on as typed: comparing them is left to whoever
    // asked.
    EXPECT_EQ(passphrases.received,
              (QList<std::optional<PassphraseTwice>>{std::nullopt, PassphraseTwice{"one", "two"}}));
    EXPECT_FALSE(m_prompter.isAsking());
}

TEST_F(QuickPrompterTest, ATypedNameGetsItsExtensionAndAFullPathGoesWhereItSays)
{
    // What the user types, the patterns offered, and the full path the answer should hold.
    struct Case {
        QString typed;
        QStringList patterns;
        QString saved;
    };
    // A name without an extension gets the one from the pattern, and one that has it is left as it
    // is. "../photos/relative" is taken from the folder on show, "out", and so ends up as
    // photos/relative.jpg.
    const QList<Case> cases{
        {"new sheet", {"*.png"}, file("out/new sheet.png")},
        {file("photos/typed in full.pdf"), {"*.pdf"}, file("photos/typed in full.pdf")},
        {"../photos/relative", {"*.jpg"}, file("photos/relative.jpg")},
        {"calipra-backup", {"*.clcrypt"}, file("out/calipra-backup.clcrypt")},
    };
    for (const Case& typing : cases) {
        Answers<QString> answers;
        m_prompter.saveFile(FileWork::exports, "Export", "proposed", typing.patterns, &m_requester, answers.reply());
        // Set in each round, because the second case saves into photos and the next dialog would
        // otherwise open where the last export went.
        fileDialog()->setDirectory(file("out"));
        typeAndAccept(typing.typed);
        EXPECT_EQ(answers.received, QList<std::optional<QString>>{typing.saved}) << typing.typed.toStdString();
    }
}

TEST_F(QuickPrompterTest, AnExistingFileIsReplacedOnlyWhenConfirmed)
{
    touch(file("out/sheet.png"));
    // Both rounds meet the same existing file. No comes first and leaves the file dialog open, Yes
    // completes the question.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        Answers<QString> answers;
        m_prompter.saveFile(FileWork::exports, "Export", "proposed.png", {"*.png"}, &m_requester, answers.reply());
        fileDialog()->setDirectory(file("out"));
        QString asked;
        // The dialog asks in a message box of its own, about the name completed with its extension.
        QTimer::singleShot(0, [&] {
            // The message box runs its own event loop inside accept(), so typeAndAccept() does not
            // return until a button is clicked. That is why this is queued beforehand: the timer
            // fires in that loop, and waits up to five seconds for the box to appear.
            EXPECT_TRUE(QTest::qWaitFor(
                [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, 5000));
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(question, nullptr);
            asked = question->text();
            question->button(answer)->click();
        });
        // Typed without its extension. The check for an existing file has to use the completed
        // name, or "sheet" would look free and sheet.png would be overwritten unasked.
        typeAndAccept("sheet");
        EXPECT_TRUE(asked.contains("sheet.png")) << asked.toStdString();
        if (answer == QMessageBox::No) {
            // Saying No answers only the message box. The file dialog is still open and
            // unanswered, and has to be cancelled, or the next round's question would be refused.
            EXPECT_TRUE(answers.received.isEmpty());
            m_prompter.cancel();
        } else {
            EXPECT_EQ(answers.received, QList<std::optional<QString>>{file("out/sheet.png")});
        }
    }
}

TEST_F(QuickPrompterTest, SeveralFilesComeFromOneDialog)
{
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        touch(file("photos/") + name);
    Answers<QStringList> answers;
    m_prompter.openFiles(FileWork::imports, "Import Photos", {"*.jpg"}, &m_requester, answers.reply());
    fileDialog()->setDirectory(file("photos"));
    // Qt's file dialog reads several names from its field when each is in quotes.
    typeAndAccept("\"a.jpg\" \"b.jpg\" \"c.jpg\"");
    ASSERT_EQ(answers.received.size(), 1);
    ASSERT_TRUE(answers.received[0].has_value());
    QStringList chosen = *answers.received[0];
    // The order of the chosen files is not part of what is checked.
    chosen.sort();
    EXPECT_EQ(chosen, (QStringList{file("photos/a.jpg"), file("photos/b.jpg"), file("photos/c.jpg")}));
}

TEST_F(QuickPrompterTest, AFolderQuestionGivesTheFolderOnShowNotItsFirstSubFolder)
{
    Answers<QString> answers;
    m_prompter.folder(FileWork::imports, "Import Folder", "Import", &m_requester, answers.reply());
    QFileDialog* dialog = fileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "Import");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    dialog->setDirectory(file("photos"));
    // Gives the dialog time to read the folder. Nothing is typed here, so the answer comes from
    // the dialog's own state, and an entry it had picked by itself, such as P1, would show up in
    // the result.
    QTest::qWait(200);
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    EXPECT_EQ(answers.received, QList<std::optional<QString>>{file("photos")});
}

TEST_F(QuickPrompterTest, ASecondQuestionWhileOneIsOpenIsCancelledAndTheFirstStillAnswered)
{
    Answers<QString> first;
    Answers<QString> second;
    m_prompter.folder(FileWork::exports, "First", "Export here", &m_requester, first.reply());
    // The refusal arrives before the call returns, and the first dialog stays open: it is the one
    // accepted below.
    m_prompter.openFile(FileWork::imports, "Again", {}, &m_requester, second.reply());
    EXPECT_EQ(second.received, QList<std::optional<QString>>{std::nullopt});
    typeAndAccept(file("out"));
    EXPECT_EQ(first.received, QList<std::optional<QString>>{file("out")});
}

TEST_F(QuickPrompterTest, WithoutAWindowListeningThePassphraseQuestionIsCancelledAtOnce)
{
    Answers<QString> answers;
    m_prompter.passphrase("Passphrase", {}, &m_requester, answers.reply());
    EXPECT_EQ(answers.received, QList<std::optional<QString>>{std::nullopt});
    // Nobody could have answered, so the question must not stay open and block the ones after it.
    EXPECT_FALSE(m_prompter.isAsking());

    listen();
    m_prompter.passphrase("Encrypted backup", "Choose", &m_requester, answers.reply());
    // The spaces around the words belong to the passphrase and must reach the callback untrimmed.
    m_prompter.answerText(" secret words ");
    EXPECT_EQ(answers.received.last(), " secret words ");
}

TEST_F(QuickPrompterTest, AModelGoneBeforeTheAnswerIsNotTouched)
{
    auto model = std::make_unique<AppModel>(file("Calipra"), file("settings.json"), &m_prompter);
    // The model asks for the target folder through the test's prompter, so the open question now
    // belongs to the model.
    model->exports().batchExportAll();
    ASSERT_TRUE(m_prompter.isAsking());

    // The dialog belongs to the prompter and outlives the model, so it can still be accepted. The
    // prompter has to notice that the one who asked is gone and drop the answer.
    model.reset();
    // Were the answer delivered, the batch would start on the deleted model.
    typeAndAccept(file("out"));
    EXPECT_FALSE(m_prompter.isAsking());
}

TEST_F(QuickPrompterTest, TheReplyMayAskTheNextQuestion)
{
    Answers<QString> next;
    // The next question is asked while the first one's callback is still running. The prompter
    // must therefore count the first as finished before it calls back, or the second would be
    // cancelled as asked too early.
    m_prompter.folder(FileWork::exports, "Choose", "Export here", &m_requester, [&](std::optional<QString>) {
        m_prompter.openFile(FileWork::backups, "Restore", {"*.clcrypt", "*"}, &m_requester, next.reply());
    });
    typeAndAccept(file("out"));
    ASSERT_NE(fileDialog(), nullptr);
    // The pattern "*" gets a filter of its own and is not joined to the others, which would make
    // the first filter let everything through.
    EXPECT_EQ(fileDialog()->nameFilters(), (QStringList{"Supported files (*.clcrypt)", "All files (*)"}));
    m_prompter.cancel();
    EXPECT_EQ(next.received, QList<std::optional<QString>>{std::nullopt});
}

// The print dialog as the user meets it: shown without waiting, closed by Print or Cancel.
class QuickPrompterPrintTest : public QuickPrompterTest {
protected:
    // A file as the printer, so the dialog never offers one of this computer's printers.
    void SetUp() override
    {
        // The base fixture checks the folder that the PDF is named in, so it runs first.
        QuickPrompterTest::SetUp();
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(file("record.pdf"));
    }

    // The open print dialog; none when it did not show.
    static QDialog* printDialog()
    {
        const auto shown = [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); };
        // The print dialog may appear only after print() has returned, so this runs the event loop
        // for up to five seconds until a modal dialog is there.
        return QTest::qWaitFor([&] { return shown() != nullptr; }, 5000) ? shown() : nullptr;
    }

    // Shared, as the prompter is handed the printer for a dialog that stays open after print()
    // returns.
    std::shared_ptr<QPrinter> m_printer = std::make_shared<QPrinter>();
};

TEST_F(QuickPrompterPrintTest, AcceptedDialogKeepsThePrinterAndRejectedOneCancels)
{
    QList<bool> answers;
    const auto note = [&](bool accepted) { answers.append(accepted); };

    m_prompter.print(m_printer, &m_requester, note);
    // Still empty: print() came back without waiting for the user.
    EXPECT_TRUE(answers.isEmpty());
    QDialog* dialog = printDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->accept();
    EXPECT_EQ(answers, QList<bool>{true});
    // Accepting the dialog must leave the printer writing to the same file.
    EXPECT_EQ(m_printer->outputFileName(), file("record.pdf"));

    m_prompter.print(m_printer, &m_requester, note);
    dialog = printDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    EXPECT_EQ(answers, (QList<bool>{true, false}));
}

TEST_F(QuickPrompterPrintTest, NoPrintDialogWhileAnotherQuestionIsOpen)
{
    Answers<QString> folder;
    m_prompter.folder(FileWork::imports, "Import Folder", "Import", &m_requester, folder.reply());
    QList<bool> answers;
    m_prompter.print(m_printer, &m_requester, [&](bool accepted) { answers.append(accepted); });
    // Refused at once with false, and the folder question is left open. The cancel below is what
    // answers that one.
    EXPECT_EQ(answers, QList<bool>{false});
    m_prompter.cancel();
    EXPECT_EQ(folder.received, QList<std::optional<QString>>{std::nullopt});
}

} // namespace
} // namespace calipra
