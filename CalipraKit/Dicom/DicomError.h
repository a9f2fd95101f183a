#pragma once

#include <stdexcept>
#include <string>

namespace calipra {

// Why a DICOM file could not be written or read; the message says it in words for the user.
class DicomError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace calipra
