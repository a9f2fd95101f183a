#pragma once

#include "Calipra/App/exports/ExportedPatient.h"
#include "CalipraKit/Records/Series.h"

#include <QList>
#include <QString>

#include <functional>

// A stage's photos as DICOM files, one per filled slot. Pure; the writes run on any thread.
namespace calipra::DicomStageExport {

// Everything the files are made of, copied so that the writes own it.
struct Stage {
    QString photoDirectory;
    Series series;
    // Anonymised, as the export preference asks: eye bars on every face (such a photo is edited)
    // and the patient named by the code alone.
    ExportedPatient patient;
};

// "<code>_<stage>_<NN>_<slot>.dcm", NN the slot's place in the catalogue from 01, the code and
// stage made safe for a file name.
[[nodiscard]] QString fileName(const QString& patientCode, const QString& stage, ABOSlot slot);

// One write per filled slot, in catalogue order, each replacing its file in the folder and
// returning whether it did; each throws what stopped it reading the photo or writing the file
// (FileSystemError...). A photo that was never cropped, turned, flipped or drawn on goes in
// as the stored JPEG, byte for byte; any other goes in as the finished photo encoded as JPEG.
[[nodiscard]] QList<std::function<bool()>> writes(const Stage& stage, const QString& folder);

} // namespace calipra::DicomStageExport
