#pragma once

namespace calipra::ImageCodec {

// How much finer a JPEG samples brightness than colour, across and down: 2 × 2 is 4:2:0 (what
// libjpeg writes unless told otherwise), 2 × 1 is 4:2:2, 1 × 1 is 4:4:4.
struct ChromaSampling {
    int horizontal = 2;
    int vertical = 2;

    // An image turned a quarter keeps its colour detail along the same edges of the scene.
    [[nodiscard]] ChromaSampling turnedBy(int quarterTurns) const
    {
        return quarterTurns % 2 == 0 ? *this : ChromaSampling{vertical, horizontal};
    }

    friend bool operator==(const ChromaSampling&, const ChromaSampling&) = default;
};

} // namespace calipra::ImageCodec
