#include "Calipra/App/AppModel.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/App/StoreCalls.h"

#include "CalipraKit/Codec/ImageCodec.h"

#include <QFile>

#include <algorithm>

namespace calipra {

bool AppModel::addClinic(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    const Clinic clinic{QUuid::createUuid(), trimmed, Timestamp::now()};
    tryWrite([&] { m_store.saveClinic(clinic); });
    setClinics(readClinics());
    setActiveClinic(clinic.id);
    return true;
}

void AppModel::renameActiveClinic(const QString& name)
{
    std::optional<Clinic> clinic = activeClinic();
    const QString trimmed = name.trimmed();
    if (!clinic || trimmed.isEmpty())
        return;
    clinic->name = trimmed;
    tryWrite([&] { m_store.saveClinic(*clinic); });
    setClinics(readClinics());
}

void AppModel::setActiveClinic(const QUuid& id)
{
    setActiveClinicID(id);
    m_preferences.storeActiveClinicID(id);
    setSelectedPatientID(std::nullopt);
    setSelectedPatientIDs({});
    reloadPatients();
}

void AppModel::deleteClinic(const QUuid& id)
{
    if (m_clinics.size() <= 1) {
        setAlert(tr("You can't delete your only clinic."));
        return;
    }
    const auto heir =
        std::find_if(m_clinics.cbegin(), m_clinics.cend(), [&](const Clinic& clinic) { return clinic.id != id; });
    const QUuid heirID = heir->id;
    movePatients(id, heirID);
    tryWrite([&] { m_store.deleteClinic(id); });
    QFile::remove(LibraryLayout::clinicLogoPath(m_dataDirectory, id));
    setClinics(readClinics());
    if (m_activeClinicID == id)
        setActiveClinic(heirID);
    else
        reloadPatients();
}

void AppModel::movePatients(const std::optional<QUuid>& fromClinicID, const QUuid& toClinicID)
{
    const QList<Patient> live = readOrEmpty([&] { return m_store.allPatients(); });
    const QList<Patient> trashed = readOrEmpty([&] { return m_store.trashedPatients(); });
    for (Patient patient : live + trashed) {
        if (patient.clinicID != fromClinicID)
            continue;
        patient.clinicID = toClinicID;
        tryWrite([&] { m_store.save(patient); });
    }
}

std::optional<QImage> AppModel::clinicLogo() const
{
    if (!m_activeClinicID)
        return std::nullopt;
    return ImageCodec::decode(LibraryLayout::clinicLogoPath(m_dataDirectory, *m_activeClinicID));
}

QUrl AppModel::clinicLogoUrl() const
{
    if (!clinicLogo())
        return {};
    return QUrl::fromLocalFile(LibraryLayout::clinicLogoPath(m_dataDirectory, *m_activeClinicID));
}

void AppModel::pickClinicLogo()
{
    if (!m_activeClinicID || !m_prompter)
        return;
    m_prompter->openFile(tr("Choose logo"),
        {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.heic"),
         QStringLiteral("*.heif"), QStringLiteral("*.tif"), QStringLiteral("*.tiff"), QStringLiteral("*.bmp"),
         QStringLiteral("*.gif")},
        this, [this, clinicID = *m_activeClinicID](std::optional<QString> file) {
            if (file)
                setClinicLogo(clinicID, *file);
        });
}

void AppModel::setClinicLogo(const QUuid& clinicID, const QString& file)
{
    const std::optional<QImage> image = ImageCodec::decode(file);
    if (!image)
        return;
    if (const std::optional<QByteArray> png = ImageCodec::encode(*image, ImageCodec::ImageFormat::png)) {
        // A write error is ignored: the previous logo, if any, stays.
        (void)ImageCodec::writeFileAtomically(LibraryLayout::clinicLogoPath(m_dataDirectory, clinicID), *png);
    }
    Q_EMIT clinicLogoChanged();
}

void AppModel::removeClinicLogo()
{
    if (m_activeClinicID)
        QFile::remove(LibraryLayout::clinicLogoPath(m_dataDirectory, *m_activeClinicID));
    Q_EMIT clinicLogoChanged();
}

} // namespace calipra
