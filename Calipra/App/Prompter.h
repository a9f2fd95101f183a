#pragma once

#include "Calipra/App/PassphraseTwice.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace calipra {

// Receives the answer to a question; an empty optional means "cancelled".
template <typename Answer> using Reply = std::function<void(std::optional<Answer>)>;

// What a file question is for. Each kind of work opens where the user last went for it: photos
// come from the camera card, exports go to a shared folder, backups to a drive.
enum class FileWork { imports, exports, backups, logos };

// Every question the model asks the user. The window answers with dialogs, later, from its event
// loop; tests and the command line answer at once with values given in advance. A question never
// waits for its answer: the asker goes on in the reply. The requester is the object the reply
// works on; a reply that comes after the requester is gone is dropped.
class Prompter {
public:
    virtual ~Prompter() = default;

    // An existing file to open, limited to the given name filters (for example "*.png"; none
    // offers every file).
    virtual void openFile(FileWork work, const QString& title, const QStringList& nameFilters, QObject* requester,
                          Reply<QString> reply)
        = 0;
    // Several existing files to open. A prompter that cannot offer more than one answers with the
    // one file openFile gives.
    virtual void openFiles(FileWork work, const QString& title, const QStringList& nameFilters, QObject* requester,
                           Reply<QStringList> reply)
    {
        openFile(work, title, nameFilters, requester, [reply = std::move(reply)](std::optional<QString> file) {
            reply(file ? std::optional(QStringList{*file}) : std::nullopt);
        });
    }
    // A destination file, proposed under the given name and of one of the filters' types: a name
    // of none of them gets the first filter's extension.
    virtual void saveFile(FileWork work, const QString& title, const QString& proposedName,
                          const QStringList& nameFilters, QObject* requester, Reply<QString> reply)
        = 0;
    // A folder; the dialog's confirm button says acceptLabel.
    virtual void folder(FileWork work, const QString& title, const QString& acceptLabel, QObject* requester,
                        Reply<QString> reply)
        = 0;
    // A secret typed into a masked field.
    virtual void passphrase(const QString& title, const QString& message, QObject* requester, Reply<QString> reply) = 0;
    // A new secret, typed into a masked field and again into a second one; the reply holds both as
    // typed, for the asker to compare.
    virtual void newPassphrase(const QString& title, const QString& message, QObject* requester,
                               Reply<PassphraseTwice> reply)
        = 0;
    // A question to go ahead with what the message says; the reply is true only when the user chose
    // the button that says acceptLabel.
    virtual void confirm(const QString& title, const QString& message, const QString& acceptLabel, QObject* requester,
                         std::function<void(bool)> reply)
        = 0;
    // The print dialog for the printer, configured beforehand; the reply is false when cancelled.
    // The printer keeps what the user chose.
    virtual void print(std::shared_ptr<QPrinter> printer, QObject* requester, std::function<void(bool)> reply) = 0;
};

} // namespace calipra
