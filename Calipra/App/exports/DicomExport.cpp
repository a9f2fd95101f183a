/*
 * Exports the open series of the selected patient as DICOM files into a chosen folder, sharing
 * runBatch, and so its progress, lock and tally, with the batch exports.
 */
#include "Calipra/App/exports/ExportsController.h"

#include "Calipra/App/clinics/ClinicsController.h"
#include "Calipra/App/patients/PatientsController.h"
#include "Calipra/App/session/LibrarySession.h"
#include "Calipra/App/settings/SettingsController.h"
#include "Calipra/App/stages/StagesController.h"

#include "Calipra/App/BatchTally.h"
#include "Calipra/App/DicomStageExport.h"
#include "Calipra/App/ExportKinds.h"
#include "Calipra/App/Prompter.h"

#include <QDateTime>

#include <memory>

namespace calipra {

void ExportsController::exportDicom()
{
    const std::optional<Patient> patient = m_patients.selectedPatient();
    if (!m_session.series() || !patient || !m_session.prompter() || m_batchProgress)
        return;
    if (m_session.series()->filledCount() == 0) {
        m_session.report(Outcome::refused(tr("No photos to export yet.")));
        return;
    }
    // Put together before the folder is asked for, so the anonymising choice and the time are
    // those of the moment the user asked.
    DicomStageExport::Stage stage{
        m_session.photoDirectory(), *m_session.series(),
        ExportedPatient::of(*patient, m_settings.anonymiseOnExport(), QDateTime::currentDateTime())};
    m_session.prompter()->folder(ExportKinds::get(u"dicom").translatedTitle(), tr("Export here"), this,
                                 [this, stage = std::move(stage)](std::optional<QString> folder) {
                                     // An export started while the folder was chosen goes first.
                                     if (folder && !m_batchProgress)
                                         startDicomExport(stage, *folder);
                                 });
}

void ExportsController::startDicomExport(const DicomStageExport::Stage& stage, const QString& folder)
{
    const auto tally = std::make_shared<BatchTally>();
    // As every export, it says nothing when all went well.
    runBatch(DicomStageExport::writes(stage, folder), tally, [this, tally] {
        // Stricter than the batch exports: a single failed file makes the outcome a failure. Each
        // write lands in one of the two counters, so their sum is the number of files: 2 failed
        // and 3 written reads as 2 of 5.
        m_session.report(
            tally->failed > 0 ? Outcome::failed(tally->withReason(
                tr("Couldn't write %1 of the %2 DICOM files.").arg(tally->failed).arg(tally->failed + tally->written)))
                              : Outcome::done());
    });
}

} // namespace calipra
