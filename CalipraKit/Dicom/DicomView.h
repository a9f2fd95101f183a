#pragma once

#include "CalipraKit/Dicom/CodedConcept.h"
#include "CalipraKit/Slots/ABOSlot.h"

#include <QString>

#include <optional>
#include <vector>

namespace calipra::Dicom {

// What a DICOM file says about which view of the patient it shows: the view's identifier and
// the coded anatomy, view and conditions another system sorts and hangs the image by.
struct DicomView {
    // The profile's identifier ("EV15", "IV07"...); radiographs, which the profile leaves out,
    // are named after their slot.
    const char* identifier;
    const char* meaning;
    // "R", "L", "B" (both) or "U" (unpaired), as Image Laterality takes it.
    const char* laterality;
    CodedConcept anatomicRegion;
    std::optional<CodedConcept> anatomicRegionModifier;
    CodedConcept acquisitionView;
    std::optional<CodedConcept> imageView;
    // The functional condition and the occlusion the photo was taken in.
    std::vector<CodedConcept> conditions;
};

// Every slot has one.
[[nodiscard]] const DicomView& viewOf(ABOSlot slot);
// The slot whose view has this identifier; none for views no slot holds.
[[nodiscard]] std::optional<ABOSlot> slotOfView(const QString& identifier);

} // namespace calipra::Dicom
