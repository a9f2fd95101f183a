/*
 * Feeds archive texts to ArchiveParser and checks which members come out and which texts are
 * refused. The parser reports through callbacks; Recorder gathers them into a list and checks
 * their order, and parse reduces a whole run to that list or nullopt. Texts are fed in several
 * piece lengths because a piece may end inside an escape, a UTF-8 sequence or a key, and that must
 * not change the result.
 */
#include "CalipraKit/Backup/ArchiveParser.h"
#include "CalipraKit/Backup/BackupError.h"

#include "BackupTestFiles.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace calipra {
namespace {

using Members = QList<std::pair<QString, QByteArray>>;

// Enforces the callback order: members do not nest, and value pieces come only between beginMember
// and endMember. The entry is added at the beginning with an empty value and pieces are appended
// to it, so a value may arrive in many calls, or in none when it is empty.
class Recorder final : public ArchiveParser::Handler {
public:
    void beginMember(const QString& key) override
    {
        EXPECT_FALSE(m_inMember);
        m_inMember = true;
        members.append({key, {}});
    }
    void valuePiece(QByteArrayView piece) override
    {
        EXPECT_TRUE(m_inMember);
        members.last().second += piece;
    }
    void endMember() override
    {
        EXPECT_TRUE(m_inMember);
        m_inMember = false;
    }

    Members members;

private:
    bool m_inMember = false;
};

// The members read from `text` fed in pieces of `pieceLength`, or none when it is rejected.
std::optional<Members> parse(QByteArrayView text, qsizetype pieceLength)
{
    Recorder recorder;
    ArchiveParser parser(recorder);
    try {
        // The last piece is shortened to what is left, because sliced must stay within the text.
        // An empty text skips the loop entirely, so only finish can reject it.
        for (qsizetype at = 0; at < text.size(); at += pieceLength)
            parser.feed(text.sliced(at, std::min(pieceLength, text.size() - at)));
        parser.finish();
    } catch (const BackupError& error) {
        // Members recorded before the error are discarded, so a fault at the end of the text gives
        // the same nullopt as one at the start.
        EXPECT_EQ(error.kind(), BackupError::notAnArchive);
        return std::nullopt;
    }
    return recorder.members;
}

struct ValidArchive {
    const char* name;
    QByteArray text;
    Members members;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const ValidArchive& archive, std::ostream* stream)
{
    *stream << archive.name;
}

class ArchiveParserValid : public testing::TestWithParam<ValidArchive> { };

TEST_P(ArchiveParserValid, ReadsTheSameMembersWhateverThePieces)
{
    // 4096 is longer than these texts and feeds each one whole, while 1 puts a boundary at every
    // possible place.
    for (const qsizetype piece : {1, 2, 7, 4096})
        EXPECT_EQ(parse(GetParam().text, piece), GetParam().members) << "pieces of " << piece;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveParserValid,
    testing::Values(
        ValidArchive{"Empty", "{}", {}}, ValidArchive{"Whitespace", " \r\n\t{ \n} \n", {}},
        ValidArchive{"Compact",
                     R"({"lib/a.jpg":"QUJD","db/calipra.sqlite":""})",
                     {{"lib/a.jpg", "QUJD"}, {"db/calipra.sqlite", ""}}},
        ValidArchive{"Spaced", "{ \"a\" :\n \"QQ==\" ,\t\"b\" : \"\" }", {{"a", "QQ=="}, {"b", ""}}},
        ValidArchive{"EscapedSlashes", R"({"lib\/a.jpg":"ab\/cd"})", {{"lib/a.jpg", "ab/cd"}}},
        ValidArchive{"SimpleEscapes", R"({"k":"\"\\\/\b\f\n\r\t"})", {{"k", "\"\\/\b\f\n\r\t"}}},
        ValidArchive{
            "UnicodeEscapes", R"({"\u00e9\uD83E\uddB7\u0041":"x"})", {{QStringLiteral("\u00e9\U0001F9B7A"), "x"}}},
        ValidArchive{"RawUtf8", "{\"\xC3\xA9\xF0\x9F\xA6\xB7\":\"x\"}", {{QStringLiteral("\u00e9\U0001F9B7"), "x"}}},
        ValidArchive{"DuplicateKeysInOrder", R"({"a":"1","a":"2"})", {{"a", "1"}, {"a", "2"}}}),
    [](const testing::TestParamInfo<ValidArchive>& archive) { return std::string(archive.param.name); });

