/*
 * Decodes Base64 text that is cut at arbitrary points, carrying up to three characters of an
 * unfinished group from one call to the next. Whole groups take a fast loop; the
 * character-by-character path completes carried groups, handles padding and rejects bad text. A
 * failure is permanent and withdraws what the current piece had added. Callers must ask finish()
 * after the last piece, because feed() accepts text that stops inside a group.
 */
#include "CalipraKit/Backup/Base64Decoder.h"

#include "CalipraKit/Backup/Base64Alphabet.h"

#include <array>

namespace calipra {
namespace {

constexpr signed char notInAlphabet = -1;

constexpr std::array<signed char, 256> makeAlphabet()
{
    std::array<signed char, 256> values{};
    values.fill(notInAlphabet);
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(base64Letters[i])] = static_cast<signed char>(i);
    return values;
}

constexpr std::array<signed char, 256> alphabet = makeAlphabet();

} // namespace

bool Base64Decoder::feed(QByteArrayView text, QByteArray& output)
{
    if (m_failed)
        return false;
    const qsizetype start = output.size();
    // Room for every group this piece can complete, trimmed at the end because padding yields
    // fewer bytes. With 2 characters carried and 7 arriving, (2 + 7) / 4 * 3 gives 6 bytes and one
    // character stays pending.
    output.resize(start + (m_count + text.size()) / 4 * 3);
    char* cursor = output.data() + start;
    const auto* input = reinterpret_cast<const unsigned char*>(text.data());
    const qsizetype length = text.size();
    for (qsizetype at = 0; at < length;) {
        // Whole groups of four alphabet characters, the bulk of any Base64 text, go the short way.
        if (m_count == 0 && !m_ended) {
            for (; at + 4 <= length; at += 4) {
                const int a = alphabet[input[at]], b = alphabet[input[at + 1]], c = alphabet[input[at + 2]],
                          d = alphabet[input[at + 3]];
                // The marker -1 has all bits set, so one foreign character, "=" included, makes
                // the combined value negative; the group is then left unread for the slower path.
                if ((a | b | c | d) < 0)
                    break;
                const quint32 group = quint32(a) << 18 | quint32(b) << 12 | quint32(c) << 6 | quint32(d);
                *cursor++ = char(group >> 16);
                *cursor++ = char(group >> 8);
                *cursor++ = char(group);
            }
            if (at == length)
                break;
        }
        const char character = char(input[at++]);
        const signed char value = alphabet[static_cast<unsigned char>(character)];
        if (character == '=') {
            // Padding only fills the third and fourth place of the final group.
            if (m_ended || m_count < 2)
                return fail(output, start);
            ++m_padding;
            // Padding shifts in zero bits so the real ones keep their place: "TQ==" gives 19, 16,
            // 0, 0, whose top byte is 77, "M".
            m_group <<= 6;
        } else if (value == notInAlphabet || m_padding > 0 || m_ended) {
            return fail(output, start);
        } else {
            m_group = (m_group << 6) | quint32(value);
        }
        if (++m_count < 4)
            continue;
        *cursor++ = char(m_group >> 16);
        if (m_padding < 2)
            *cursor++ = char(m_group >> 8);
        if (m_padding < 1)
            *cursor++ = char(m_group);
        m_ended = m_padding > 0;
        m_group = 0;
        m_count = 0;
    }
    output.resize(cursor - output.constData());
    return true;
}

bool Base64Decoder::fail(QByteArray& output, qsizetype start)
{
    output.resize(start);
    m_failed = true;
    return false;
}

bool Base64Decoder::finish() const
{
    return !m_failed && m_count == 0;
}

} // namespace calipra
