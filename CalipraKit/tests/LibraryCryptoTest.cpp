/*
 * Exercises the encrypted container from several sides: its byte layout, round trips, passphrases,
 * damaged and shortened input, and exchange with an independent implementation. The one-shot
 * functions work on whole byte arrays, while ContainerReader and EncryptingDevice pass data
 * through in pieces, and the tests cross the two so that one checks the other. Failures are
 * compared by their LibraryCryptoError kind: corrupt for a container whose structure cannot be
 * read, wrongPassphrase for one that can be read but does not authenticate. Most tests pass cheap
 * key derivation parameters, which the container itself records, so decrypting needs only the
 * passphrase.
 */
#include "CalipraKit/Crypto/LibraryCrypto.h"
#include "CalipraKit/Crypto/ContainerReader.h"
#include "CalipraKit/Crypto/EncryptingDevice.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include "IndependentContainer.h"

#include "CalipraKit/tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>

#include <functional>
#include <stdexcept>

namespace calipra {
namespace {

using test::PrintTo;

// Quick to derive, so that the tables run fast; the standard parameters are tried where they matter.
constexpr ScryptParameters cheap{10, 8, 1};

// The bytes differ from run to run. The bound of 256 is exclusive, so the values are 0 to 255.
QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// The kind of LibraryCryptoError `operation` throws, or nothing when it succeeds.
std::optional<LibraryCryptoError::Kind> failureOf(const std::function<void()>& operation)
{
    // Another type of exception passes through and fails the test, so an empty result means that
    // nothing was thrown.
    try {
        operation();
    } catch (const LibraryCryptoError& error) {
        return error.kind();
    }
    return std::nullopt;
}

// Collects the streamed pieces so that the result can be compared with the one-shot decrypt. If
// decryption throws, the pieces gathered so far are lost with the exception.
QByteArray decryptStreaming(const QByteArray& container, const QString& passphrase)
{
    // QBuffer needs a pointer to a byte array that can be modified, so it gets a copy.
    QByteArray source = container;
    QBuffer device(&source);
    EXPECT_TRUE(device.open(QIODevice::ReadOnly));
    QByteArray plaintext;
    LibraryCrypto::decrypt(device, passphrase, [&](QByteArrayView piece) { plaintext += piece; });
    return plaintext;
}

// Where the parts of a version 2 container made with the scrypt name start.
constexpr qsizetype log2CostAt = 15;
// The cost takes 4 bytes at 15, the block size 4 at 19, the parallelism 1 at 23 and the salt
// length 1 at 24, which puts the salt at 25.
constexpr qsizetype saltAt = 25;
// After the 16 salt bytes: 25 + 16 = 41.
constexpr qsizetype nonceAt = 41;
// After the 12 nonce bytes: 41 + 12 = 53. With the 16-byte tag at the end, the overhead is 69
// bytes.
constexpr qsizetype ciphertextAt = 53;

TEST(LibraryCrypto, NewContainersStartWithTheirVersionKdfAndParameters)
{
    const QByteArray container = LibraryCrypto::encrypt("x", "pass");
    // Seven bytes of magic, the version 2, the name length 6 and the six letters of the name make
    // 15.
    EXPECT_EQ(container.first(15), QByteArray("CALIPRA\x02\x06scrypt", 15));
    // The numbers are little-endian and contain zero bytes, so the length 10 is given; without it
    // the literal would end after its first byte.
    EXPECT_EQ(container.sliced(log2CostAt, 10), QByteArray("\x0f\0\0\0\x08\0\0\0\x02\x10", 10))
        << "N = 2^15, r = 8, p = 2, a 16-byte salt";
    EXPECT_EQ(container.size(), 1 + LibraryCrypto::version2Overhead);
    EXPECT_EQ(LibraryCrypto::decrypt(container, "pass"), "x");
}

TEST(LibraryCrypto, TwoEncryptionsOfTheSameBytesDifferAndBothDecrypt)
{
    const QByteArray plaintext("the same clinical record");
    const QByteArray first = LibraryCrypto::encrypt(plaintext, "secret", cheap);
    const QByteArray second = LibraryCrypto::encrypt(plaintext, "secret", cheap);
    EXPECT_NE(first.sliced(saltAt, 16), second.sliced(saltAt, 16)) << "fresh salt";
    EXPECT_NE(first.sliced(nonceAt, 12), second.sliced(nonceAt, 12)) << "fresh nonce";
    EXPECT_EQ(LibraryCrypto::decrypt(first, "secret"), plaintext);
    EXPECT_EQ(LibraryCrypto::decrypt(second, "secret"), plaintext);
}

TEST(LibraryCrypto, ContainerIsPlaintextLengthPlusTheOverheadAndRoundTrips)
{
    // Sizes around the cipher's block and the device's 1 MiB slices.
    for (const qsizetype size : {0, 1, 15, 16, 17, (1 << 20) + 5}) {
        // Size 0 still gives a full header and tag, and the largest size spills 5 bytes into a
        // second slice.
        const QByteArray plaintext = randomBytes(size);
        const QByteArray container = LibraryCrypto::encrypt(plaintext, "pass", cheap);
        EXPECT_EQ(container.size(), size + LibraryCrypto::version2Overhead) << size;
        EXPECT_EQ(LibraryCrypto::decrypt(container, "pass"), plaintext) << size;
        EXPECT_EQ(decryptStreaming(container, "pass"), plaintext) << size;
    }
}

// One passphrase to seal with, one to open with, and whether the second must open what the first
// sealed.
struct PassphrasePair {
    const char* name;
    QString sealedWith;
    QString openedWith;
    bool opens;
};

class LibraryCryptoPassphrase : public testing::TestWithParam<PassphrasePair> { };

TEST_P(LibraryCryptoPassphrase, OpensOnlyWithTheExactPassphrase)
{
    const PassphrasePair& pair = GetParam();
    const QByteArray container = LibraryCrypto::encrypt("photos", pair.sealedWith, cheap);
    // The plaintext is of no interest here, only whether the call throws.
    const auto failure = failureOf([&] { (void)LibraryCrypto::decrypt(container, pair.openedWith); });
    if (pair.opens)
        EXPECT_EQ(failure, std::nullopt);
    else
        EXPECT_EQ(failure, LibraryCryptoError::wrongPassphrase);
}

// Both spellings look the same on screen, but this one has four characters and the next has five,
// an e followed by a combining accent. The table expects them to count as different passphrases.
const QString composedCafe = QStringLiteral("caf\u00e9");
const QString decomposedCafe = QStringLiteral("cafe\u0301");

INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryCryptoPassphrase,
    testing::Values(PassphrasePair{"EmptyMatchesEmpty", "", "", true},
                    PassphrasePair{"EmptyIsNotASpace", "", " ", false},
                    PassphrasePair{"TrailingSpaceMatters", "secret", "secret ", false},
                    PassphrasePair{"NormalisationMatters", composedCafe, decomposedCafe, false},
                    PassphrasePair{"DecomposedMatchesDecomposed", decomposedCafe, decomposedCafe, true},
                    PassphrasePair{"CaseMatters", "Secret", "secret", false}),
    [](const testing::TestParamInfo<PassphrasePair>& pair) { return std::string(pair.param.name); });

// One byte to change in an intact container and the failure it must cause. A newValue of 0 means
// that the lowest bit is flipped, so a row cannot ask for a zero byte.
struct AlteredByte {
    const char* name;
    qsizetype offset; // from the end when negative
    char newValue;
    LibraryCryptoError::Kind failure;
};

// GoogleTest finds this by argument type and prints the row's name instead of its raw bytes.
void PrintTo(const AlteredByte& altered, std::ostream* stream)
{
    *stream << altered.name;
}

class LibraryCryptoAlteredByte : public testing::TestWithParam<AlteredByte> { };

TEST_P(LibraryCryptoAlteredByte, IsNeverOpened)
{
    QByteArray container = LibraryCrypto::encrypt("twelve slots", "pass", cheap);
    const AlteredByte& altered = GetParam();
    // An offset of -1 is the last byte: the container is 12 + 69 = 81 bytes long, so it becomes
    // 80.
    const qsizetype offset = altered.offset < 0 ? container.size() + altered.offset : altered.offset;
    container[offset] = altered.newValue ? altered.newValue : char(container[offset] ^ 0x01);
    // The one-shot and the streaming path must agree on the kind of failure.
    EXPECT_EQ(failureOf([&] { (void)LibraryCrypto::decrypt(container, "pass"); }), altered.failure);
    EXPECT_EQ(failureOf([&] { (void)decryptStreaming(container, "pass"); }), altered.failure);
}

// The expected kind depends on whether the header still makes sense. Flipping the cost turns 15
// into 14, which is allowed but derives another key, so the tag does not match; a cost of 40 is
// refused outright. Flipping the salt length turns 16 into 17, which moves a nonce byte into the
// salt and shifts what follows, while a length of 4 is refused. Changing the name's second letter
// gives a function nobody knows, hence corrupt.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryCryptoAlteredByte,
    testing::Values(
        // Without its magic the file reads as a first version container, which does not authenticate.
        AlteredByte{"Magic", 0, 0, LibraryCryptoError::wrongPassphrase},
        AlteredByte{"Version", 7, 0, LibraryCryptoError::wrongPassphrase},
        AlteredByte{"KdfNameLength", 8, 0, LibraryCryptoError::corrupt},
        AlteredByte{"KdfName", 10, 0, LibraryCryptoError::corrupt},
        AlteredByte{"Cost", log2CostAt, 0, LibraryCryptoError::wrongPassphrase},
        AlteredByte{"CostBeyondTheMemoryLimit", log2CostAt, 40, LibraryCryptoError::corrupt},
        AlteredByte{"BlockSize", 19, 0, LibraryCryptoError::wrongPassphrase},
        AlteredByte{"SaltLength", 24, 0, LibraryCryptoError::wrongPassphrase},
        AlteredByte{"SaltTooShort", 24, 4, LibraryCryptoError::corrupt},
        AlteredByte{"Salt", saltAt + 3, 0, LibraryCryptoError::wrongPassphrase},
        AlteredByte{"Nonce", nonceAt + 3, 0, LibraryCryptoError::wrongPassphrase},
        AlteredByte{"Ciphertext", ciphertextAt + 3, 0, LibraryCryptoError::wrongPassphrase},
        AlteredByte{"LastByteOfTheTag", -1, 0, LibraryCryptoError::wrongPassphrase}),
    [](const testing::TestParamInfo<AlteredByte>& altered) { return std::string(altered.param.name); });

