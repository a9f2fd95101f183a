#pragma once

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

// Tells a JPEG's quality from its quantisation tables: libjpeg scales two fixed base tables by
// the quality, so equal tables mean the same quality setting. Values are compared sorted, which
// makes the zigzag order of the file irrelevant.
namespace calipra::test::JpegQuantization {

// The tables of the file by table number, values sorted.
inline std::map<int, std::vector<int>> tablesOf(const QByteArray& jpeg)
{
    const auto byteAt = [&jpeg](qsizetype index) { return static_cast<unsigned char>(jpeg.at(index)); };
    std::map<int, std::vector<int>> tables;
    qsizetype position = 2;
    while (position + 4 <= jpeg.size() && byteAt(position) == 0xFF) {
        const int marker = byteAt(position + 1);
        const qsizetype length = byteAt(position + 2) * 256 + byteAt(position + 3);
        if (marker == 0xDA)
            break; // start of scan: the tables come before it
        if (marker == 0xDB) {
            qsizetype cursor = position + 4;
            const qsizetype end = std::min(position + 2 + length, jpeg.size());
            while (cursor < end) {
                const bool sixteenBit = (byteAt(cursor) >> 4) != 0;
                const int id = byteAt(cursor) & 0x0F;
                ++cursor;
                std::vector<int> values;
                for (int i = 0; i < 64 && cursor < end; ++i) {
                    values.push_back(sixteenBit ? byteAt(cursor) * 256 + byteAt(cursor + 1) : byteAt(cursor));
                    cursor += sixteenBit ? 2 : 1;
                }
                std::sort(values.begin(), values.end());
                tables[id] = values;
            }
        }
        position += 2 + length;
    }
    return tables;
}

// The table libjpeg's jpeg_set_quality(quality, baseline) makes: 0 luminance, 1 chrominance.
inline std::vector<int> standardTable(int id, int quality)
{
    // clang-format off
    static constexpr std::array<int, 64> luminance{
        16, 11, 10, 16, 24,  40,  51,  61,
        12, 12, 14, 19, 26,  58,  60,  55,
        14, 13, 16, 24, 40,  57,  69,  56,
        14, 17, 22, 29, 51,  87,  80,  62,
        18, 22, 37, 56, 68,  109, 103, 77,
        24, 35, 55, 64, 81,  104, 113, 92,
        49, 64, 78, 87, 103, 121, 120, 101,
        72, 92, 95, 98, 112, 100, 103, 99};
    static constexpr std::array<int, 64> chrominance{
        17, 18, 24, 47, 99, 99, 99, 99,
        18, 21, 26, 66, 99, 99, 99, 99,
        24, 26, 56, 99, 99, 99, 99, 99,
        47, 66, 99, 99, 99, 99, 99, 99,
        99, 99, 99, 99, 99, 99, 99, 99,
        99, 99, 99, 99, 99, 99, 99, 99,
        99, 99, 99, 99, 99, 99, 99, 99,
        99, 99, 99, 99, 99, 99, 99, 99};
    // clang-format on
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    std::vector<int> values;
    for (const int base : id == 0 ? luminance : chrominance)
        values.push_back(std::clamp((base * scale + 50) / 100, 1, 255));
    std::sort(values.begin(), values.end());
    return values;
}

// Success when both tables are those libjpeg makes for the quality.
inline ::testing::AssertionResult encodedAtQuality(const QByteArray& jpeg, int quality)
{
    const std::map<int, std::vector<int>> tables = tablesOf(jpeg);
    if (tables.size() != 2)
        return ::testing::AssertionFailure() << tables.size() << " quantisation tables instead of 2";
    for (const int id : {0, 1}) {
        if (tables.at(id) != standardTable(id, quality))
            return ::testing::AssertionFailure() << "table " << id << " is not that of quality " << quality;
    }
    return ::testing::AssertionSuccess();
}

} // namespace calipra::test::JpegQuantization
