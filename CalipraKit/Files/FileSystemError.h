#pragma once

#include <QString>

#include <stdexcept>

namespace calipra {

// A file or folder could not be read, written or created. Carries the path and the operating
// system's reason so the caller can tell the user which file failed.
class FileSystemError : public std::runtime_error {
public:
    FileSystemError(const QString& path, const QString& message, int systemError = 0)
        : std::runtime_error((path + QStringLiteral(": ") + message).toStdString())
        , m_path(path)
        , m_message(message)
        , m_systemError(systemError)
    {
    }

    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] const QString& message() const { return m_message; }
    // The errno the operating system gave (ENOSPC...), 0 when the failure was not its own.
    [[nodiscard]] int systemError() const { return m_systemError; }

private:
    QString m_path;
    QString m_message;
    int m_systemError;
};

} // namespace calipra
