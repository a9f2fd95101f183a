#pragma once

#include "Calipra/App/Prompter.h"

#include <QPrinter>

namespace calipra {

// Answers the model's questions with values given in advance, for tests and the command line.
// A question without an answer counts as cancelled.
class ScriptedPrompter final : public Prompter {
public:
    void setOpenFileAnswer(std::optional<QString> path) { m_openFile = std::move(path); }
    void setSaveFileAnswer(std::optional<QString> path) { m_saveFile = std::move(path); }
    void setPassphraseAnswer(std::optional<QString> passphrase) { m_passphrase = std::move(passphrase); }
    void setOpenFilesAnswer(std::optional<QStringList> paths) { m_openFiles = std::move(paths); }
    void setFolderAnswer(std::optional<QString> path) { m_folder = std::move(path); }
    // Printing goes to a PDF file at the path.
    void setPrintAnswer(std::optional<QString> pdfPath) { m_printFile = std::move(pdfPath); }

    [[nodiscard]] std::optional<QString> openFile(const QString&, const QStringList&) override
    {
        return m_openFile;
    }
    [[nodiscard]] std::optional<QStringList> openFiles(const QString&, const QStringList&) override
    {
        return m_openFiles;
    }
    [[nodiscard]] std::optional<QString> saveFile(
        const QString&, const QString& proposedName, const QStringList& nameFilters) override
    {
        m_proposedName = proposedName;
        m_saveFilters = nameFilters;
        return m_saveFile;
    }
    // What the last save question proposed and allowed.
    [[nodiscard]] const QString& proposedName() const { return m_proposedName; }
    [[nodiscard]] const QStringList& saveFilters() const { return m_saveFilters; }
    [[nodiscard]] std::optional<QString> folder(const QString&) override { return m_folder; }
    [[nodiscard]] std::optional<QString> passphrase(const QString&, const QString&) override
    {
        return m_passphrase;
    }
    [[nodiscard]] bool print(QPrinter& printer) override
    {
        if (!m_printFile)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*m_printFile);
        return true;
    }

private:
    std::optional<QString> m_openFile;
    std::optional<QStringList> m_openFiles;
    std::optional<QString> m_saveFile;
    std::optional<QString> m_folder;
    std::optional<QString> m_passphrase;
    std::optional<QString> m_printFile;
    QString m_proposedName;
    QStringList m_saveFilters;
};

} // namespace calipra
