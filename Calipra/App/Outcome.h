#pragma once

#include <QObject>
#include <QString>

namespace calipra {

// What an operation came to, for whoever started it to act on: the window shows the message,
// the command line turns the status into its exit code. Nothing decides by reading the message,
// which is translated and may change.
class Outcome {
    Q_GADGET
    Q_PROPERTY(Status status READ status CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)

public:
    enum class Status {
        // It happened; the message, if any, sums it up.
        done,
        // The input or the library's state ruled it out, and nothing changed.
        refused,
        // It was allowed but a read or write went wrong.
        failed,
    };
    Q_ENUM(Status)

    Outcome() = default;

    [[nodiscard]] static Outcome done(const QString& summary = {}) { return {Status::done, summary}; }
    [[nodiscard]] static Outcome refused(const QString& reason = {}) { return {Status::refused, reason}; }
    [[nodiscard]] static Outcome failed(const QString& reason = {}) { return {Status::failed, reason}; }

    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] bool succeeded() const { return m_status == Status::done; }
    explicit operator bool() const { return succeeded(); }
    // For an operation of several steps that goes on past a failed one: the first step that did
    // not succeed is what the whole came to.
    void keepFirstFailure(const Outcome& step)
    {
        if (succeeded())
            *this = step;
    }

    friend bool operator==(const Outcome&, const Outcome&) = default;

private:
    Outcome(Status status, const QString& message)
        : m_status(status)
        , m_message(message)
    {
    }

    Status m_status = Status::done;
    QString m_message;
};

} // namespace calipra
