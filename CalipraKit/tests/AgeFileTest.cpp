/*
 * Checks age files in both directions: what the encrypting device writes must open in the
 * decrypting reader and in Debian's age, and what age writes must open in the reader. A second
 * group of tests alters a written file and demands that reading stops at the right chunk.
 * ageFileOf and decrypted carry a payload through memory, one each way, and the tests share one
 * passphrase. Since age asks for its passphrase at a terminal, its runs go through runAtTerminal.
 */
#include "CalipraKit/Crypto/AgeDecryptingReader.h"
#include "CalipraKit/Crypto/AgeEncryptingDevice.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include "AgeAtTerminal.h"
#include "BackupTestFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

namespace calipra {
namespace {

using namespace testing_files;

constexpr qsizetype chunk = AgeEncryptingDevice::chunkLength;
// Quick to derive; the format takes any work factor.
constexpr quint8 quickCost = 10;
// The dash lies outside ASCII, so both programs must turn the passphrase into the same bytes;
// runAtTerminal sends it as UTF-8.
const QString passphrase = QStringLiteral("correct horse — battery");

// The sink is read only after finish(), which completes the file. A payload of 2500 bytes goes in
// as writes of 1000, 1000 and 500, each of which must be accepted whole; an empty payload makes no
// write at all.
QByteArray ageFileOf(const QByteArray& plaintext, quint8 cost = quickCost)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    AgeEncryptingDevice device(sink, passphrase, cost);
    EXPECT_TRUE(device.open(QIODevice::WriteOnly));
    // In uneven pieces, so that chunks are cut from what several writes gathered.
    for (qsizetype at = 0; at < plaintext.size(); at += 1000)
        EXPECT_EQ(device.write(plaintext.mid(at, 1000)), std::min<qsizetype>(1000, plaintext.size() - at));
    EXPECT_TRUE(device.finish());
    return sink.data();
}

// Joins the pieces until the reader returns nullopt. A LibraryCryptoError passes through to the
// caller and the plaintext gathered so far is lost, which is why the damage test runs its own
// loop.
QByteArray decrypted(const QByteArray& file, const QString& with = passphrase)
{
    QBuffer source;
    source.setData(file);
    source.open(QIODevice::ReadOnly);
    AgeDecryptingReader reader(source, with);
    QByteArray plaintext;
    while (const std::optional<QByteArray> piece = reader.next())
        plaintext += *piece;
    return plaintext;
}

// Sizes around the chunk boundaries, where the last-chunk flag and an empty payload are decided.
class AgeFileSizes : public testing::TestWithParam<qsizetype> { };

TEST_P(AgeFileSizes, WhatThisWritesDebiansAgeOpensAndWhatItWritesThisOpens)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray plaintext = randomBytes(GetParam());
    const QString ours = folder.filePath("ours.age");
    ASSERT_TRUE(writeBytes(ours, ageFileOf(plaintext)));
    EXPECT_EQ(decrypted(readBytes(ours).value()), plaintext);

    ASSERT_TRUE(runAtTerminal(passphrase, "age", {"-d", "-o", folder.filePath("by-age.out"), ours}));
    // age writes no file for an empty payload.
    EXPECT_EQ(readBytes(folder.filePath("by-age.out")).value_or(QByteArray()), plaintext);

    ASSERT_TRUE(writeBytes(folder.filePath("plain"), plaintext));
    ASSERT_TRUE(
        runAtTerminal(passphrase, "age", {"-p", "-o", folder.filePath("theirs.age"), folder.filePath("plain")}));
    EXPECT_EQ(decrypted(readBytes(folder.filePath("theirs.age")).value()), plaintext);
}

// At chunk and 3 * chunk the last chunk is a full one and must still be marked as the last; chunk
// + 1 leaves a single byte for it.
INSTANTIATE_TEST_SUITE_P(AroundChunks, AgeFileSizes, testing::Values(0, 1, chunk - 1, chunk, chunk + 1, 3 * chunk));

TEST(AgeFile, DebiansAgeRefusesAWrongPassphraseAndSoDoesThis)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray file = ageFileOf("secret");
    ASSERT_TRUE(writeBytes(folder.filePath("f.age"), file));
    // A run that never finishes returns false too, but runAtTerminal then records a failure of its
    // own, so a hang cannot pass for a refusal.
    EXPECT_FALSE(runAtTerminal("not it", "age", {"-d", "-o", folder.filePath("out"), folder.filePath("f.age")}));
    try {
        (void)decrypted(file, "not it");
        ADD_FAILURE() << "opened under a wrong passphrase";
    } catch (const LibraryCryptoError& error) {
        EXPECT_EQ(error.kind(), LibraryCryptoError::wrongPassphrase);
    }
}

