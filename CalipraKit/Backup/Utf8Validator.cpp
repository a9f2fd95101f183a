/*
 * Judges the first byte of a multi-byte character and sets the count and range that accept()
 * checks the following bytes against.
 */
#include "CalipraKit/Backup/Utf8Validator.h"

namespace calipra {

bool Utf8Validator::startSequence(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF) {
        m_remaining = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        m_remaining = 2;
        if (byte == 0xE0)
            m_lowest = 0xA0; // overlong
        else if (byte == 0xED)
            m_highest = 0x9F; // surrogates
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        m_remaining = 3;
        if (byte == 0xF0)
            m_lowest = 0x90; // overlong
        else if (byte == 0xF4)
            m_highest = 0x8F; // above U+10FFFF
    } else {
        // Left over are continuation bytes with nothing to continue, 0xC0 and 0xC1, which only
        // begin overlong forms, and 0xF5 upwards.
        return false;
    }
    return true;
}

} // namespace calipra
