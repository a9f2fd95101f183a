#include "CalipraKit/Backup/Base64Decoder.h"

#include "BackupTestFiles.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

// The decoded bytes when the text, fed in pieces of `pieceLength`, is complete Base64.
std::optional<QByteArray> decode(QByteArrayView text, qsizetype pieceLength)
{
    Base64Decoder decoder;
    QByteArray output;
    for (qsizetype at = 0; at < text.size(); at += pieceLength) {
        if (!decoder.feed(text.sliced(at, std::min(pieceLength, text.size() - at)), output))
            return std::nullopt;
    }
    if (!decoder.finish())
        return std::nullopt;
    return output;
}

TEST(Base64Decoder, DecodesWhatQtEncodesInPiecesOfAnySize)
{
    for (qsizetype size = 0; size < 40; ++size) {
        const QByteArray bytes = testing_files::randomBytes(size);
        const QByteArray text = bytes.toBase64();
        for (const qsizetype piece : {1, 2, 3, 5, 64})
            EXPECT_EQ(decode(text, piece), bytes) << size << " in pieces of " << piece;
    }
}

TEST(Base64Decoder, RejectsAnythingButCompleteStandardBase64)
{
    const char* const invalid[] = {
        "Q",     "QQ",           "QQ=",  "QUJ", // incomplete groups
        "Q===",  "====",         "QQ=A", "QQ==QUJD", // misplaced padding, data after padding
        "QUJD=", "QUJD\n",       "QU D", "QUJD\r\n", // stray padding, line breaks, spaces
        "QU-_",  "QUJD\xC3\xA9", // URL-safe alphabet, non-ASCII
    };
    for (const char* text : invalid) {
        for (const qsizetype piece : {1, 64})
            EXPECT_EQ(decode(text, piece), std::nullopt) << text;
    }
}

} // namespace
} // namespace calipra
