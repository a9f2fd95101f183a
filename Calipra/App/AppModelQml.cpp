/*
 * Presents the model's state to QML as strings, string lists and variants, and turns QML's strings
 * back into ids and stages. A missing id becomes an empty string, and a missing record or progress
 * becomes RecordVariants::absent(). The two setters hand over to setSelectedPatientID and
 * setStage, which do the change check and the notifying.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/GuideColor.h"
#include "Calipra/App/RecordVariants.h"
#include "CalipraKit/Records/Uuid.h"


namespace calipra {
namespace {

QString optionalIdText(const std::optional<QUuid>& id)
{
    return id ? uuidText(*id) : QString();
}

// Text that is not a UUID parses to the null id, which becomes no id. QML can therefore clear the
// selection by passing back the empty text that optionalIdText gives for none.
std::optional<QUuid> optionalIdFromText(const QString& text)
{
    const QUuid id = QUuid::fromString(text);
    return id.isNull() ? std::nullopt : std::optional(id);
}

QStringList stageLabels(const QList<SeriesStage>& stages)
{
    QStringList labels;
    labels.reserve(stages.size());
    for (const SeriesStage& stage : stages)
        labels.append(stage.rawValue);
    return labels;
}

// Three of ten steps become a map with done 3 and total 10; when no run is reported the result is
// the absent value, not a map of zeros.
QVariant workProgress(const std::optional<WorkProgress>& progress)
{
    if (!progress)
        return RecordVariants::absent();
    return QVariantMap{{QStringLiteral("done"), progress->done}, {QStringLiteral("total"), progress->total}};
}

} // namespace

QVariantList AppModel::qmlPatients() const
{
    return RecordVariants::list(m_patients, &RecordVariants::patient);
}

QString AppModel::qmlSelectedPatientID() const
{
    return optionalIdText(m_selectedPatientID);
}

void AppModel::qmlSetSelectedPatientID(const QString& id)
{
    setSelectedPatientID(optionalIdFromText(id));
}

QStringList AppModel::qmlSelectedPatientIDs() const
{
    QStringList ids;
    for (const QUuid& id : m_selectedPatientIDs)
        ids.append(uuidText(id));
    // Sets have no order; a fixed one keeps bindings from flickering.
    ids.sort();
    return ids;
}

QString AppModel::qmlStage() const
{
    return m_stage.rawValue;
}

void AppModel::qmlSetStage(const QString& stage)
{
    setStage(SeriesStage{stage});
}

QVariant AppModel::qmlSeries() const
{
    // Both branches of the conditional need one type, so the record is wrapped in a QVariant
    // explicitly.
    return m_series ? QVariant(RecordVariants::series(*m_series)) : RecordVariants::absent();
}

QStringList AppModel::qmlSelectedSlots() const
{
    QStringList slotNames;
    // Walking the catalogue instead of the set gives the names in catalogue order, whatever order
    // the slots were selected in.
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (m_selectedSlots.contains(slot))
            slotNames.append(rawValue(slot));
    }
    return slotNames;
}

QStringList AppModel::qmlDisplayStages() const
{
    return stageLabels(m_displayStages);
}

QString AppModel::qmlActiveClinicID() const
{
    return optionalIdText(m_activeClinicID);
}

QVariant AppModel::qmlBulkProgress() const
{
    return workProgress(m_bulkProgress);
}

QVariant AppModel::qmlBatchProgress() const
{
    return workProgress(m_batchProgress);
}

QVariant AppModel::qmlBackupProgress() const
{
    return workProgress(m_backupProgress);
}

QVariant AppModel::qmlSelectedPatient() const
{
    const std::optional<Patient> patient = selectedPatient();
    return patient ? QVariant(RecordVariants::patient(*patient)) : RecordVariants::absent();
}

QVariant AppModel::qmlActiveClinic() const
{
    const std::optional<Clinic> clinic = activeClinic();
    return clinic ? QVariant(RecordVariants::clinic(*clinic)) : RecordVariants::absent();
}

QVariantList AppModel::qmlGuideColors() const
{
    QVariantList colors;
    for (const GuideColor& entry : GuideColor::all())
        colors.append(QVariantMap{{QStringLiteral("name"), entry.name}, {QStringLiteral("color"), entry.color}});
    return colors;
}

} // namespace calipra
