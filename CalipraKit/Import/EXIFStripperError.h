#pragma once

#include <stdexcept>

namespace calipra {

// Why EXIFStripper could not produce a stripped image.
class EXIFStripperError : public std::runtime_error {
public:
    enum class Code {
        // The data is not an image this computer can decode.
        unreadable,
        // The image was decoded but could not be encoded again.
        unwritable,
        // The data ends early or is corrupt: only part of the image could be read.
        damaged,
        // The image declares more pixels than any camera takes; it was not decoded.
        tooLarge,
    };

    explicit EXIFStripperError(Code code)
        : std::runtime_error(description(code))
        , m_code(code)
    {
    }

    [[nodiscard]] Code code() const { return m_code; }

private:
    static const char* description(Code code)
    {
        switch (code) {
        case Code::unreadable:
            return "the file is not an image that can be read";
        case Code::unwritable:
            return "the image could not be encoded again";
        case Code::damaged:
            return "the image is damaged: only part of it could be read";
        case Code::tooLarge:
            return "the image declares more pixels than any camera takes";
        }
        return "";
    }

    Code m_code;
};

} // namespace calipra
