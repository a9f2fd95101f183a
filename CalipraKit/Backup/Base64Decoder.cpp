#include "CalipraKit/Backup/Base64Decoder.h"

#include <array>

namespace calipra {
namespace {

constexpr signed char notInAlphabet = -1;

constexpr std::array<signed char, 256> makeAlphabet()
{
    std::array<signed char, 256> values{};
    values.fill(notInAlphabet);
    const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(letters[i])] = static_cast<signed char>(i);
    return values;
}

constexpr std::array<signed char, 256> alphabet = makeAlphabet();

} // namespace

bool Base64Decoder::feed(QByteArrayView text, QByteArray& output)
{
    if (m_failed)
        return false;
    const qsizetype start = output.size();
    output.resize(start + (m_count + text.size()) / 4 * 3);
    char* cursor = output.data() + start;
    for (const char character : text) {
        const signed char value = alphabet[static_cast<unsigned char>(character)];
        if (character == '=') {
            // Padding only fills the third and fourth place of the final group.
            if (m_ended || m_count < 2)
                return fail(output, start);
            ++m_padding;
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
