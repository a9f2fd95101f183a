#pragma once

namespace calipra::ImageCodec {

// One of the eight ways to lay an image down again: mirrored first (left-right, top-bottom),
// then turned clockwise by quarterTurns, any integer taken modulo 4 (-1 is one turn
// anticlockwise).
struct Reorientation {
    int quarterTurns = 0;
    bool flipHorizontally = false;
    bool flipVertically = false;

    // The same change as a left-right mirror or none, then 0 to 3 clockwise turns: a top-bottom
    // mirror is a left-right one turned half round.
    [[nodiscard]] bool mirrors() const { return flipHorizontally != flipVertically; }
    [[nodiscard]] int clockwiseTurns() const { return (((quarterTurns + (flipVertically ? 2 : 0)) % 4) + 4) % 4; }
    [[nodiscard]] bool changesNothing() const { return !mirrors() && clockwiseTurns() == 0; }

    // This change, then `next`: a mirror after a turn is the mirror before the opposite turn.
    [[nodiscard]] Reorientation then(const Reorientation& next) const
    {
        const int turns = next.clockwiseTurns() + (next.mirrors() ? -clockwiseTurns() : clockwiseTurns());
        return {turns, mirrors() != next.mirrors(), false};
    }
};

} // namespace calipra::ImageCodec
