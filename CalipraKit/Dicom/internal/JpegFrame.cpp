/*
 * Walks a JPEG's marker segments from the start-of-image marker to the first baseline frame header
 * and takes the size, component count and chroma sampling from it, without decoding a pixel. Data
 * that breaks the marker structure, or reaches a scan or another kind of frame first, gives no
 * result.
 */
#include "CalipraKit/Dicom/internal/JpegFrame.h"

namespace calipra::Dicom {
namespace {

constexpr int kStartOfImage = 0xD8;
constexpr int kBaselineFrame = 0xC0;
constexpr int kStartOfScan = 0xDA;

bool isOtherFrame(int marker)
{
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
    return marker > kBaselineFrame && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

} // namespace

std::optional<JpegFrame> baselineFrameOf(const QByteArray& jpeg)
{
    const auto byteAt = [&jpeg](qsizetype index) { return static_cast<unsigned char>(jpeg.at(index)); };
    if (jpeg.size() < 4 || byteAt(0) != 0xFF || byteAt(1) != kStartOfImage)
        return std::nullopt;
    qsizetype position = 2;
    while (position + 4 <= jpeg.size()) {
        if (byteAt(position) != 0xFF)
            return std::nullopt;
        const int marker = byteAt(position + 1);
        if (marker == 0xFF) { // fill byte
            ++position;
            continue;
        }
        const qsizetype length = byteAt(position + 2) * 256 + byteAt(position + 3);
        if (marker == kStartOfScan || isOtherFrame(marker))
            return std::nullopt;
        if (marker == kBaselineFrame) {
            const qsizetype body = position + 4;
            if (body + 6 > jpeg.size() || byteAt(body) != 8)
                return std::nullopt;
            JpegFrame frame;
            frame.height = byteAt(body + 1) * 256 + byteAt(body + 2);
            frame.width = byteAt(body + 3) * 256 + byteAt(body + 4);
            frame.components = byteAt(body + 5);
            if ((frame.components != 1 && frame.components != 3) || body + 6 + 3 * frame.components > jpeg.size()
                || frame.width == 0 || frame.height == 0)
                return std::nullopt;
            // Each component takes three bytes with its sampling factors in the second, so they
            // lie at body + 7, 10 and 13. Luma 0x22 against chroma 0x11 sets the flag; three equal
            // bytes, or a single grey component, leave it false.
            const int lumaSampling = byteAt(body + 7);
            for (int component = 1; component < frame.components; ++component)
                frame.chromaSubsampled |= byteAt(body + 7 + 3 * component) != lumaSampling;
            return frame;
        }
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        position += 2 + length;
    }
    return std::nullopt;
}

} // namespace calipra::Dicom
