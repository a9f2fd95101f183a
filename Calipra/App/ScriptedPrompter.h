#pragma once

#include "Calipra/App/Prompter.h"

#include <QList>
#include <QPrinter>

namespace calipra {

// Answers the model's questions at once with values given in advance, for tests and the command
// line. A question without an answer counts as cancelled.
class ScriptedPrompter final : public Prompter {
public:
    void setOpenFileAnswer(std::optional<QString> path) { m_openFile = std::move(path); }
    void setSaveFileAnswer(std::optional<QString> path) { m_saveFile = std::move(path); }
    void setPassphraseAnswer(std::optional<QString> passphrase) { m_passphrase = std::move(passphrase); }
    // New passphrases are answered from these, one each time, and once they are used up with the
    // passphrase answer typed twice.
    void queueNewPassphrase(const PassphraseTwice& answer) { m_newPassphrases.append(answer); }
    void setConfirmAnswer(bool confirmed) { m_confirmed = confirmed; }
    void setOpenFilesAnswer(std::optional<QStringList> paths) { m_openFiles = std::move(paths); }
    void setFolderAnswer(std::optional<QString> path) { m_folder = std::move(path); }
    // Printing goes to a PDF file at the path.
    void setPrintAnswer(std::optional<QString> pdfPath) { m_printFile = std::move(pdfPath); }

    void openFile(FileWork, const QString&, const QStringList& nameFilters, QObject*, Reply<QString> reply) override
    {
        m_openFilters = nameFilters;
        reply(m_openFile);
    }
    void openFiles(FileWork, const QString&, const QStringList& nameFilters, QObject*,
                   Reply<QStringList> reply) override
    {
        m_openFilters = nameFilters;
        reply(m_openFiles);
    }
    void saveFile(FileWork, const QString&, const QString& proposedName, const QStringList& nameFilters, QObject*,
                  Reply<QString> reply) override
    {
        m_proposedName = proposedName;
        m_saveFilters = nameFilters;
        reply(m_saveFile);
    }
    void folder(FileWork, const QString&, const QString& acceptLabel, QObject*, Reply<QString> reply) override
    {
        m_folderAcceptLabel = acceptLabel;
        reply(m_folder);
    }
    void passphrase(const QString& title, const QString& message, QObject*, Reply<QString> reply) override
    {
        m_passphraseQuestions.append(title + QStringLiteral(": ") + message);
        reply(m_passphrase);
    }
    void newPassphrase(const QString& title, const QString& message, QObject*, Reply<PassphraseTwice> reply) override
    {
        m_passphraseQuestions.append(title + QStringLiteral(": ") + message);
        if (!m_newPassphrases.isEmpty())
            reply(m_newPassphrases.takeFirst());
        else
            reply(m_passphrase ? std::optional(PassphraseTwice{*m_passphrase, *m_passphrase}) : std::nullopt);
    }
    void confirm(const QString& title, const QString& message, const QString& acceptLabel, QObject*,
                 std::function<void(bool)> reply) override
    {
        m_confirmQuestions.append({title, message, acceptLabel});
        reply(m_confirmed);
    }
    void print(std::shared_ptr<QPrinter> printer, QObject*, std::function<void(bool)> reply) override
    {
        if (m_printFile) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(*m_printFile);
        }
        reply(m_printFile.has_value());
    }

    // What the last questions proposed and allowed.
    [[nodiscard]] const QString& proposedName() const { return m_proposedName; }
    [[nodiscard]] const QStringList& saveFilters() const { return m_saveFilters; }
    [[nodiscard]] const QStringList& openFilters() const { return m_openFilters; }
    [[nodiscard]] const QString& folderAcceptLabel() const { return m_folderAcceptLabel; }
    // Each passphrase question as "title: message", in the order asked.
    [[nodiscard]] const QStringList& passphraseQuestions() const { return m_passphraseQuestions; }
    // Each confirmation asked: its title, message and accept label.
    [[nodiscard]] const QList<QStringList>& confirmQuestions() const { return m_confirmQuestions; }

private:
    std::optional<QString> m_openFile;
    std::optional<QStringList> m_openFiles;
    std::optional<QString> m_saveFile;
    std::optional<QString> m_folder;
    std::optional<QString> m_passphrase;
    std::optional<QString> m_printFile;
    QList<PassphraseTwice> m_newPassphrases;
    bool m_confirmed = false;
    QStringList m_passphraseQuestions;
    QList<QStringList> m_confirmQuestions;
    // Each record is overwritten by the next question of its kind and keeps its value through
    // questions of other kinds.
    QString m_proposedName;
    QStringList m_saveFilters;
    QStringList m_openFilters;
    QString m_folderAcceptLabel;
};

} // namespace calipra
