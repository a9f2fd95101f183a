#pragma once

#include "Calipra/App/Prompter.h"
#include "Calipra/App/RecentFolders.h"

#include <QDialog>
#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace calipra {

// Answers the model's questions with the window's dialogs; asking returns at once and the answer
// comes later. File and folder questions open the desktop's file chooser (DesktopFileDialog) in
// the folder last used for that kind of work, the print question the print dialog; both need a
// widget application and are cancelled at once without one. The other questions are announced
// by a request signal that the window's dialogs handle, and answered when the window calls one
// of the answer functions or cancel; without a window listening they are cancelled at once.
// While a question is open another is cancelled at once. An answer whose requester is gone is
// dropped.
class QuickPrompter : public QObject, public Prompter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application creates the prompter and hands it to the window.")

    Q_PROPERTY(bool asking READ isAsking NOTIFY askingChanged)

public:
    // The last folders are kept in the settings file (the user's own when empty).
    explicit QuickPrompter(const QString& settingsFile = {}, QObject* parent = nullptr);

    void openFile(FileWork work, const QString& title, const QStringList& nameFilters, QObject* requester,
                  Reply<QString> reply) override;
    void openFiles(FileWork work, const QString& title, const QStringList& nameFilters, QObject* requester,
                   Reply<QStringList> reply) override;
    // The chosen name gets the first filter's extension when it has none of the filters', and an
    // existing file is replaced only after the dialog asked.
    void saveFile(FileWork work, const QString& title, const QString& proposedName, const QStringList& nameFilters,
                  QObject* requester, Reply<QString> reply) override;
    void folder(FileWork work, const QString& title, const QString& acceptLabel, QObject* requester,
                Reply<QString> reply) override;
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
    // The open file, folder or print dialog; none while none is open.
    [[nodiscard]] QDialog* openDialog() const { return m_dialog; }

    Q_INVOKABLE void answerText(const QString& text);
    // The new passphrase dialog's two fields, as typed.
    Q_INVOKABLE void answerNewPassphrase(const QString& passphrase, const QString& repeated);
    // The confirmation's accept button; cancel() is its other answer.
    Q_INVOKABLE void accept();
    // Closes the open dialog, if any, and the question counts as cancelled.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void passphraseRequested(const QString& title, const QString& message);
    void newPassphraseRequested(const QString& title, const QString& message);
    void confirmRequested(const QString& title, const QString& message, const QString& acceptLabel);
    void askingChanged();

private:
    // One open question. Answers are kept as lists so that every kind shares one way back.
    struct Question {
        QPointer<QObject> requester;
        std::function<void(std::optional<QStringList>)> deliver;
    };

    // Opens the question when none is open and, for a question the window's dialogs answer, the
    // window listens to the request; otherwise the question is cancelled at once and false returned.
    bool open(QObject* requester, std::function<void(std::optional<QStringList>)> deliver);
    template <typename Signal>
    bool openListened(Signal request, QObject* requester, std::function<void(std::optional<QStringList>)> deliver);
    // Shows the dialog, set up by configure, for the question; its accepted files are the answer.
    void askFile(FileWork work, const QString& title, const QStringList& patterns, QObject* requester,
                 std::function<void(std::optional<QStringList>)> deliver,
                 const std::function<void(QFileDialog&)>& configure);
    // Answers with the file, once the user agreed to replace it if it exists.
    void confirmReplacing(const QString& title, const QString& file);
    // Shows the dialog above the window; answered ends the question with its result.
    void show(QDialog* dialog, const std::function<void(int result)>& answered);
    void finish(std::optional<QStringList> answer);

    RecentFolders m_recentFolders;
    std::optional<Question> m_question;
    QPointer<QDialog> m_dialog;
};

} // namespace calipra
