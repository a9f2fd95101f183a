#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

// exiftool, the independent reader (and writer) of image metadata the tests check against.
namespace calipra::test::ExifTool {

struct Result {
    bool succeeded = false;
    QByteArray output;
};

inline Result run(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("exiftool"), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, process.readAllStandardOutput()};
}

// Writes tags into the file in place, e.g. {"-Make=Canon", "-Orientation#=6"}.
inline bool writeTags(const QString& path, QStringList tags)
{
    tags << QStringLiteral("-overwrite_original") << path;
    return run(tags).succeeded;
}

// Every tag exiftool finds, keyed "Group:Name" with the specific group (exiftool -j -G1 -a):
// "IFD0:Make", "GPS:GPSLatitude", "XMP-dc:Creator", "PNG:Comment"...
inline QJsonObject tags(const QString& path)
{
    const Result result = run({QStringLiteral("-j"), QStringLiteral("-G1"), QStringLiteral("-a"), path});
    return QJsonDocument::fromJson(result.output).array().first().toObject();
}

// The embedded ICC profile, byte for byte; empty when there is none.
inline QByteArray iccProfile(const QString& path)
{
    return run({QStringLiteral("-b"), QStringLiteral("-ICC_Profile"), path}).output;
}

} // namespace calipra::test::ExifTool
