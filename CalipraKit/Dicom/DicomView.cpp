#include "CalipraKit/Dicom/DicomView.h"

#include <array>

namespace calipra::Dicom {
namespace {

// The views and their SNOMED CT codes are those of the open orthodontic imaging profile (ADA
// SCDI White Paper 1100 / Technical Report 1107, published by open-ortho as "DENT-OIP"): its
// tables "List of codes used for specific Extraoral Views" and "... Intraoral Views" and its
// view list (EV01-EV43, IV01-IV30). The profile covers photographs only; the two radiograph
// slots use the same anatomy codes under names of their own.
const CodedConcept kFace{"302549007", "SCT", "Entire face"};
const CodedConcept kJawRegion{"181811001", "SCT", "Jaw region"};
const CodedConcept kMaxilla{"181813003", "SCT", "Maxilla"};
const CodedConcept kMandible{"181812008", "SCT", "Mandible"};
const CodedConcept kSkull{"89546000", "SCT", "Bone structure of cranium"};

const CodedConcept kRight{"24028007", "SCT", "Right"};
const CodedConcept kLeft{"7771000", "SCT", "Left"};
const CodedConcept kBuccal{"261062005", "SCT", "Buccal"};

const CodedConcept kSagittal{"30730003", "SCT", "Sagittal"};
const CodedConcept kFrontal{"81654009", "SCT", "Coronal"};
const CodedConcept kOcclusal{"710098004", "SCT", "Occlusal"};

const CodedConcept kDirect{"255589003", "SCT", "Direct"};
const CodedConcept kMirrorCorrected{"787610003", "SCT", "Mirrored photo image intraoral corrected"};

const CodedConcept kLipsRelaxed{"789314008", "SCT", "Lips relaxed"};
const CodedConcept kSmile{"225583004", "SCT", "Smile"};
const CodedConcept kMouthClosed{"286866000", "SCT", "Mouth closed"};
const CodedConcept kOpenMouth{"262016004", "SCT", "Open mouth"};
const CodedConcept kTeethApart{"789130005", "SCT", "Mandible partly open, mouth partly open"};
const CodedConcept kCentricOcclusion{"110320000", "SCT", "Centric occlusion of teeth"};

// Indexed by the slot's value, in catalogue order.
const std::array<DicomView, 12>& views()
{
    // A table reads best one view to a row.
    // clang-format off
    static const std::array<DicomView, 12> all{{
        {"EV15", "Full Face - Lips Relaxed, Centric Occlusion", "U", kFace, std::nullopt, kFrontal, kDirect,
         {kLipsRelaxed, kCentricOcclusion}},
        {"EV19", "Full Face - Full Smile, Centric Occlusion", "U", kFace, std::nullopt, kFrontal, kDirect,
         {kSmile, kCentricOcclusion}},
        {"EV01", "Right Profile (subject is facing observer's right) - Lips Relaxed, Centric Occlusion", "U", kFace,
         kRight, kSagittal, kDirect, {kLipsRelaxed, kCentricOcclusion}},
        {"EV22", "Left Profile (subject is facing observer's left) - Lips Relaxed, Centric Occlusion", "U", kFace,
         kLeft, kSagittal, kDirect, {kLipsRelaxed, kCentricOcclusion}},
        {"IV07", "Intraoral Frontal View - Centric Occlusion, Without Mirror", "U", kJawRegion, std::nullopt,
         kFrontal, kDirect, {kMouthClosed, kCentricOcclusion}},
        {"IV09", "Intraoral Frontal View - Teeth Apart, Without Mirror", "U", kJawRegion, std::nullopt, kFrontal,
         kDirect, {kTeethApart}},
        {"IV01", "Intraoral Right Buccal Segment, Centric Occlusion, Direct View", "R", kJawRegion, kBuccal,
         kSagittal, kDirect, {kMouthClosed, kCentricOcclusion}},
        {"IV18", "Intraoral Left Buccal Segment - Centric Occlusion, Without Mirror", "L", kJawRegion, kBuccal,
         kSagittal, kDirect, {kMouthClosed, kCentricOcclusion}},
        {"IV25", "Intraoral Maxillary Occlusal View - Mouth Open, With Mirror But Corrected", "U", kMaxilla,
         std::nullopt, kOcclusal, kMirrorCorrected, {kOpenMouth}},
        {"IV27", "Intraoral Mandibular Occlusal View - Mouth Open, With Mirror But Corrected", "U", kMandible,
         std::nullopt, kOcclusal, kMirrorCorrected, {kOpenMouth}},
        {"panoramic", "Panoramic radiograph", "U", kJawRegion, std::nullopt, kFrontal, std::nullopt, {}},
        {"ceph", "Lateral cephalometric radiograph", "U", kSkull, std::nullopt, kSagittal, std::nullopt, {}},
    }};
    // clang-format on
    return all;
}

} // namespace

const DicomView& viewOf(ABOSlot slot)
{
    return views().at(static_cast<std::size_t>(slot));
}

std::optional<ABOSlot> slotOfView(const QString& identifier)
{
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (identifier == QLatin1String(viewOf(slot).identifier))
            return slot;
    }
    return std::nullopt;
}

} // namespace calipra::Dicom
