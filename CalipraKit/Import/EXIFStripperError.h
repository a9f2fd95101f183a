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
    };

    explicit EXIFStripperError(Code code)
        : std::runtime_error(code == Code::unreadable ? "the file is not an image that can be read"
                                                      : "the image could not be encoded again")
        , m_code(code)
    {
    }

    [[nodiscard]] Code code() const { return m_code; }

private:
    Code m_code;
};

} // namespace calipra
