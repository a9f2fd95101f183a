/*
 * Turns the exceptions of library writes into text for the user. The type of the error decides the
 * wording: store errors are worded by kind, file errors name the path, and others keep their own
 * text. A separate test tells whether a file error concerns a given folder.
 */
#include "Calipra/App/WriteFailure.h"

#include "CalipraKit/Files/FileSystemError.h"
#include "CalipraKit/Store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace calipra::WriteFailure {
namespace {

// The context is the one the translation tools give texts of this namespace.
QString tr(const char* text)
{
    return QCoreApplication::translate("calipra::WriteFailure", text);
}

QString storeReason(const StoreError& error)
{
    switch (error.kind()) {
    case StoreError::Kind::diskFull:
        return tr("The disk is full.");
    case StoreError::Kind::busy:
        return tr("The library is locked by another program that is writing to it; try again in a moment.");
    case StoreError::Kind::readOnly:
        return tr("The library's database cannot be written.");
    case StoreError::Kind::damaged:
        return tr("The library's database is damaged.");
    case StoreError::Kind::diskError:
        return tr("The disk could not be read or written (%1).").arg(QString::fromLocal8Bit(error.what()));
    case StoreError::Kind::damagedRecord:
        return damagedPhotoList();
    case StoreError::Kind::other:
        // Leaves the switch, so that the error's own text is used.
        break;
    }
    return QString::fromLocal8Bit(error.what());
}

// The disk's own words for the common case, the system's for the rest ("Permission denied").
QString fileReason(const FileSystemError& error)
{
    // A used-up quota (EDQUOT) reads as a full disk. There is no full stop here because reason()
    // adds the path and the stop: "The disk is full (/a/b.jpg)."
    if (error.systemError() == ENOSPC || error.systemError() == EDQUOT)
        return tr("The disk is full");
    return error.message();
}

} // namespace

QString damagedPhotoList()
{
    return tr("This stage's photo list is damaged; `calipra-cli check` can repair it");
}

QString reason(const std::exception& error)
{
    if (const auto* store = dynamic_cast<const StoreError*>(&error))
        return storeReason(*store);
    if (const auto* file = dynamic_cast<const FileSystemError*>(&error))
        return tr("%1 (%2).").arg(fileReason(*file), file->path());
    return QString::fromLocal8Bit(error.what());
}

bool isWriteInto(const std::exception& error, const QString& folder)
{
    const auto* file = dynamic_cast<const FileSystemError*>(&error);
    if (!file)
        return false;
    const QString target = QDir(folder).absolutePath();
    // Matches a file directly in the folder or the folder itself. For "/a/b", the paths
    // "/a/b/c.jpg" and "/a/b" match, but "/a/b/c/d.jpg" does not. Links are not resolved.
    return QFileInfo(file->path()).absolutePath() == target || QDir(file->path()).absolutePath() == target;
}

} // namespace calipra::WriteFailure
