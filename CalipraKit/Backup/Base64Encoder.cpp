/*
 * Encodes a complete byte sequence in one call, keeping nothing between calls. Each full triple is
 * split into two twelve-bit halves, which a table built at compile time turns into two letters
 * apiece; one or two bytes left over become a padded group. Text joined from several calls is
 * therefore only valid when every slice but the last is a multiple of three bytes long.
 */
#include "CalipraKit/Backup/Base64Encoder.h"

#include "CalipraKit/Backup/Base64Alphabet.h"

#include <array>
#include <cstring>

namespace calipra::Base64Encoder {
namespace {

// The two letters of every twelve-bit value, so that three bytes take two look-ups.
constexpr std::array<std::array<char, 2>, 4096> makeLetterPairs()
{
    std::array<std::array<char, 2>, 4096> pairs{};
    for (int value = 0; value < 4096; ++value)
        pairs[value] = {base64Letters[value >> 6], base64Letters[value & 63]};
    return pairs;
}

constexpr std::array<std::array<char, 2>, 4096> letterPairs = makeLetterPairs();

} // namespace

void encode(QByteArrayView bytes, QByteArray& text)
{
    const qsizetype length = bytes.size();
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, and none give 0.
    text.resize((length + 2) / 3 * 4);
    const auto* input = reinterpret_cast<const unsigned char*>(bytes.data());
    char* output = text.data();
    qsizetype at = 0;
    for (; at + 3 <= length; at += 3, output += 4) {
        const unsigned group = unsigned(input[at]) << 16 | unsigned(input[at + 1]) << 8 | input[at + 2];
        std::memcpy(output, letterPairs[group >> 12].data(), 2);
        std::memcpy(output + 2, letterPairs[group & 0xfff].data(), 2);
    }
    const qsizetype left = length - at;
    if (left == 0)
        return;
    const unsigned group = unsigned(input[at]) << 16 | (left == 2 ? unsigned(input[at + 1]) << 8 : 0u);
    output[0] = base64Letters[group >> 18];
    output[1] = base64Letters[(group >> 12) & 63];
    output[2] = left == 2 ? base64Letters[(group >> 6) & 63] : '=';
    output[3] = '=';
}

} // namespace calipra::Base64Encoder
