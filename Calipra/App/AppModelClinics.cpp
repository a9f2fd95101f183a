#include "Calipra/App/AppModel.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/Prompter.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QFile>

#include <algorithm>

namespace calipra {

bool AppModel::addClinic(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || refuseChange())
        return false;
    const Clinic clinic{QUuid::createUuid(), trimmed, Timestamp::now()};
    if (!writeOrAlert(tr("Couldn't add the clinic."), [&] { m_store.saveClinic(clinic); }))
        return false;
    setClinics(readClinics());
    setActiveClinic(clinic.id);
    return true;
}

void AppModel::renameActiveClinic(const QString& name)
{
    std::optional<Clinic> clinic = activeClinic();
    const QString trimmed = name.trimmed();
    if (!clinic || trimmed.isEmpty() || refuseChange())
        return;
    clinic->name = trimmed;
    writeOrAlert(tr("Couldn't save changes."), [&] { m_store.saveClinic(*clinic); });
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
    if (refuseChange())
        return;
    if (m_clinics.size() <= 1) {
        setAlert(tr("You can't delete your only clinic."));
        return;
    }
    const auto heir =
        std::find_if(m_clinics.cbegin(), m_clinics.cend(), [&](const Clinic& clinic) { return clinic.id != id; });
    const QUuid heirID = heir->id;
    // A clinic whose patients could not all move stays, so that none of them is left without one.
    if (!movePatients(id, heirID)
        || !writeOrAlert(tr("Couldn't delete the clinic."), [&] { m_store.deleteClinic(id); }))
        return;
    QFile::remove(LibraryLayout::clinicLogoPath(m_dataDirectory, id));
    setClinics(readClinics());
    if (m_activeClinicID == id)
        setActiveClinic(heirID);
    else
        reloadPatients();
}

bool AppModel::movePatients(const std::optional<QUuid>& fromClinicID, const QUuid& toClinicID)
{
    return writeOrAlert(tr("Couldn't move the clinic's patients."), [&] {
        for (Patient patient : m_store.allPatients() + m_store.trashedPatients()) {
            if (patient.clinicID != fromClinicID)
                continue;
            patient.clinicID = toClinicID;
            m_store.save(patient);
        }
    });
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
    if (!m_activeClinicID || !m_prompter || refuseChange())
        return;
    m_prompter->openFile(tr("Choose logo"),
        {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.heic"),
         QStringLiteral("*.heif"), QStringLiteral("*.tif"), QStringLiteral("*.tiff"), QStringLiteral("*.webp"),
         QStringLiteral("*.bmp"), QStringLiteral("*.gif")},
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
        // The previous logo, if any, stays when writing fails.
        writeOrAlert(tr("Couldn't save the logo."), [&] {
            FileAccess::writeAtomically(LibraryLayout::clinicLogoPath(m_dataDirectory, clinicID), *png);
        });
    }
    Q_EMIT clinicLogoChanged();
}

void AppModel::removeClinicLogo()
{
    if (refuseChange())
        return;
    if (m_activeClinicID) {
        QFile logo(LibraryLayout::clinicLogoPath(m_dataDirectory, *m_activeClinicID));
        if (logo.exists() && !logo.remove())
            setAlert(tr("Couldn't remove the logo: %1").arg(logo.errorString()));
    }
    Q_EMIT clinicLogoChanged();
}

} // namespace calipra
