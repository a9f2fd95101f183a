/*
 * Asks for a folder and then has runExport write the filled slots of the shown stage there as
 * submission images.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/ExportKinds.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/Export/SubmissionImages.h"

namespace calipra {

void AppModel::exportSubmissionImages()
{
    const std::optional<Patient> patient = selectedPatient();
    if (!m_series || !patient || !m_prompter || m_batchProgress)
        return;
    if (m_series->filledCount() < 1) {
        report(Outcome::refused(tr("No photos to export yet.")));
        return;
    }
    // The code, stage, slots and loader are captured before the question is asked, so a later
    // change of selection does not alter what is exported. An answer without a folder starts
    // nothing.
    m_prompter->folder(ExportKinds::get(u"images").translatedTitle(), tr("Export here"), this,
                       [this, code = patient->code, stage = m_series->stage.rawValue, slots = m_series->filledSlots(),
                        load = exportImageLoader(m_series, std::nullopt)](std::optional<QString> folder) {
                           if (folder)
                               runExport([folder = *folder, code, stage, slots,
                                          load] { return SubmissionImages::write(folder, code, stage, slots, load); },
                                         tr("Couldn't export every submission image."));
                       });
}

} // namespace calipra
