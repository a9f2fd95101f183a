#include "Calipra/Views/dialogs/QuickPrompter.h"

#include "Calipra/Views/dialogs/SaveFileName.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QPrintDialog>
#include <QStandardPaths>

namespace calipra {
namespace {

// "*" among the patterns offers every file as a second choice.
QStringList dialogFilters(const QStringList& patterns)
{
    QStringList specific = patterns;
    const bool everyFile = specific.removeAll(QStringLiteral("*")) > 0;
    QStringList filters;
    if (!specific.isEmpty())
        filters.append(QuickPrompter::tr("Supported files (%1)").arg(specific.join(QLatin1Char(' '))));
    if (everyFile)
        filters.append(QuickPrompter::tr("All files (*)"));
    return filters;
}

QString defaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// The file a dialog answered with; empty when it is not local. A bare absolute path counts as
// local: the Qt Quick save dialog reports a typed name that way.
QString localPath(const QUrl& url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    return url.scheme().isEmpty() && QDir::isAbsolutePath(url.path()) ? url.path() : QString();
}

std::function<void(std::optional<QStringList>)> firstOf(Reply<QString> reply)
{
    return [reply = std::move(reply)](std::optional<QStringList> answer) {
        reply(answer && !answer->isEmpty() ? std::optional(answer->constFirst()) : std::nullopt);
    };
}

} // namespace

QuickPrompter::QuickPrompter(QObject* parent)
    : QObject(parent)
{
}

template <typename Signal>
bool QuickPrompter::open(Signal request, QObject* requester, std::function<void(std::optional<QStringList>)> deliver)
{
    if (m_question || !isSignalConnected(QMetaMethod::fromSignal(request))) {
        deliver(std::nullopt);
        return false;
    }
    m_question = Question{requester, std::move(deliver)};
    return true;
}

void QuickPrompter::openFile(const QString& title, const QStringList& nameFilters, QObject* requester,
                             Reply<QString> reply)
{
    if (open(&QuickPrompter::openFileRequested, requester, firstOf(std::move(reply))))
        Q_EMIT openFileRequested(title, dialogFilters(nameFilters));
}

void QuickPrompter::openFiles(const QString& title, const QStringList& nameFilters, QObject* requester,
                              Reply<QStringList> reply)
{
    if (open(&QuickPrompter::openFilesRequested, requester, std::move(reply)))
        Q_EMIT openFilesRequested(title, dialogFilters(nameFilters));
}

void QuickPrompter::saveFile(const QString& title, const QString& proposedName, const QStringList& nameFilters,
                             QObject* requester, Reply<QString> reply)
{
    if (!open(&QuickPrompter::saveFileRequested, requester, firstOf(std::move(reply))))
        return;
    m_save = SaveQuestion{title, nameFilters, {}};
    askSaveFile(QDir(defaultFolder()).filePath(proposedName));
}

void QuickPrompter::askSaveFile(const QString& file)
{
    const QFileInfo proposed(file);
    Q_EMIT saveFileRequested(m_save->title, QUrl::fromLocalFile(proposed.absolutePath()),
                             QUrl::fromLocalFile(proposed.absoluteFilePath()), dialogFilters(m_save->patterns));
}

void QuickPrompter::folder(const QString& title, const QString& acceptLabel, QObject* requester, Reply<QString> reply)
{
    if (open(&QuickPrompter::folderRequested, requester, firstOf(std::move(reply))))
        Q_EMIT folderRequested(title, acceptLabel);
}

void QuickPrompter::passphrase(const QString& title, const QString& message, QObject* requester, Reply<QString> reply)
{
    if (open(&QuickPrompter::passphraseRequested, requester, firstOf(std::move(reply))))
        Q_EMIT passphraseRequested(title, message);
}

void QuickPrompter::newPassphrase(const QString& title, const QString& message, QObject* requester,
                                  Reply<PassphraseTwice> reply)
{
    const auto deliver = [reply = std::move(reply)](std::optional<QStringList> answer) {
        reply(answer && answer->size() == 2 ? std::optional(PassphraseTwice{answer->at(0), answer->at(1)})
                                            : std::nullopt);
    };
    if (open(&QuickPrompter::newPassphraseRequested, requester, deliver))
        Q_EMIT newPassphraseRequested(title, message);
}

void QuickPrompter::confirm(const QString& title, const QString& message, const QString& acceptLabel,
                            QObject* requester, std::function<void(bool)> reply)
{
    const auto deliver = [reply = std::move(reply)](std::optional<QStringList> answer) { reply(answer.has_value()); };
    if (open(&QuickPrompter::confirmRequested, requester, deliver))
        Q_EMIT confirmRequested(title, message, acceptLabel);
}

void QuickPrompter::print(std::shared_ptr<QPrinter> printer, QObject* requester, std::function<void(bool)> reply)
{
    if (m_question || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        reply(false);
        return;
    }
    m_question = Question{requester,
                          [reply = std::move(reply)](std::optional<QStringList> answer) { reply(answer.has_value()); }};
    auto* dialog = new QPrintDialog(printer.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The printer lives as long as the dialog that edits it.
    connect(dialog, &QDialog::finished, this, [this, printer](int result) {
        finish(result == QDialog::Accepted ? std::optional(QStringList{}) : std::nullopt);
    });
    dialog->open();
}

void QuickPrompter::answerUrl(const QUrl& url)
{
    if (!m_save || localPath(url).isEmpty()) {
        answerUrls({url});
        return;
    }
    const QString path = SaveFileName::withExtension(localPath(url), m_save->patterns);
    if (!QFileInfo::exists(path)) {
        finish(QStringList{path});
        return;
    }
    m_save->fileToReplace = path;
    Q_EMIT replaceRequested(QFileInfo(path).fileName());
}

void QuickPrompter::answerUrls(const QList<QUrl>& urls)
{
    QStringList files;
    for (const QUrl& url : urls) {
        if (const QString path = localPath(url); !path.isEmpty())
            files.append(path);
    }
    finish(files.isEmpty() ? std::nullopt : std::optional(files));
}

void QuickPrompter::answerSaveFile(const QUrl& folder, const QString& typedName, const QUrl& chosenFile)
{
    if (typedName.isEmpty() || !folder.isLocalFile()) {
        answerUrl(chosenFile);
        return;
    }
    answerUrl(QUrl::fromLocalFile(QDir(folder.toLocalFile()).filePath(typedName)));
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
    finish(std::nullopt);
}

void QuickPrompter::confirmReplace()
{
    if (m_save && !m_save->fileToReplace.isEmpty())
        finish(QStringList{m_save->fileToReplace});
}

void QuickPrompter::declineReplace()
{
    if (!m_save || m_save->fileToReplace.isEmpty())
        return;
    askSaveFile(std::exchange(m_save->fileToReplace, QString()));
}

void QuickPrompter::finish(std::optional<QStringList> answer)
{
    if (!m_question)
        return;
    // Cleared first: the reply may ask the next question.
    const Question question = *std::exchange(m_question, std::nullopt);
    m_save.reset();
    if (question.requester)
        question.deliver(std::move(answer));
}

} // namespace calipra
