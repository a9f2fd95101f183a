#pragma once

#include "CalipraKit/Backup/ArchiveParser.h"
#include "CalipraKit/Backup/Base64Decoder.h"
#include "CalipraKit/Backup/MemberSink.h"

namespace calipra {

// Hands the members of an earlier backup's JSON archive to a sink (a restore's StagingWriter) as
// the parser reads them, their Base64 decoded.
class MemberExtractor final : public ArchiveParser::Handler {
public:
    explicit MemberExtractor(MemberSink& sink);

    // Throw BackupError::unrestorableMember for a member that names no file of the library or whose
    // value is not Base64, and what the sink throws.
    void beginMember(const QString& key) override;
    void valuePiece(QByteArrayView piece) override;
    void endMember() override;

private:
    [[noreturn]] void refuse() const;

    MemberSink& m_sink;
    QString m_key;
    bool m_staged = false;
    Base64Decoder m_decoder;
    QByteArray m_decoded;
};

} // namespace calipra
