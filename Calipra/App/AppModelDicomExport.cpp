/*
 * Exports the photos of the open series as DICOM files into a folder the user picks. exportDicom
 * gathers what the export needs and asks for the folder, and the answer starts startDicomExport,
 * which runs the writes as a batch with a shared tally. The batch progress serves as the busy
 * flag, so it is tested both before the question and after the answer.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/BatchTally.h"
#include "Calipra/App/DicomStageExport.h"
#include "Calipra/App/ExportKinds.h"
#include "Calipra/App/Prompter.h"

#include <algorithm>
#include <memory>

namespace calipra {

void AppModel::exportDicom()
{
    const std::optional<Patient> patient = selectedPatient();
    if (!m_series || !patient || !m_prompter || m_batchProgress)
        return;
    if (m_series->filledCount() == 0) {
        report(Outcome::refused(tr("No photos to export yet.")));
        return;
    }
    const QList<Series> stages = seriesOf(patient->id);
    const auto position
        = std::find_if(stages.cbegin(), stages.cend(), [&](const Series& one) { return one.id == m_series->id; });
    // Gathered before the dialog, so a selection or setting changed meanwhile doesn't alter the
    // export. The position becomes a number counted from 1: the third series has index 2 and gets
    // 3.
    DicomStageExport::Stage stage{photoDirectory(),
                                  *m_series,
                                  patient->code,
                                  patient->displayName.value_or(QString()),
                                  static_cast<int>(position - stages.cbegin()) + 1,
                                  anonymiseOnExport()};
    m_prompter->folder(ExportKinds::get(u"dicom").translatedTitle(), tr("Export here"), this,
                       [this, stage = std::move(stage)](std::optional<QString> folder) {
                           // An export started while the folder was chosen goes first.
                           if (folder && !m_batchProgress)
                               startDicomExport(stage, *folder);
                       });
}

void AppModel::startDicomExport(const DicomStageExport::Stage& stage, const QString& folder)
{
    const auto tally = std::make_shared<BatchTally>();
    // As every export, it says nothing when all went well.
    runBatch(DicomStageExport::writes(stage, folder), tally, [this, tally] {
        // With 2 failed and 8 written the message reads "Couldn't write 2 of the 10 DICOM files."
        report(
            tally->failed > 0 ? Outcome::failed(
                tr("Couldn't write %1 of the %2 DICOM files.").arg(tally->failed).arg(tally->failed + tally->written))
                              : Outcome::done());
    });
}

} // namespace calipra
