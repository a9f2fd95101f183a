/*
 * Each member is looked up by its key, its Base64 decoded a piece at a time through one reused
 * buffer, and the bytes passed straight on to the sink.
 */
#include "CalipraKit/Backup/MemberExtractor.h"

#include "CalipraKit/Backup/ArchiveKeys.h"

namespace calipra {

MemberExtractor::MemberExtractor(MemberSink& sink)
    : m_sink(sink)
{
}

void MemberExtractor::beginMember(const QString& key)
{
    m_key = key;
    m_decoder = {};
    const std::optional<ArchiveKeys::Place> place = ArchiveKeys::placeOf(key);
    // Without a place, the member's value is passed over undecoded, so it may be plain text.
    m_staged = place.has_value();
    if (m_staged)
        m_sink.beginMember(key, *place);
}

void MemberExtractor::valuePiece(QByteArrayView piece)
{
    if (!m_staged)
        return;
    m_decoded.clear();
    if (!m_decoder.feed(piece, m_decoded))
        refuse();
    m_sink.memberPiece(m_decoded);
}

void MemberExtractor::endMember()
{
    if (!m_staged)
        return;
    if (!m_decoder.finish())
        refuse();
    m_sink.endMember();
}

void MemberExtractor::refuse() const
{
    throw ArchiveKeys::unrestorableMember(m_key);
}

} // namespace calipra
