/*
 * Asks through the prompter and handles the answer in its callback, which starts the whole
 * question again on a mismatch. The prompter is captured by reference and must outlive the open
 * question.
 */
#include "Calipra/App/NewPassphrase.h"

#include <QCoreApplication>

#include <utility>

namespace calipra {

void askNewPassphrase(Prompter& prompter, const QString& title, const QString& message, QObject* requester,
                      Reply<QString> reply)
{
    prompter.newPassphrase(
        title, message, requester,
        [&prompter, title, requester, reply = std::move(reply)](std::optional<PassphraseTwice> typed) {
            // Tested before emptiness, so filling in only one field asks again, while leaving both
            // empty matches and counts as no passphrase.
            if (typed && !typed->matches()) {
                askNewPassphrase(prompter, title,
                                 QCoreApplication::translate("calipra::NewPassphrase",
                                                             "The two passphrases differ. Type the same passphrase in "
                                                             "both fields."),
                                 requester, reply);
            } else if (typed && !typed->passphrase.isEmpty()) {
                reply(typed->passphrase);
            } else {
                reply(std::nullopt);
            }
        });
}

} // namespace calipra
