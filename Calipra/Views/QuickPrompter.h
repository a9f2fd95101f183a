#pragma once

#include "Calipra/App/Prompter.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

class QEventLoop;

namespace calipra {

// Answers the model's questions with the window's dialogs. Each question is announced by a
// request signal that the window's dialogs handle; the question waits, with the event loop
// running, until the window calls answer or cancel. Without a window listening, or while
// another question is open, a question counts as cancelled.
class QuickPrompter : public QObject, public Prompter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application creates the prompter and hands it to the window.")

public:
    explicit QuickPrompter(QObject* parent = nullptr);

    [[nodiscard]] std::optional<QString> openFile(const QString& title, const QStringList& nameFilters) override;
    [[nodiscard]] std::optional<QStringList> openFiles(const QString& title,
                                                       const QStringList& nameFilters) override;
    [[nodiscard]] std::optional<QString> saveFile(const QString& title, const QString& proposedName,
                                                  const QStringList& nameFilters) override;
    [[nodiscard]] std::optional<QString> folder(const QString& title) override;
    [[nodiscard]] std::optional<QString> passphrase(const QString& title, const QString& message) override;
    // The platform's print dialog; cancelled without a widget application to show it.
    [[nodiscard]] bool print(QPrinter& printer) override;

    // The chosen file or folder; anything but a local file counts as cancelled.
    Q_INVOKABLE void answerUrl(const QUrl& url);
    // The chosen files; those that are not local are left out, and none left counts as cancelled.
    Q_INVOKABLE void answerUrls(const QList<QUrl>& urls);
    Q_INVOKABLE void answerText(const QString& text);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    // nameFilters are ready for a file dialog, for example "Supported files (*.png *.jpg)".
    void openFileRequested(const QString& title, const QStringList& nameFilters);
    void openFilesRequested(const QString& title, const QStringList& nameFilters);
    void saveFileRequested(const QString& title, const QUrl& proposedFile, const QStringList& nameFilters);
    void folderRequested(const QString& title);
    void passphraseRequested(const QString& title, const QString& message);

private:
    // Answers are kept as lists so that single and multiple choices share one waiting loop; a
    // kept answer is never an empty list.
    template<typename Signal, typename... Args>
    std::optional<QStringList> ask(Signal request, Args&&... args);
    template<typename Signal, typename... Args>
    std::optional<QString> askOne(Signal request, Args&&... args);
    void finish(std::optional<QStringList> answer);

    QPointer<QEventLoop> m_loop;
    std::optional<QStringList> m_answer;
};

} // namespace calipra
