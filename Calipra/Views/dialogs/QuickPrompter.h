#pragma once

#include "Calipra/App/Prompter.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

namespace calipra {

// Answers the model's questions with the window's dialogs. Each question is announced by a
// request signal that the window's dialogs handle, and is answered later, when the window calls
// one of the answer functions or cancel; asking returns at once. Without a window listening, or
// while another question is open, a question is cancelled at once. An answer whose requester is
// gone is dropped.
class QuickPrompter : public QObject, public Prompter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application creates the prompter and hands it to the window.")

public:
    explicit QuickPrompter(QObject* parent = nullptr);

    void openFile(const QString& title, const QStringList& nameFilters, QObject* requester,
                  Reply<QString> reply) override;
    void openFiles(const QString& title, const QStringList& nameFilters, QObject* requester,
                   Reply<QStringList> reply) override;
    // The chosen name gets the first filter's extension when it has none of the filters', and an
    // existing file is replaced only after replaceRequested is confirmed.
    void saveFile(const QString& title, const QString& proposedName, const QStringList& nameFilters, QObject* requester,
                  Reply<QString> reply) override;
    void folder(const QString& title, const QString& acceptLabel, QObject* requester, Reply<QString> reply) override;
    void passphrase(const QString& title, const QString& message, QObject* requester, Reply<QString> reply) override;
    void newPassphrase(const QString& title, const QString& message, QObject* requester,
                       Reply<PassphraseTwice> reply) override;
    void confirm(const QString& title, const QString& message, const QString& acceptLabel, QObject* requester,
                 std::function<void(bool)> reply) override;
    // The platform's print dialog, shown without waiting for it; cancelled without a widget
    // application to show it.
    void print(std::shared_ptr<QPrinter> printer, QObject* requester, std::function<void(bool)> reply) override;

    // A question is open and waits for its answer.
    [[nodiscard]] bool isAsking() const { return m_question.has_value(); }

    // The chosen file or folder; anything but a local file counts as cancelled.
    Q_INVOKABLE void answerUrl(const QUrl& url);
    // The save dialog's answer: the name typed in its name field, in the folder it shows, or the
    // file it reports when no name was typed.
    Q_INVOKABLE void answerSaveFile(const QUrl& folder, const QString& typedName, const QUrl& chosenFile);
    // The chosen files; those that are not local are left out, and none left counts as cancelled.
    Q_INVOKABLE void answerUrls(const QList<QUrl>& urls);
    Q_INVOKABLE void answerText(const QString& text);
    // The new passphrase dialog's two fields, as typed.
    Q_INVOKABLE void answerNewPassphrase(const QString& passphrase, const QString& repeated);
    // The confirmation's accept button; cancel() is its other answer.
    Q_INVOKABLE void accept();
    Q_INVOKABLE void cancel();
    // The answer to replaceRequested: replace the file, or choose another name in the save dialog.
    Q_INVOKABLE void confirmReplace();
    Q_INVOKABLE void declineReplace();

Q_SIGNALS:
    // nameFilters are ready for a file dialog, for example "Supported files (*.png *.jpg)".
    void openFileRequested(const QString& title, const QStringList& nameFilters);
    void openFilesRequested(const QString& title, const QStringList& nameFilters);
    // proposedFile lies in folder, where the dialog opens.
    void saveFileRequested(const QString& title, const QUrl& folder, const QUrl& proposedFile,
                           const QStringList& nameFilters);
    void folderRequested(const QString& title, const QString& acceptLabel);
    void passphraseRequested(const QString& title, const QString& message);
    void newPassphraseRequested(const QString& title, const QString& message);
    void confirmRequested(const QString& title, const QString& message, const QString& acceptLabel);
    // The file chosen to save to exists; fileName is its name without the folder.
    void replaceRequested(const QString& fileName);

private:
    // One open question. Answers are kept as lists so that every kind shares one way back.
    struct Question {
        QPointer<QObject> requester;
        std::function<void(std::optional<QStringList>)> deliver;
    };
    // What a save question needs to ask again and to finish a typed name.
    struct SaveQuestion {
        QString title;
        QStringList patterns;
        QString fileToReplace;
    };

    // Opens the question when none is open and the window listens to the request; otherwise the
    // question is cancelled at once and false returned.
    template <typename Signal>
    bool open(Signal request, QObject* requester, std::function<void(std::optional<QStringList>)> deliver);
    void askSaveFile(const QString& file);
    void finish(std::optional<QStringList> answer);

    std::optional<Question> m_question;
    std::optional<SaveQuestion> m_save;
};

} // namespace calipra
