/*
 * Turns a blocking question into a request signal and a nested event loop. The file, folder and
 * passphrase questions go through ask, which emits the signal and waits; the answer methods and
 * cancel all end in finish, which stores the outcome and quits the loop. A set m_loop marks a
 * question as open. Printing takes no part in this exchange and runs its own dialog.
 */
#include "Calipra/Views/QuickPrompter.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMetaMethod>
#include <QPrintDialog>
#include <QStandardPaths>

namespace calipra {
namespace {

QStringList dialogFilters(const QStringList& patterns)
{
    if (patterns.isEmpty())
        return {};
    return {QuickPrompter::tr("Supported files (%1)").arg(patterns.join(QLatin1Char(' ')))};
}

QUrl proposedFileUrl(const QString& proposedName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location can be unknown or not exist on disk; the home folder then takes its
    // place.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(proposedName));
}

} // namespace

QuickPrompter::QuickPrompter(QObject* parent)
    : QObject(parent)
{
}

template<typename Signal, typename... Args>
std::optional<QStringList> QuickPrompter::ask(Signal request, Args&&... args)
{
    // There is one m_loop and one m_answer, so a second question cannot be held beside the first.
    // With no listener nobody could answer, and the loop would wait forever.
    if (m_loop || !isSignalConnected(QMetaMethod::fromSignal(request)))
        return std::nullopt;
    QEventLoop loop;
    m_loop = &loop;
    m_answer.reset();
    Q_EMIT(this->*request)(std::forward<Args>(args)...);
    loop.exec();
    // Moves the answer out and leaves m_answer empty.
    return std::exchange(m_answer, std::nullopt);
}

template<typename Signal, typename... Args>
std::optional<QString> QuickPrompter::askOne(Signal request, Args&&... args)
{
    const std::optional<QStringList> answer = ask(request, std::forward<Args>(args)...);
    // constFirst needs a non-empty list: answerUrls turns an empty one into a cancel, and
    // answerText stores exactly one item.
    return answer ? std::optional(answer->constFirst()) : std::nullopt;
}

std::optional<QString> QuickPrompter::openFile(const QString& title, const QStringList& nameFilters)
{
    return askOne(&QuickPrompter::openFileRequested, title, dialogFilters(nameFilters));
}

std::optional<QStringList> QuickPrompter::openFiles(const QString& title,
                                                    const QStringList& nameFilters)
{
    return ask(&QuickPrompter::openFilesRequested, title, dialogFilters(nameFilters));
}

std::optional<QString> QuickPrompter::saveFile(const QString& title, const QString& proposedName,
                                               const QStringList& nameFilters)
{
    return askOne(&QuickPrompter::saveFileRequested, title, proposedFileUrl(proposedName),
                  dialogFilters(nameFilters));
}

std::optional<QString> QuickPrompter::folder(const QString& title)
{
    return askOne(&QuickPrompter::folderRequested, title);
}

std::optional<QString> QuickPrompter::passphrase(const QString& title, const QString& message)
{
    return askOne(&QuickPrompter::passphraseRequested, title, message);
}

bool QuickPrompter::print(QPrinter& printer)
{
    // QPrintDialog is a widget and needs a QApplication; a plain QGuiApplication is not enough.
    if (m_loop || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

void QuickPrompter::answerUrl(const QUrl& url)
{
    answerUrls({url});
}

void QuickPrompter::answerUrls(const QList<QUrl>& urls)
{
    QStringList files;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    finish(files.isEmpty() ? std::nullopt : std::optional(files));
}

void QuickPrompter::answerText(const QString& text)
{
    // An empty text still counts as an answer, unlike cancel.
    finish(QStringList{text});
}

void QuickPrompter::cancel()
{
    finish(std::nullopt);
}

void QuickPrompter::finish(std::optional<QStringList> answer)
{
    // With no question open, a late or repeated answer is dropped.
    if (!m_loop)
        return;
    m_answer = std::move(answer);
    m_loop->quit();
    // Cleared at once, so a second answer arriving before the loop has returned cannot replace the
    // first.
    m_loop.clear();
}

} // namespace calipra
