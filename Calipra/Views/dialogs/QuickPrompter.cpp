/*
 * Keeps at most one pending question in m_question and brings its answer back through finish(). A
 * question is first admitted by open() or openListened(), then a widget dialog is shown or a
 * request signal emitted. Answers travel as an optional list of strings, where nullopt means
 * cancelled and an empty list can mean plain agreement. A small adapter made when the question is
 * asked turns that list into what the caller's reply takes.
 */
#include "Calipra/Views/dialogs/QuickPrompter.h"

#include "Calipra/Views/dialogs/DesktopFileDialog.h"
#include "Calipra/Views/dialogs/SaveFileName.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPrintDialog>
#include <QWindow>

namespace calipra {
namespace {

// Adapts a reply for one string to the shared list form: "a.png", "b.png" gives "a.png", while
// nullopt and an empty list both count as cancelled. A list holding one empty string is still an
// answer, so an empty passphrase is not mistaken for a cancellation.
std::function<void(std::optional<QStringList>)> firstOf(Reply<QString> reply)
{
    return [reply = std::move(reply)](std::optional<QStringList> answer) {
        reply(answer && !answer->isEmpty() ? std::optional(answer->constFirst()) : std::nullopt);
    };
}

// The window a dialog belongs to, so that it stays above it: the one with the focus, else the
// first one shown.
QWindow* windowToStayAbove()
{
    if (QWindow* focused = QGuiApplication::focusWindow())
        return focused;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const auto shown = std::find_if(windows.cbegin(), windows.cend(), [](QWindow* window) {
        // A window with a transient parent already belongs to another window, so it is passed
        // over.
        return window->isVisible() && window->transientParent() == nullptr;
    });
    return shown != windows.cend() ? *shown : nullptr;
}

} // namespace

QuickPrompter::QuickPrompter(const QString& settingsFile, QObject* parent)
    : QObject(parent)
    , m_recentFolders(settingsFile)
{
}

bool QuickPrompter::open(QObject* requester, std::function<void(std::optional<QStringList>)> deliver)
{
    // Widget dialogs need a widget application; the Qt Quick tests run without one.
    if (m_question || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // A refusal runs the reply before the asking call returns, so a caller must be ready for
        // its answer before it asks.
        deliver(std::nullopt);
        return false;
    }
    m_question = Question{requester, std::move(deliver)};
    Q_EMIT askingChanged();
    return true;
}

// Takes the request signal as a member pointer to look up whether anything is connected to it;
// without a receiver nobody could answer and the question would stay open. The caller emits the
// signal only after this returns true, so a handler that answers straight away finds m_question
// already set.
template <typename Signal>
bool QuickPrompter::openListened(Signal request, QObject* requester,
                                 std::function<void(std::optional<QStringList>)> deliver)
{
    if (m_question || !isSignalConnected(QMetaMethod::fromSignal(request))) {
        deliver(std::nullopt);
        return false;
    }
    m_question = Question{requester, std::move(deliver)};
    Q_EMIT askingChanged();
    return true;
}

void QuickPrompter::openFile(FileWork work, const QString& title, const QStringList& nameFilters, QObject* requester,
                             Reply<QString> reply)
{
    askFile(work, title, nameFilters, requester, firstOf(std::move(reply)),
            [](QFileDialog& dialog) { dialog.setFileMode(QFileDialog::ExistingFile); });
}

void QuickPrompter::openFiles(FileWork work, const QString& title, const QStringList& nameFilters, QObject* requester,
                              Reply<QStringList> reply)
{
    askFile(work, title, nameFilters, requester, std::move(reply),
            [](QFileDialog& dialog) { dialog.setFileMode(QFileDialog::ExistingFiles); });
}

void QuickPrompter::saveFile(FileWork work, const QString& title, const QString& proposedName,
                             const QStringList& nameFilters, QObject* requester, Reply<QString> reply)
{
    askFile(work, title, nameFilters, requester, firstOf(std::move(reply)), [proposedName](QFileDialog& dialog) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts a name that does not exist yet, which the existing-file modes would
        // refuse.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(QDir(dialog.directory()).filePath(proposedName));
    });
}

void QuickPrompter::folder(FileWork work, const QString& title, const QString& acceptLabel, QObject* requester,
                           Reply<QString> reply)
{
    askFile(work, title, {}, requester, firstOf(std::move(reply)), [acceptLabel](QFileDialog& dialog) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setLabelText(QFileDialog::Accept, acceptLabel);
    });
}

// The dialog is configured after construction and before it is shown. The callback can use the
// plain dialog pointer because deletion on close is deferred to the event loop, so the dialog
// still exists while its finished signal is handled.
void QuickPrompter::askFile(FileWork work, const QString& title, const QStringList& patterns, QObject* requester,
                            std::function<void(std::optional<QStringList>)> deliver,
                            const std::function<void(QFileDialog&)>& configure)
{
    if (!open(requester, std::move(deliver)))
        return;
    auto* dialog = new DesktopFileDialog(title, m_recentFolders.folderFor(work), patterns);
    configure(*dialog);
    show(dialog, [this, dialog, work, patterns](int result) {
        QStringList files;
        // A typed relative path arrives as the folder on show followed by "../".
        for (const QString& file : dialog->selectedFiles())
            files.append(QDir::cleanPath(file));
        // The result is tested as well as the list, since a rejected dialog can still report a
        // selection. The empty test protects the constFirst() calls below.
        if (result != QDialog::Accepted || files.isEmpty()) {
            finish(std::nullopt);
            return;
        }
        // Remembered before any question about replacing, so answering No there does not undo it.
        // The last argument tells whether the chosen path is itself a folder.
        m_recentFolders.remember(work, files.constFirst(), dialog->fileMode() == QFileDialog::Directory);
        // The widget dialog completed the name itself and asked about that file; the portal's
        // dialog asked about the name as typed.
        const QString completed = SaveFileName::withExtension(files.constFirst(), patterns);
        // Say the portal returns "scan" and the first pattern is "*.png": the user has not yet
        // been asked about "scan.png", so that happens now. When the name is already complete, the
        // dialog's own question covered it.
        if (dialog->acceptMode() == QFileDialog::AcceptSave && completed != files.constFirst()) {
            confirmReplacing(dialog->windowTitle(), completed);
            return;
        }
        finish(files);
    });
}