struct Damage {
    const char* name;
    // Alters a file of three and a half chunks.
    std::function<void(QByteArray&)> apply;
    // How much plaintext the reader hands out before it refuses: only whole authenticated chunks.
    qsizetype handedOut;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* stream)
{
    *stream << damage.name;
}

class DamagedAgeFile : public testing::TestWithParam<Damage> { };

TEST_P(DamagedAgeFile, IsRefusedAtTheChunkConcerned)
{
    const QByteArray plaintext = randomBytes(3 * chunk + chunk / 2);
    QByteArray file = ageFileOf(plaintext);
    GetParam().apply(file);
    QBuffer source;
    source.setData(file);
    source.open(QIODevice::ReadOnly);
    // Declared outside the try so that what was handed out before the throw can still be compared.
    // The reader is built inside it, so a refusal during construction counts as well.
    QByteArray handedOut;
    try {
        AgeDecryptingReader reader(source, passphrase);
        while (const std::optional<QByteArray> piece = reader.next())
            handedOut += *piece;
        ADD_FAILURE() << "the damaged file opened";
    } catch (const LibraryCryptoError& error) {
        EXPECT_EQ(error.kind(), LibraryCryptoError::corrupt);
    }
    // An exact comparison: a good chunk withheld before the damage fails here just as a bad one
    // released does.
    EXPECT_EQ(handedOut, plaintext.first(GetParam().handedOut));
}

// The header of a file written here ends after this many bytes, the payload nonce included.
qsizetype payloadStart(const QByteArray& file)
{
    // Counted from the newline before the dashes: 4 for it and the three dashes, 1 for the space,
    // 43 for the 32-byte MAC in unpadded base64, 1 for the newline and 16 for the nonce.
    return file.indexOf("\n---") + 4 + 1 + 43 + 1 + 16;
}

// A full chunk is stored with its 16-byte tag behind it, so chunk n, counted from 0, starts at
// payloadStart + n * sealed.
constexpr qsizetype sealed = chunk + 16;

// After a cut at a boundary the chunk now at the end was not sealed as the last one: of two left
// only the first comes out, of three only two. A cut 500 bytes into the third chunk spares the two
// before it. Appended bytes run into the final half chunk and spoil it, leaving three. The work
// factor case searches for the digits of quickCost, so the two must change together.
INSTANTIATE_TEST_SUITE_P(
    Alterations, DamagedAgeFile,
    testing::Values(
        Damage{"BitFlippedInTheSecondChunk", [](QByteArray& f) { f[payloadStart(f) + sealed + 100] ^= 0x10; }, chunk},
        Damage{"BitFlippedInTheLastTag", [](QByteArray& f) { f[f.size() - 1] ^= 0x01; }, 3 * chunk},
        Damage{"CutAtAChunkBoundary", [](QByteArray& f) { f.truncate(payloadStart(f) + 2 * sealed); }, chunk},
        Damage{"CutInsideAChunk", [](QByteArray& f) { f.truncate(payloadStart(f) + 2 * sealed + 500); }, 2 * chunk},
        Damage{"LastChunkDropped", [](QByteArray& f) { f.truncate(payloadStart(f) + 3 * sealed); }, 2 * chunk},
        Damage{"BytesAfterTheLastChunk", [](QByteArray& f) { f.append("more"); }, 3 * chunk},
        Damage{"ChunksSwapped",
               [](QByteArray& f) {
                   const qsizetype at = payloadStart(f);
                   // Copied before it is overwritten. Both pieces are equally long, so the first
                   // replacement does not shift the second.
                   const QByteArray first = f.mid(at, sealed);
                   f.replace(at, sealed, f.mid(at + sealed, sealed));
                   f.replace(at + sealed, sealed, first);
               },
               0},
        Damage{"HeaderMacAltered", [](QByteArray& f) { f[f.indexOf("\n---") + 6] ^= 0x01; }, 0},
        Damage{"WorkFactorAboveTheLimit", [](QByteArray& f) { f.replace(" 10\n", " 30\n"); }, 0},
        Damage{"SecondRecipient", [](QByteArray& f) { f.insert(f.indexOf("\n---") + 1, "-> X25519 abc\nxyz\n"); }, 0},
        Damage{"NoAgeFile", [](QByteArray& f) { f[0] = 'A'; }, 0}),
    [](const testing::TestParamInfo<Damage>& damage) { return std::string(damage.param.name); });

} // namespace
} // namespace calipra