TEST(ArchiveParser, RejectsEverythingButAnObjectOfStrings)
{
    const QByteArray invalid[] = {
        "",
        "   ",
        "[]",
        R"("text")",
        R"({"a":1})",
        R"({"a":null})",
        R"({"a":["b"]})",
        R"({"a":{"b":"c"}})",
        R"({"a":"b",})",
        R"({,"a":"b"})",
        R"({"a":"b"} x)",
        R"({"a":"b"}{})",
        R"({"a" "b"})",
        R"({"a":"b" "c":"d"})",
        R"({'a':'b'})",
        R"({a:"b"})",
        R"({"a":"b")",
        R"({"a":"b)",
        "{\"a\":\"b\x01\"}", // raw control character
        "{\"a\":\"b\nc\"}", // raw line break inside a string
        R"({"a":"\x"})", // unknown escape
        R"({"a":"\u12G4"})", // bad hex digit
        R"({"a":"\uD83E"})", // high surrogate alone
        R"({"a":"\uDDB7"})", // low surrogate alone
        R"({"a":"\uD83E\u0041"})", // high surrogate then no low one
        R"({"a":"\uD83Ex"})", // high surrogate then a plain character
        R"({"a":"\uD83E\n"})", // high surrogate then a simple escape
        "{\"a\":\"\xFF\"}", // not UTF-8
        "{\"a\":\"\xC0\xAF\"}", // overlong form
        "{\"a\":\"\xED\xA0\x80\"}", // encoded surrogate
        "{\"a\":\"\xF4\x90\x80\x80\"}", // above U+10FFFF
        "{\"\xC3\":\"b\"}", // character cut off by the closing quote
        "{\"a\":\"\xC3\\n\"}", // character cut off by an escape
    };
    for (const QByteArray& text : invalid) {
        for (const qsizetype piece : {1, 4096})
            EXPECT_EQ(parse(text, piece), std::nullopt) << text.toStdString() << " in pieces of " << piece;
    }
}

TEST(ArchiveParser, FindsEveryCharacterThatEndsOrBreaksALongRun)
{
    // Long values are scanned in words of eight bytes; fed byte by byte they are not.
    const QByteArray characters[] = {"\x01", "\x1F", " ", "\x7F", "\"", "\\n", "\\u00e9", "\xC3\xA9", "\xFF", "\xC3"};
    for (const QByteArray& character : characters) {
        // Offsets 0 to 16 cover two successive spans of eight bytes and the start of a third, so
        // the character meets every position within a word however the words are aligned.
        for (qsizetype offset = 0; offset < 17; ++offset) {
            QByteArray value(32, 'A');
            value.insert(offset, character);
            const QByteArray text = "{\"key\":\"" + value + "\"}";
            // The run fed byte by byte is the reference, so valid and invalid characters can share
            // one check; for the invalid ones both sides are nullopt.
            EXPECT_EQ(parse(text, 4096), parse(text, 1)) << text.toStdString();
        }
    }
    // Agreement between two runs would not reveal a mistake common to both, so this case states
    // its result. A space and 0x7F are both legal inside a JSON string and must not end the run.
    const QByteArray plain(40, 'A');
    EXPECT_EQ(parse("{\"key\":\"" + plain + " \x7F\"}", 4096), (Members{{"key", plain + " \x7F"}}));
}

TEST(ArchiveParser, RejectsAKeyLongerThanAnyFileName)
{
    // The limit is inclusive: a key of exactly maximumKeyLength letters is read, and one letter
    // more is rejected.
    const QByteArray longKey(ArchiveParser::maximumKeyLength + 1, 'k');
    EXPECT_EQ(parse("{\"" + longKey + "\":\"\"}", 4096), std::nullopt);
    const QByteArray longestKey(ArchiveParser::maximumKeyLength, 'k');
    EXPECT_NE(parse("{\"" + longestKey + "\":\"\"}", 4096), std::nullopt);
}

TEST(ArchiveParser, ReadsWhatQtsJsonWriterWrites)
{
    const QStringList keys{
        "lib/plain.jpg",    "quote\"back\\slash", "tab\tnew\nline\x01", QStringLiteral("\u00e9\U0001F9B7"), "",
        "db/calipra.sqlite"};
    QJsonObject object;
    for (const QString& key : keys)
        object.insert(key, QString::fromLatin1(testing_files::randomBytes(key.size() * 7).toBase64()));
    for (const auto format : {QJsonDocument::Compact, QJsonDocument::Indented}) {
        const std::optional<Members> members = parse(QJsonDocument(object).toJson(format), 3);
        ASSERT_TRUE(members.has_value());
        // QJsonObject keeps its members sorted by key, so rebuilding one makes the comparison
        // independent of the order in which the parser reported them.
        QJsonObject read;
        for (const auto& [key, value] : *members)
            read.insert(key, QString::fromUtf8(value));
        EXPECT_EQ(read, object);
    }
}

} // namespace
} // namespace calipra
