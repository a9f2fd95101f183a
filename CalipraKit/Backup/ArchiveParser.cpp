/*
 * Reads the archive as a state machine whose state sits in members, so a call of feed() may end
 * anywhere, even within an escape or a UTF-8 character, and the next one carries on. Outside
 * strings readStructure() moves m_place along; inside them readString() sends text and resolved
 * escapes to takePiece(), which collects a key or hands a value to the handler. A failed check
 * throws, and finish() has to follow the last feed() to notice an archive that was cut short.
 */
#include "CalipraKit/Backup/ArchiveParser.h"

#include "CalipraKit/Backup/BackupError.h"

#include <QChar>

#include <cstring>

namespace calipra {
namespace {

[[noreturn]] void reject()
{
    throw BackupError(BackupError::notAnArchive);
}

void expect(bool condition)
{
    if (!condition)
        reject();
}

bool isWhitespace(char character)
{
    return character == ' ' || character == '\n' || character == '\r' || character == '\t';
}

// True when none of the eight bytes is a quote, a backslash, a control character or non-ASCII.
bool isPlainAscii(const char* eightBytes)
{
    constexpr quint64 ones = 0x0101010101010101;
    constexpr quint64 highBits = 0x8080808080808080;
    quint64 word;
    std::memcpy(&word, eightBytes, sizeof word);
    // Whether some byte is below n (n at most 128); exact for the whole word, not for its position.
    const auto hasByteBelow = [&](quint64 value, quint64 n) { return ((value - ones * n) & ~value & highBits) != 0; };
    // XOR with a word full of quotes turns a quote into a zero byte, which the test for a byte
    // below 1 then finds; the backslash is found in the same way.
    return (word & highBits) == 0 && !hasByteBelow(word, 0x20) && !hasByteBelow(word ^ (ones * '"'), 1)
           && !hasByteBelow(word ^ (ones * '\\'), 1);
}

int hexValue(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    return -1;
}

char simpleEscape(char character)
{
    switch (character) {
    case '"':
    case '\\':
    case '/':
        return character;
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        reject();
    }
}

} // namespace

ArchiveParser::ArchiveParser(Handler& handler)
    : m_handler(handler)
{
}

void ArchiveParser::feed(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (m_place == Place::inKey || m_place == Place::inValue)
            at = readString(bytes, at);
        else
            readStructure(bytes[at++]);
    }
}

void ArchiveParser::finish() const
{
    // Only a closing brace leads to this place, so empty input is rejected as well as a truncated
    // object.
    expect(m_place == Place::afterObject);
}

void ArchiveParser::readStructure(char character)
{
    if (isWhitespace(character))
        return;
    switch (m_place) {
    case Place::beforeObject:
        expect(character == '{');
        m_place = Place::beforeFirstKey;
        return;
    // A closing brace is accepted in place of the first key only. After a comma a key has to
    // follow, so {"a":"b",} is rejected.
    case Place::beforeFirstKey:
        if (character == '}') {
            m_place = Place::afterObject;
            return;
        }
        [[fallthrough]];
    case Place::beforeKey:
        expect(character == '"');
        m_keyBytes.clear();
        m_place = Place::inKey;
        return;
    case Place::afterKey:
        expect(character == ':');
        m_place = Place::beforeValue;
        return;
    case Place::beforeValue:
        expect(character == '"');
        m_handler.beginMember(m_key);
        m_place = Place::inValue;
        return;
    case Place::afterValue:
        expect(character == ',' || character == '}');
        m_place = character == ',' ? Place::beforeKey : Place::afterObject;
        return;
    // After the object only whitespace may follow. The two string places do not get here from
    // feed(), which sends them to readString().
    case Place::afterObject:
    case Place::inKey:
    case Place::inValue:
        reject();
    }
}

qsizetype ArchiveParser::readString(QByteArrayView bytes, qsizetype at)
{
    // An escape may be split between two calls of feed(), so a pending one is continued before
    // anything else is read.
    if (m_escape != Escape::none) {
        readEscape(bytes[at]);
        return at + 1;
    }
    qsizetype end = at;
    for (;;) {
        // Base64 values are long runs of plain ASCII, checked eight bytes at a time.
        if (m_utf8.atCharacterBoundary()) {
            // These bytes bypass m_utf8, which is possible only between characters; within one, an
            // ASCII byte would be malformed and has to reach the validator.
            while (end + 8 <= bytes.size() && isPlainAscii(bytes.data() + end))
                end += 8;
        }
        if (end == bytes.size())
            break;
        const auto byte = static_cast<unsigned char>(bytes[end]);
        if (byte == '"' || byte == '\\' || byte < 0x20)
            break;
        expect(m_utf8.accept(byte));
        ++end;
    }
    if (end > at) {
        // Plain text after a high surrogate leaves that half without its partner.
        expect(m_highSurrogate == 0);
        takePiece(bytes.sliced(at, end - at));
    }
    if (end == bytes.size())
        return end;
    const auto byte = static_cast<unsigned char>(bytes[end]);
    // The run stopped at a quote, a backslash or a control character. The last is rejected, and so
    // is a quote or backslash that cuts a multi-byte character short.
    expect(byte >= 0x20 && m_utf8.atCharacterBoundary());
    if (byte == '\\')
        m_escape = Escape::started;
    else
        endString();
    return end + 1;
}

void ArchiveParser::readEscape(char character)
{
    if (m_escape == Escape::started) {
        if (character == 'u') {
            m_escape = Escape::unicode;
            m_unicodeDigits = 0;
            m_unicodeUnit = 0;
            return;
        }
        expect(m_highSurrogate == 0);
        const char resolved = simpleEscape(character);
        m_escape = Escape::none;
        takePiece(QByteArrayView(&resolved, 1));
        return;
    }
    const int digit = hexValue(character);
    expect(digit >= 0);
    // Each digit shifts the value by four bits: 00e9 gives 0, 0, 14 and then 233, which is passed
    // on as two bytes of UTF-8.
    m_unicodeUnit = char16_t(m_unicodeUnit * 16 + digit);
    if (++m_unicodeDigits < 4)
        return;
    m_escape = Escape::none;
    takeCodeUnit(m_unicodeUnit);
}

// A high surrogate waits for the next escape: d83d is stored, and de00 joins it to U+1F600. A half
// without its partner is rejected, whichever half it is.
void ArchiveParser::takeCodeUnit(char16_t unit)
{
    if (QChar::isHighSurrogate(unit)) {
        expect(m_highSurrogate == 0);
        m_highSurrogate = unit;
        return;
    }
    char32_t codePoint = unit;
    if (QChar::isLowSurrogate(unit)) {
        expect(m_highSurrogate != 0);
        codePoint = QChar::surrogateToUcs4(m_highSurrogate, unit);
        m_highSurrogate = 0;
    } else {
        expect(m_highSurrogate == 0);
    }
    takePiece(QString::fromUcs4(&codePoint, 1).toUtf8());
}

void ArchiveParser::takePiece(QByteArrayView piece)
{
    if (m_place == Place::inValue) {
        m_handler.valuePiece(piece);
        return;
    }
    // The length is checked before the piece is appended, so m_keyBytes never exceeds the limit.
    expect(m_keyBytes.size() + piece.size() <= maximumKeyLength);
    m_keyBytes.append(piece);
}

void ArchiveParser::endString()
{
    expect(m_highSurrogate == 0);
    if (m_place == Place::inValue) {
        m_handler.endMember();
        m_place = Place::afterValue;
        return;
    }
    m_key = QString::fromUtf8(m_keyBytes);
    m_place = Place::afterKey;
}

} // namespace calipra