TEST(LibraryCrypto, TruncatedContainersAreRejected)
{
    // Twelve bytes of plaintext make a container of 81 bytes, which the lengths below are cut
    // from.
    const QByteArray container = LibraryCrypto::encrypt("twelve slots", "pass", cheap);
    // Within the header or short of a tag after it.
    for (const qsizetype length : {0, 7, 8, 20, 52, 53, 68}) {
        // At 52 the nonce lacks its last byte, at 53 the header is whole but nothing follows, and
        // at 68 one byte is missing for a tag.
        const QByteArray truncated = container.first(length);
        EXPECT_EQ(failureOf([&] { (void)LibraryCrypto::decrypt(truncated, "pass"); }), LibraryCryptoError::corrupt)
            << length;
        EXPECT_EQ(failureOf([&] { (void)decryptStreaming(truncated, "pass"); }), LibraryCryptoError::corrupt) << length;
    }
    // Long enough to be a container, but its last 16 bytes are not the tag.
    for (const qsizetype length : {69, 80}) {
        // At 69 the 16 bytes after the header are taken as the tag of an empty plaintext, though
        // they are really ciphertext and the tag's start. At 80 only the last byte is gone.
        EXPECT_EQ(failureOf([&] { (void)LibraryCrypto::decrypt(container.first(length), "pass"); }),
                  LibraryCryptoError::wrongPassphrase)
            << length;
    }
}

