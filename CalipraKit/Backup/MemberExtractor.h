#pragma once

#include "CalipraKit/Backup/ArchiveParser.h"
#include "CalipraKit/Backup/Base64Decoder.h"
#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/RestoreReport.h"

#include <QSaveFile>

#include <memory>

namespace calipra {

// Writes the members of an archive to their places as the parser reads them, each through a
// temporary file that replaces the target only once the member is complete and valid.
class MemberExtractor final : public ArchiveParser::Handler {
public:
    // Members aimed at `protectedPath` (the decrypted archive being read) are skipped.
    MemberExtractor(LibraryFolders folders, QString protectedPath);

    void beginMember(const QString& key) override;
    void valuePiece(QByteArrayView piece) override;
    void endMember() override;

    [[nodiscard]] const RestoreReport& report() const { return m_report; }

private:
    void skip();

    LibraryFolders m_folders;
    QString m_protectedPath;
    QString m_key;
    std::unique_ptr<QSaveFile> m_target;
    Base64Decoder m_decoder;
    QByteArray m_decoded;
    RestoreReport m_report;
};

} // namespace calipra
