/*
 * Rewrites single image files without opening a library: one command writes a copy without
 * metadata, the other mirrors and turns pixels in place. Both check their arguments first and turn
 * a failure, thrown or returned, into a message that names the file and an exit code.
 */
#include "commands/IntakeCommands.h"

#include "CliOutput.h"

#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"
#include "CalipraKit/Import/EXIFStripper.h"
#include "CalipraKit/Import/EXIFStripperError.h"
#include "CalipraKit/Import/OrientationBaker.h"

using namespace calipra;

namespace {

// Only the unreadable case gets a text of its own; every other code passes on the exception's
// message after the path.
QString strippingFailure(const QString& path, const EXIFStripperError& error)
{
    if (error.code() == EXIFStripperError::Code::unreadable)
        return QStringLiteral("%1: not a JPEG, PNG, TIFF, HEIC/HEIF or WebP image that can be read").arg(path);
    return QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error.what()));
}

} // namespace

int runStrip(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return usageError("strip");
    const QString& input = arguments[0];
    const QString& output = arguments[1];
    try {
        // The stripping runs before the write starts, so an input that cannot be stripped leaves
        // an existing output file as it was.
        FileAccess::writeAtomically(output, EXIFStripper::strip(input));
    } catch (const EXIFStripperError& error) {
        return failure(strippingFailure(input, error));
    } catch (const FileSystemError& error) {
        return failure(QString::fromStdString(error.what()));
    }
    return ExitOk;
}

int runBake(const QStringList& arguments)
{
    bool flipHorizontally = false;
    bool flipVertically = false;
    QStringList positional;
    for (const QString& argument : arguments) {
        // Flags may stand anywhere among the operands, and repeating one changes nothing. Only a
        // leading "--" marks an option, so "-1" is kept as an operand and can serve as a number of
        // turns.
        if (argument == QLatin1String("--flip-h"))
            flipHorizontally = true;
        else if (argument == QLatin1String("--flip-v"))
            flipVertically = true;
        else if (argument.startsWith(QLatin1String("--")))
            return usageError("bake");
        else
            positional << argument;
    }
    if (positional.size() != 2)
        return usageError("bake");
    // toInt returns 0 for text it cannot read, so this flag is what tells a real "0" from "abc".
    bool isNumber = false;
    const int quarterTurns = positional[1].toInt(&isNumber);
    if (!isNumber)
        return usageError("bake");

    if (!OrientationBaker::bake(positional[0], quarterTurns, flipHorizontally, flipVertically))
        return failure(
            QStringLiteral("%1: not an image that can be read and rewritten; the file is unchanged").arg(positional[0]));
    return ExitOk;
}
