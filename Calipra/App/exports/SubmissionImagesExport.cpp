/*
 * Exports the filled slots of the series on screen as separate images into a chosen folder, using
 * the same runExport path as the single-file exports.
 */
#include "Calipra/App/exports/ExportsController.h"

#include "Calipra/App/clinics/ClinicsController.h"
#include "Calipra/App/patients/PatientsController.h"
#include "Calipra/App/session/LibrarySession.h"
#include "Calipra/App/settings/SettingsController.h"
#include "Calipra/App/stages/StagesController.h"

#include "Calipra/App/ExportKinds.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/Export/SubmissionImages.h"

namespace calipra {

void ExportsController::exportSubmissionImages()
{
    const std::optional<Patient> patient = m_patients.selectedPatient();
    if (!m_session.series() || !patient || !m_session.prompter() || m_batchProgress)
        return;
    if (m_session.series()->filledCount() < 1) {
        m_session.report(Outcome::refused(tr("No photos to export yet.")));
        return;
    }
    // Code, stage, slots and loader are captured before the question, so a change of series while
    // it is open has no effect. Without a drawn box, no size limit is set for decoding.
    m_session.prompter()->folder(
        FileWork::exports, ExportKinds::get(u"images").translatedTitle(), tr("Export here"), this,
        [this, code = patient->code, stage = m_session.series()->stage.rawValue,
         slots = m_session.series()->filledSlots(),
         load = exportImageLoader(m_session.series(), std::nullopt)](std::optional<QString> folder) {
            if (folder)
                runExport([folder = *folder, code, stage, slots,
                           load] { return SubmissionImages::write(folder, code, stage, slots, load); },
                          tr("Couldn't export every submission image."),
                          writtenFolder(*folder, static_cast<int>(slots.size())));
        });
}

} // namespace calipra
