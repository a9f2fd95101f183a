#pragma once

#include <QString>

#include <stdexcept>

namespace calipra {

// A batch file that could not be written.
class BatchExportError : public std::runtime_error {
public:
    explicit BatchExportError(const QString& path)
        : std::runtime_error("could not write " + path.toStdString())
        , m_path(path)
    {
    }

    [[nodiscard]] const QString& path() const { return m_path; }

private:
    QString m_path;
};

} // namespace calipra
