#include "CalipraKit/Crypto/EncryptingDevice.h"
#include "CalipraKit/Crypto/LibraryCrypto.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

namespace calipra {
namespace {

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
    try {
        operation();
    } catch (const LibraryCryptoError& error) {
        return error.kind();
    }
    return std::nullopt;
}

QByteArray decryptStreaming(const QByteArray& container, const QString& passphrase)
{
    QByteArray source = container;
    QBuffer device(&source);
    EXPECT_TRUE(device.open(QIODevice::ReadOnly));
    QByteArray plaintext;
    LibraryCrypto::decrypt(device, passphrase, [&](QByteArrayView piece) { plaintext += piece; });
    return plaintext;
}

TEST(LibraryCrypto, TwoEncryptionsOfTheSameBytesDifferAndBothDecrypt)
{
    const QByteArray plaintext("the same clinical record");
    const QByteArray first = LibraryCrypto::encrypt(plaintext, "secret");
    const QByteArray second = LibraryCrypto::encrypt(plaintext, "secret");
    EXPECT_NE(first.first(16), second.first(16)) << "fresh salt";
    EXPECT_NE(first.sliced(16, 12), second.sliced(16, 12)) << "fresh nonce";
    EXPECT_EQ(LibraryCrypto::decrypt(first, "secret"), plaintext);
    EXPECT_EQ(LibraryCrypto::decrypt(second, "secret"), plaintext);
}

TEST(LibraryCrypto, ContainerIsPlaintextLengthPlus44AndRoundTrips)
{
    // Sizes around the cipher's block and the device's 1 MiB slices.
    for (const qsizetype size : {0, 1, 15, 16, 17, (1 << 20) + 5}) {
        const QByteArray plaintext = randomBytes(size);
        const QByteArray container = LibraryCrypto::encrypt(plaintext, "pass");
        EXPECT_EQ(container.size(), size + 44) << size;
        EXPECT_EQ(LibraryCrypto::decrypt(container, "pass"), plaintext) << size;
        EXPECT_EQ(decryptStreaming(container, "pass"), plaintext) << size;
    }
}

struct PassphrasePair {
    const char* name;
    QString sealedWith;
    QString openedWith;
    bool opens;
};

void PrintTo(const PassphrasePair& pair, std::ostream* stream)
{
    *stream << pair.name;
}

class LibraryCryptoPassphrase : public testing::TestWithParam<PassphrasePair> {};

TEST_P(LibraryCryptoPassphrase, OpensOnlyWithTheExactPassphrase)
{
    const PassphrasePair& pair = GetParam();
    const QByteArray container = LibraryCrypto::encrypt("photos", pair.sealedWith);
    const auto failure = failureOf([&] { (void)LibraryCrypto::decrypt(container, pair.openedWith); });
    if (pair.opens)
        EXPECT_EQ(failure, std::nullopt);
    else
        EXPECT_EQ(failure, LibraryCryptoError::wrongPassphrase);
}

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

TEST(LibraryCrypto, AnyAlteredByteFailsAuthentication)
{
    const QByteArray container = LibraryCrypto::encrypt("twelve slots", "pass");
    // Salt, nonce, ciphertext and the last byte of the tag.
    for (const qsizetype offset : {qsizetype(0), qsizetype(20), qsizetype(30), container.size() - 1}) {
        QByteArray altered = container;
        altered[offset] = char(altered[offset] ^ 0x01);
        EXPECT_EQ(failureOf([&] { (void)LibraryCrypto::decrypt(altered, "pass"); }), LibraryCryptoError::wrongPassphrase)
            << offset;
        EXPECT_EQ(failureOf([&] { (void)decryptStreaming(altered, "pass"); }), LibraryCryptoError::wrongPassphrase)
            << offset;
    }
}

TEST(LibraryCrypto, TruncatedContainersAreCorrupt)
{
    const QByteArray container = LibraryCrypto::encrypt("twelve slots", "pass");
    for (const qsizetype length : {0, 16, 17, 20, 43}) {
        const QByteArray truncated = container.first(length);
        EXPECT_EQ(failureOf([&] { (void)LibraryCrypto::decrypt(truncated, "pass"); }), LibraryCryptoError::corrupt)
            << length;
        EXPECT_EQ(failureOf([&] { (void)decryptStreaming(truncated, "pass"); }), LibraryCryptoError::corrupt)
            << length;
    }
    // Long enough to be a container, but its last 16 bytes are not the tag.
    EXPECT_EQ(failureOf([&] { (void)LibraryCrypto::decrypt(container.first(44), "pass"); }),
              LibraryCryptoError::wrongPassphrase);
}

TEST(EncryptingDevice, WritesInAnyPiecesGiveAContainerTheOneShotDecryptOpens)
{
    const QByteArray plaintext = randomBytes(3 * (1 << 20) + 11);
    QByteArray container;
    QBuffer sink(&container);
    ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
    EncryptingDevice device(sink, "pass");
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    qsizetype offset = 0;
    // Pieces smaller than a block, odd sizes, and one larger than the device's slice.
    for (const qsizetype piece : {1, 7, 16, 1000, (1 << 21) + 3}) {
        ASSERT_EQ(device.write(plaintext.constData() + offset, piece), piece);
        offset += piece;
    }
    ASSERT_EQ(device.write(plaintext.sliced(offset)), plaintext.size() - offset);
    ASSERT_TRUE(device.finish());
    EXPECT_EQ(container.size(), plaintext.size() + 44);
    EXPECT_EQ(LibraryCrypto::decrypt(container, "pass"), plaintext);
}

TEST(EncryptingDevice, ReportsASinkThatRefusesWrites)
{
    QByteArray container;
    QBuffer readOnlySink(&container);
    ASSERT_TRUE(readOnlySink.open(QIODevice::ReadOnly));
    EncryptingDevice device(readOnlySink, "pass");
    EXPECT_FALSE(device.open(QIODevice::WriteOnly));
}

// Seals or opens `source` with Python's `cryptography` package; the output, or nothing on failure.
std::optional<QByteArray> runIndependentImplementation(const QString& mode, const QByteArray& source,
                                                       const QString& passphrase)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return std::nullopt;
    QFile input(folder.filePath("input"));
    if (!input.open(QIODevice::WriteOnly) || input.write(source) != source.size())
        return std::nullopt;
    input.close();
    QProcess python;
    python.start(CALIPRA_SYSTEM_PYTHON3, {QStringLiteral(CALIPRA_TEST_DATA_DIR "/gcm_container.py"), mode,
                                          input.fileName(), folder.filePath("output")});
    python.write(passphrase.toUtf8());
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        ADD_FAILURE() << python.readAllStandardError().toStdString();
        return std::nullopt;
    }
    QFile output(folder.filePath("output"));
    if (!output.open(QIODevice::ReadOnly))
        return std::nullopt;
    return output.readAll();
}

TEST(LibraryCrypto, ContainersAreInterchangeableWithAnIndependentImplementation)
{
    const QByteArray plaintext = randomBytes(100000);
    for (const QString& passphrase : {QString(), QStringLiteral("Zahnspange \u00fc\U0001F9B7 ")}) {
        const std::optional<QByteArray> opened =
            runIndependentImplementation("open", LibraryCrypto::encrypt(plaintext, passphrase), passphrase);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, plaintext);

        const std::optional<QByteArray> sealed = runIndependentImplementation("seal", plaintext, passphrase);
        ASSERT_TRUE(sealed.has_value());
        EXPECT_EQ(LibraryCrypto::decrypt(*sealed, passphrase), plaintext);
    }
}

} // namespace
} // namespace calipra
