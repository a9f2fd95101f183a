#pragma once

#include <QStringList>

// backup OUT [--passphrase-file FILE]: an encrypted backup of the whole library; backup --scheduled:
// the one the settings schedule, with the passphrase from the keyring.
int runBackup(const QStringList& arguments);
// restore IN [--passphrase-file FILE]: replaces the library by an encrypted backup.
int runRestore(const QStringList& arguments);
// verify IN [--passphrase-file FILE]: decrypts and checks a backup without touching the library.
int runVerify(const QStringList& arguments);
