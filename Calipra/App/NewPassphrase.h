#pragma once

#include "Calipra/App/Prompter.h"

#include <QString>

namespace calipra {

// Asks for a new passphrase typed twice, and asks again while the two differ. The reply holds the
// passphrase, or none when the user cancelled or left it empty.
void askNewPassphrase(Prompter& prompter, const QString& title, const QString& message, QObject* requester,
                      Reply<QString> reply);

} // namespace calipra
