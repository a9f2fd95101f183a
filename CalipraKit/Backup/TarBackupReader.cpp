/*
 * Takes a tar stream through MemberCheck in a single pass, handing restorable members to the sink
 * piece by piece while noting the size and SHA-256 of each member other than the manifest. The
 * comparison with the manifest follows after the last entry. By then the sink has received the
 * members, so what it wrote should count as a restore only once read has returned. The overload
 * for an age file wraps the decrypting reader as a block source and shares the rest.
 */
#include "CalipraKit/Backup/TarBackupReader.h"

#include "CalipraKit/Backup/ArchiveKeys.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/TarArchiveReader.h"
#include "CalipraKit/Backup/TarMemberNames.h"
#include "CalipraKit/Crypto/Sha256.h"

#include <QHash>

#include <algorithm>

namespace calipra {
namespace {

using Entry = TarArchiveReader::Entry;

// One pass over the members: what each held, checked against the manifest once it is known,
// wherever it stands in a tar made by hand.
class MemberCheck {
public:
    explicit MemberCheck(MemberSink& sink)
        : m_sink(sink)
    {
    }

    void read(TarArchiveReader& tar, TarBackupReader::Contents& contents)
    {
        while (const std::optional<Entry> entry = tar.nextEntry()) {
            const QString name = TarMemberNames::normalised(entry->path);
            // Layout folders carry nothing to restore. A folder of another name falls through to
            // the next test and is refused there.
            if (entry->type == Entry::Type::folder && TarMemberNames::isLayoutFolder(name))
                continue;
            // Names are compared after normalising, so "./calipra.sqlite" following
            // "calipra.sqlite" counts as a repeat. The error names the path as it stands in the
            // tar.
            if (entry->type != Entry::Type::file || m_seen.contains(name))
                throw ArchiveKeys::unrestorableMember(entry->path);
            if (name == TarMemberNames::manifest())
                contents.manifest = readManifest(tar, entry->size);
            else
                m_seen.insert(name, readMember(tar, name, contents));
        }
        // A listed member can be called absent only after the last entry, so this waits for the
        // loop to end. Without a manifest there is nothing to compare with and the members are
        // accepted as they came.
        if (contents.manifest)
            compareWith(*contents.manifest);
    }

private:
    BackupManifest readManifest(TarArchiveReader& tar, qint64 size)
    {
        // Judged by the size in the header, before any text is gathered, so that an oversized
        // manifest never fills memory. A size equal to the limit still passes.
        if (size > BackupManifest::maximumBytes)
            throw BackupError(BackupError::notAnArchive, TarMemberNames::manifest());
        QByteArray text;
        while (const std::optional<QByteArrayView> piece = tar.nextPiece())
            text += *piece;
        return BackupManifest::fromJson(text);
    }

    BackupManifest::Member readMember(TarArchiveReader& tar, const QString& name, TarBackupReader::Contents& contents)
    {
        // An unknown name throws here, before the sink hears of the member. The preferences have
        // no place, yet are still read and hashed below, because the manifest may list them.
        const std::optional<ArchiveKeys::Place> place = TarMemberNames::placeOf(name);
        if (place) {
            m_sink.beginMember(name, *place);
            // placeOf puts just the database and logos in the data folder, so what is neither a
            // photo nor the database is a logo.
            if (place->folder == ArchiveKeys::Place::Folder::library)
                ++contents.photos;
            else if (name == TarMemberNames::database())
                contents.hasDatabase = true;
            else
                ++contents.logos;
        }
        BackupManifest::Member member{name, 0, {}};
        while (const std::optional<QByteArrayView> piece = tar.nextPiece()) {
            m_digest.add(*piece);
            member.size += piece->size();
            if (place)
                m_sink.memberPiece(*piece);
        }
        member.sha256 = m_digest.hexDigest();
        if (place)
            m_sink.endMember();
        return member;
    }

    void compareWith(const BackupManifest& manifest) const
    {
        for (const BackupManifest::Member& listed : manifest.members) {
            // For a listed name the tar lacks, value() gives a default Member, which does not
            // match, so absence and altered content end in the same refusal.
            if (m_seen.value(listed.name) != listed)
                throw ArchiveKeys::unrestorableMember(listed.name);
        }
        // The listed members have been found by now, so a higher count means extra ones: with
        // three listed and four seen, the loop looks for the fourth. With several extras, hash
        // order decides which is named.
        if (m_seen.size() != manifest.members.size()) {
            const QHash<QString, BackupManifest::Member> listed = manifest.byName();
            for (auto seen = m_seen.begin(); seen != m_seen.end(); ++seen) {
                if (!listed.contains(seen.key()))
                    throw ArchiveKeys::unrestorableMember(seen.key());
            }
        }
    }

    MemberSink& m_sink;
    Sha256 m_digest;
    QHash<QString, BackupManifest::Member> m_seen;
};

} // namespace

TarBackupReader::Contents TarBackupReader::read(AgeDecryptingReader& age, qint64 fileSize, MemberSink& sink,
                                                const BackupProgress& progress)
{
    return read(
        [&]() {
            std::optional<QByteArray> chunk = age.next();
            // Reported after each chunk, capped at the total: a count of 1010 for a file of 1000
            // bytes is passed on as 1000.
            if (progress)
                progress(std::min(age.bytesRead(), fileSize), fileSize);
            return chunk;
        },
        sink);
}

TarBackupReader::Contents TarBackupReader::read(const TarArchiveReader::Source& blocks, MemberSink& sink)
{
    TarArchiveReader tar(blocks);
    Contents contents;
    MemberCheck(sink).read(tar, contents);
    return contents;
}

} // namespace calipra
