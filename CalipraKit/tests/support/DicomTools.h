#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Debian's DICOM readers the tests check files against: DCMTK's dcmdump, img2dcm and dcmdjpeg,
// and dicom3tools' validator dciodvfy.
namespace calipra::test::DicomTools {

struct Result {
    bool succeeded = false;
    // Standard output and error together: dciodvfy reports on the latter.
    QString output;
};

inline Result run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromUtf8(process.readAll())};
}

// dciodvfy's lines that start "Error"; empty for a file that conforms to its object's definition.
inline QStringList validationErrors(const QString& path)
{
    const Result result = run(QStringLiteral("dciodvfy"), {path});
    QStringList errors;
    for (const QString& line : result.output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Error")))
            errors.append(line);
    }
    return errors;
}

inline QString dump(const QString& path)
{
    return run(QStringLiteral("dcmdump"), {QStringLiteral("-M"), path}).output;
}

} // namespace calipra::test::DicomTools
