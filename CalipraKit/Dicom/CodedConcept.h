#pragma once

namespace calipra::Dicom {

// One entry of a DICOM code sequence: the code, the scheme it is from ("SCT" for SNOMED CT) and
// its meaning as the scheme words it.
struct CodedConcept {
    const char* value;
    const char* scheme;
    const char* meaning;
};

} // namespace calipra::Dicom