// The original question stays pending in m_question throughout, so no other can slip in between
// the file dialog and this one.
void QuickPrompter::confirmReplacing(const QString& title, const QString& file)
{
    if (!QFileInfo::exists(file)) {
        finish(QStringList{file});
        return;
    }
    auto* question
        = new QMessageBox(QMessageBox::Warning, title,
                          tr("“%1” already exists. Do you want to replace it?").arg(QFileInfo(file).fileName()),
                          QMessageBox::Yes | QMessageBox::No);
    // Pressing Enter without reading must not replace a file.
    question->setDefaultButton(QMessageBox::No);
    question->setAttribute(Qt::WA_DeleteOnClose);
    show(question, [this, file](int result) {
        // Anything but Yes cancels the whole question; the file dialog is not shown again.
        finish(result == QMessageBox::Yes ? std::optional(QStringList{file}) : std::nullopt);
    });
}

void QuickPrompter::passphrase(const QString& title, const QString& message, QObject* requester, Reply<QString> reply)
{
    if (openListened(&QuickPrompter::passphraseRequested, requester, firstOf(std::move(reply))))
        Q_EMIT passphraseRequested(title, message);
}

void QuickPrompter::newPassphrase(const QString& title, const QString& message, QObject* requester,
                                  Reply<PassphraseTwice> reply)
{
    const auto deliver = [reply = std::move(reply)](std::optional<QStringList> answer) {
        // Both entries must be present, otherwise the reply gets nullopt. They are not compared
        // here, so two that differ still reach the reply.
        reply(answer && answer->size() == 2 ? std::optional(PassphraseTwice{answer->at(0), answer->at(1)})
                                            : std::nullopt);
    };
    if (openListened(&QuickPrompter::newPassphraseRequested, requester, deliver))
        Q_EMIT newPassphraseRequested(title, message);
}

void QuickPrompter::confirm(const QString& title, const QString& message, const QString& acceptLabel,
                            QObject* requester, std::function<void(bool)> reply)
{
    // Only the presence of an answer counts: accept() sends an empty list, which gives true, and
    // cancel() sends nullopt, which gives false.
    const auto deliver = [reply = std::move(reply)](std::optional<QStringList> answer) { reply(answer.has_value()); };
    if (openListened(&QuickPrompter::confirmRequested, requester, deliver))
        Q_EMIT confirmRequested(title, message, acceptLabel);
}

void QuickPrompter::print(std::shared_ptr<QPrinter> printer, QObject* requester, std::function<void(bool)> reply)
{
    // The dialog writes the choices into the printer itself, so the reply only needs to know
    // whether it was accepted.
    if (!open(requester, [reply = std::move(reply)](std::optional<QStringList> answer) { reply(answer.has_value()); }))
        return;
    auto* dialog = new QPrintDialog(printer.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The printer lives as long as the dialog that edits it.
    show(dialog, [this, printer](int result) {
        finish(result == QDialog::Accepted ? std::optional(QStringList{}) : std::nullopt);
    });
}

void QuickPrompter::show(QDialog* dialog, const std::function<void(int result)>& answered)
{
    m_dialog = dialog;
    connect(dialog, &QDialog::finished, this, answered);
    // Asking for the id forces the native window into being. Until then windowHandle() can be
    // null, and there would be nothing to set the transient parent on.
    dialog->winId();
    if (QWindow* above = windowToStayAbove(); above != nullptr && dialog->windowHandle() != nullptr)
        dialog->windowHandle()->setTransientParent(above);
    // Returns without waiting; the result arrives through the finished signal connected above.
    dialog->open();
}

void QuickPrompter::answerText(const QString& text)
{
    finish(QStringList{text});
}

void QuickPrompter::answerNewPassphrase(const QString& passphrase, const QString& repeated)
{
    finish(QStringList{passphrase, repeated});
}

void QuickPrompter::accept()
{
    finish(QStringList{});
}

void QuickPrompter::cancel()
{
    if (m_dialog) {
        // Its finished signal ends the question.
        m_dialog->reject();
        return;
    }
    finish(std::nullopt);
}

void QuickPrompter::finish(std::optional<QStringList> answer)
{
    // A late or repeated answer finds no question and is ignored.
    if (!m_question)
        return;
    // Cleared first: the reply may ask the next question.
    const Question question = *std::exchange(m_question, std::nullopt);
    // The closed dialog may still be waiting for its deletion. If it stayed here, cancel() would
    // reject it instead of ending a later question that has no dialog.
    m_dialog.clear();
    Q_EMIT askingChanged();
    // The guarded pointer is null once the requester is destroyed, and its reply must not run
    // then. The question has ended all the same.
    if (question.requester)
        question.deliver(std::move(answer));
}

} // namespace calipra