TEST(ContainerReader, ReadingAContainerAgainGivesTheSamePlaintext)
{
    QByteArray container = LibraryCrypto::encrypt(randomBytes(3000), "pass", cheap);
    QBuffer device(&container);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    // One reader serves both passes, so anything it keeps from the first must not disturb the
    // second.
    ContainerReader reader("pass");
    QByteArray first;
    QByteArray second;
    reader.decrypt(device, [&](QByteArrayView piece) { first += piece; });
    // The first pass leaves the device at its end.
    ASSERT_TRUE(device.seek(0));
    reader.decrypt(device, [&](QByteArrayView piece) { second += piece; });
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.size(), 3000);
}

TEST(EncryptingDevice, WritesInAnyPiecesGiveAContainerTheOneShotDecryptOpens)
{
    const QByteArray plaintext = randomBytes(3 * (1 << 20) + 11);
    QByteArray container;
    QBuffer sink(&container);
    ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
    // The device writes into the sink, so the sink is declared first and outlives it.
    EncryptingDevice device(sink, "pass", cheap);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    qsizetype offset = 0;
    // Pieces smaller than a block, odd sizes, and one larger than the device's slice.
    for (const qsizetype piece : {1, 7, 16, 1000, (1 << 21) + 3}) {
        // Each write must accept the whole piece, or the offset would no longer match what was
        // encrypted.
        ASSERT_EQ(device.write(plaintext.constData() + offset, piece), piece);
        offset += piece;
    }
    // The pieces above add up to 2098179 bytes, which leaves 1047560 of the 3145739, a little less
    // than one slice.
    ASSERT_EQ(device.write(plaintext.sliced(offset)), plaintext.size() - offset);
    // The container is complete only after finish(), so it is examined afterwards.
    ASSERT_TRUE(device.finish());
    EXPECT_EQ(container.size(), plaintext.size() + LibraryCrypto::version2Overhead);
    EXPECT_EQ(LibraryCrypto::decrypt(container, "pass"), plaintext);
}

