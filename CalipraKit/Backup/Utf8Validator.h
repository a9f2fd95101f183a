#pragma once

namespace calipra {

// Checks a stream of bytes, one at a time, for well-formed UTF-8: no overlong forms, no
// surrogates, nothing above U+10FFFF.
class Utf8Validator {
public:
    // False at the first byte that cannot continue well-formed UTF-8.
    [[nodiscard]] bool accept(unsigned char byte)
    {
        if (m_remaining == 0) {
            if (byte < 0x80)
                return true;
            return startSequence(byte);
        }
        if (byte < m_lowest || byte > m_highest)
            return false;
        --m_remaining;
        m_lowest = 0x80;
        m_highest = 0xBF;
        return true;
    }

    // True when no character is left unfinished.
    [[nodiscard]] bool atCharacterBoundary() const { return m_remaining == 0; }

private:
    bool startSequence(unsigned char byte);

    int m_remaining = 0;
    // The range the next continuation byte must fall in.
    unsigned char m_lowest = 0x80;
    unsigned char m_highest = 0xBF;
};

} // namespace calipra
