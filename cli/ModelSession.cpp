#include "ModelSession.h"

#include "CliOutput.h"

#include <algorithm>
#include <cstdio>

using namespace calipra;

namespace {

std::optional<Patient> patientWithCode(const QList<Patient>& patients, const QString& code, const char* where)
{
    const auto found = std::find_if(patients.cbegin(), patients.cend(),
                                    [&](const Patient& patient) { return patient.code == code; });
    if (found != patients.cend())
        return *found;
    failure(QStringLiteral("no patient with code '%1' %2").arg(code, QLatin1String(where)));
    return std::nullopt;
}

} // namespace

ModelSession::ModelSession()
    : m_model(qEnvironmentVariable("CALIPRA_DATA_DIR"), qEnvironmentVariable("CALIPRA_SETTINGS"), &m_prompter)
{
}

std::optional<Patient> ModelSession::livePatient(const QString& code) const
{
    return patientWithCode(m_model.patients(), code, "in the active clinic");
}

std::optional<Patient> ModelSession::trashedPatient(const QString& code) const
{
    return patientWithCode(m_model.trashedPatients(), code, "in the active clinic's trash");
}

std::optional<Clinic> ModelSession::clinic(const QString& name) const
{
    const QList<Clinic>& clinics = m_model.clinics();
    const auto found =
        std::find_if(clinics.cbegin(), clinics.cend(), [&](const Clinic& clinic) { return clinic.name == name; });
    if (found != clinics.cend())
        return *found;
    failure(QStringLiteral("no clinic named '%1'").arg(name));
    return std::nullopt;
}

std::optional<Patient> ModelSession::selectPatient(const QString& code)
{
    const std::optional<Patient> patient = livePatient(code);
    if (patient)
        m_model.clickPatient(patient->id);
    return patient;
}

bool ModelSession::selectPatientWithStage(const QString& code, const QString& stage)
{
    if (!selectPatient(code))
        return false;
    if (m_model.availableStages().contains(SeriesStage{stage}))
        return true;
    failure(QStringLiteral("patient '%1' has no stage '%2'").arg(code, stage));
    return false;
}

bool ModelSession::selectSeries(const QString& code, const QString& stage)
{
    if (!selectPatientWithStage(code, stage))
        return false;
    m_model.setStage(SeriesStage{stage});
    m_model.reloadSeries();
    return true;
}

int ModelSession::finish() const
{
    if (m_model.alert().isEmpty())
        return ExitOk;
    std::fprintf(stderr, "%s\n", qPrintable(m_model.alert()));
    return ExitFailure;
}