TEST(EncryptingDevice, ReportsASinkThatRefusesWrites)
{
    QByteArray container;
    QBuffer readOnlySink(&container);
    ASSERT_TRUE(readOnlySink.open(QIODevice::ReadOnly));
    EncryptingDevice device(readOnlySink, "pass", cheap);
    // The refusal shows at open(), before any plaintext has been handed over.
    EXPECT_FALSE(device.open(QIODevice::WriteOnly));
}

// Takes bytes until it is full, as a disk does.
class FillingSink final : public QIODevice {
public:
    explicit FillingSink(qint64 room)
        : m_room(room)
    {
    }

protected:
    // QIODevice requires this override; the sink is only written to.
    qint64 readData(char*, qint64) override { return -1; }
    // Takes a write whole or not at all. The error text is set before returning -1, so that the
    // device writing here can pass the reason on.
    qint64 writeData(const char*, qint64 length) override
    {
        if (length > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_room -= length;
        return length;
    }

private:
    // Bytes that can still be taken.
    qint64 m_room;
};

// GIVEN a sink that fills up after a few megabytes, WHEN more is written, THEN a later write or
// finish() fails with the sink's reason, and nothing hangs.
TEST(EncryptingDevice, ReportsASinkThatFillsUpWhileWriting)
{
    FillingSink sink(5 << 20);
    ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
    EncryptingDevice device(sink, "pass", cheap);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    // At 64 KiB a piece, the loop below makes at most 256 writes, 16 MiB in all, against 5 MiB of
    // room. It stops at the first refusal.
    const QByteArray piece = randomBytes(64 * 1024);
    bool refused = false;
    for (int written = 0; written < 16 << 20 && !refused; written += piece.size())
        refused = device.write(piece) != piece.size();
    // Must fail whether or not a write was refused before, since the failure may first come to
    // light here.
    EXPECT_FALSE(device.finish());
    EXPECT_EQ(device.errorString(), "No space left on device");
}

// GIVEN the reader of the plaintext gives up half-way, THEN its error comes out and the
// decryption stops.
TEST(ContainerReader, AReaderThatThrowsStopsTheDecryption)
{
    // Ten megabytes, so that plaintext is still outstanding when the second piece arrives.
    QByteArray container = LibraryCrypto::encrypt(randomBytes(10 << 20), "pass", cheap);
    QBuffer device(&container);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    ContainerReader reader("pass");
    int pieces = 0;
    EXPECT_THROW(reader.decrypt(device,
                                [&](QByteArrayView) {
                                    if (++pieces == 2)
                                        throw std::runtime_error("enough");
                                }),
                 std::runtime_error);
    // No further piece was delivered after the exception.
    EXPECT_EQ(pieces, 2);
}

TEST(LibraryCrypto, ContainersAreInterchangeableWithAnIndependentImplementation)
{
    const QByteArray plaintext = randomBytes(100000);
    // The empty passphrase, and one with an umlaut, a character that takes two QChars and a
    // trailing space, so that both sides must encode the text alike.
    for (const QString& passphrase : {QString(), QStringLiteral("Zahnspange \u00fc\U0001F9B7 ")}) {
        // Made with the standard parameters, so the other implementation has to cope with those as
        // well.
        const std::optional<QByteArray> opened
            = independentContainer("open", LibraryCrypto::encrypt(plaintext, passphrase), passphrase);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, plaintext);

        // The other direction, for both container versions.
        for (const QString& seal : {QStringLiteral("seal"), QStringLiteral("seal-version-1")}) {
            const std::optional<QByteArray> sealed = independentContainer(seal, plaintext, passphrase);
            ASSERT_TRUE(sealed.has_value());
            EXPECT_EQ(LibraryCrypto::decrypt(*sealed, passphrase), plaintext) << seal.toStdString();
        }
    }
}

