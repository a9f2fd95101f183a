#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;

namespace calipra {

// Every question the model asks the user. The window answers with dialogs; tests and the
// command line answer with values given in advance. An empty optional means "cancelled".
class Prompter {
public:
    virtual ~Prompter() = default;

    // An existing file to open, limited to the given name filters (for example "*.png").
    [[nodiscard]] virtual std::optional<QString> openFile(const QString& title, const QStringList& nameFilters) = 0;
    // Several existing files to open. A prompter that cannot offer more than one answers with the
    // one file openFile gives.
    [[nodiscard]] virtual std::optional<QStringList> openFiles(const QString& title,
                                                               const QStringList& nameFilters)
    {
        const std::optional<QString> file = openFile(title, nameFilters);
        return file ? std::optional(QStringList{*file}) : std::nullopt;
    }
    // A destination file, proposed under the given name.
    [[nodiscard]] virtual std::optional<QString> saveFile(const QString& title, const QString& proposedName,
                                                          const QStringList& nameFilters) = 0;
    [[nodiscard]] virtual std::optional<QString> folder(const QString& title) = 0;
    // A secret typed into a masked field.
    [[nodiscard]] virtual std::optional<QString> passphrase(const QString& title, const QString& message) = 0;
    // The print dialog for the printer, configured beforehand; false when cancelled. The printer
    // keeps what the user chose.
    [[nodiscard]] virtual bool print(QPrinter& printer) = 0;
};

} // namespace calipra
