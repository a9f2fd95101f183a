/*
 * Answers what the detail header asks by reading the model's selected patient and the session's
 * series on each call, so nothing is cached here. The model's signals are passed on as this
 * object's own, which makes bindings read the getters again. Without a model or a series the
 * getters fall back to empty text, zero or false.
 */
#include "Calipra/Views/sheet/PatientSummary.h"

#include "Calipra/App/PatientSubtitle.h"
#include "Calipra/Views/controls/ModelSwitch.h"

namespace calipra {

PatientSummary::PatientSummary(QObject* parent)
    : QObject(parent)
{
}

void PatientSummary::setModel(AppModel* model)
{
    if (!switchModel(m_model, model, *this))
        return;
    if (m_model) {
        connect(&m_model->patients(), &PatientsController::selectedPatientChanged, this,
                &PatientSummary::patientChanged);
        connect(&m_model->session(), &LibrarySession::seriesChanged, this, &PatientSummary::seriesChanged);
        connect(&m_model->session(), &LibrarySession::stageChanged, this, &PatientSummary::stageChanged);
    }
    // All four go out on a switch, also to a null model, because the getters behind them read
    // through the model.
    Q_EMIT modelChanged();
    Q_EMIT patientChanged();
    Q_EMIT seriesChanged();
    Q_EMIT stageChanged();
}

QString PatientSummary::title() const
{
    const std::optional<Patient> patient = m_model ? m_model->patients().selectedPatient() : std::nullopt;
    return patient ? patient->displayName.value_or(patient->code) : QString();
}

QString PatientSummary::subtitle() const
{
    const std::optional<Patient> patient = m_model ? m_model->patients().selectedPatient() : std::nullopt;
    // The age is taken afresh whenever the patient is redrawn, so it follows birthdays.
    return patient ? PatientSubtitle::of(*patient, QDateTime::currentDateTime()).value_or(QString()) : QString();
}

bool PatientSummary::hasSeries() const
{
    return m_model && m_model->session().series();
}

int PatientSummary::filledPhotos() const
{
    // Filled is derived, not counted: with 8 photo slots and 3 missing it gives 5. This needs
    // missingSlots to list photographic slots alone.
    return hasSeries() ? photoSlotCount() - photosToGo() : 0;
}

int PatientSummary::photosToGo() const
{
    return hasSeries() ? static_cast<int>(m_model->session().series()->missingSlots().size()) : 0;
}

bool PatientSummary::complete() const
{
    return hasSeries() && m_model->session().series()->isComplete();
}

int PatientSummary::photoSlotCount()
{
    return static_cast<int>(ABOSlots::photoSlots().size());
}

bool PatientSummary::stagePredefined() const
{
    return m_model && SeriesStage::defaults().contains(m_model->session().stage());
}

} // namespace calipra