TEST(LibraryCrypto, FirstVersionContainersStillOpenAndAreStillChecked)
{
    const QByteArray plaintext = randomBytes(5000);
    const std::optional<QByteArray> sealed = independentContainer("seal-version-1", plaintext, "old pass");
    ASSERT_TRUE(sealed.has_value());
    // First version containers have an overhead of their own, so the size also shows which version
    // was made.
    ASSERT_EQ(sealed->size(), plaintext.size() + LibraryCrypto::version1Overhead);
    EXPECT_EQ(decryptStreaming(*sealed, "old pass"), plaintext);
    EXPECT_EQ(failureOf([&] { (void)LibraryCrypto::decrypt(*sealed, "new pass"); }),
              LibraryCryptoError::wrongPassphrase);
    QByteArray altered = *sealed;
    // Byte 100 lies well inside the 5000 bytes of content.
    altered[100] = char(altered[100] ^ 0x10);
    EXPECT_EQ(failureOf([&] { (void)LibraryCrypto::decrypt(altered, "old pass"); }),
              LibraryCryptoError::wrongPassphrase);
    // Here 44 bytes are the least that can be a container: 43 is corrupt, while 44 gets as far as
    // authentication and fails there.
    for (const qsizetype length : {16, 20, 43})
        EXPECT_EQ(failureOf([&] { (void)LibraryCrypto::decrypt(sealed->first(length), "old pass"); }),
                  LibraryCryptoError::corrupt)
            << length;
    EXPECT_EQ(failureOf([&] { (void)LibraryCrypto::decrypt(sealed->first(44), "old pass"); }),
              LibraryCryptoError::wrongPassphrase);
}

} // namespace
} // namespace calipra
