/*
 * Adds, renames, switches and deletes clinics, and keeps the active clinic's logo. A change to a
 * clinic is written to the store first and the list is then read back, so the model shows what was
 * really saved. Switching the active clinic also clears the patient selection and reloads the
 * patients. Logos are files beside the store, found by the clinic's ID, so they are written and
 * removed separately from the clinic's record.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/Prompter.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QFile>

#include <algorithm>

namespace calipra {

Outcome AppModel::addClinic(const QString& name)
{
    // A name made of spaces alone is refused without a message.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Outcome::refused();
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    const Clinic clinic{QUuid::createUuid(), trimmed, Timestamp::now()};
    if (const Outcome saved = writeOrAlert(tr("Couldn't add the clinic."), [&] { m_store.saveClinic(clinic); }); !saved)
        return saved;
    setClinics(readClinics());
    // Comes after the list is read back, so the new clinic is already in it when it becomes
    // active.
    setActiveClinic(clinic.id);
    return Outcome::done();
}

Outcome AppModel::renameActiveClinic(const QString& name)
{
    // This is a copy: the new name reaches the model's list only by being saved and read back.
    std::optional<Clinic> clinic = activeClinic();
    const QString trimmed = name.trimmed();
    if (!clinic || trimmed.isEmpty())
        return Outcome::refused();
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    clinic->name = trimmed;
    const Outcome saved = writeOrAlert(tr("Couldn't save changes."), [&] { m_store.saveClinic(*clinic); });
    // Read back even when saving failed, so the list keeps the name the store holds.
    setClinics(readClinics());
    return saved;
}

void AppModel::setActiveClinic(const QUuid& id)
{
    // The new ID is in place before the patients are reloaded at the end. The selection is dropped
    // in between, as it may hold patients of the clinic just left.
    setActiveClinicID(id);
    m_preferences.storeActiveClinicID(id);
    setSelectedPatientID(std::nullopt);
    setSelectedPatientIDs({});
    reloadPatients();
}

Outcome AppModel::deleteClinic(const QUuid& id)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    // With two clinics or more, at least one has another ID, so the search below finds an heir and
    // its result can be dereferenced. The first such clinic inherits: of A, B and C, deleting A
    // picks B and deleting C picks A.
    if (m_clinics.size() <= 1)
        return report(Outcome::refused(tr("You can't delete your only clinic.")));
    const auto heir
        = std::find_if(m_clinics.cbegin(), m_clinics.cend(), [&](const Clinic& clinic) { return clinic.id != id; });
    const QUuid heirID = heir->id;
    // A clinic whose patients could not all move stays, so that none of them is left without one.
    if (const Outcome moved = movePatients(id, heirID); !moved)
        return moved;
    if (const Outcome deleted = writeOrAlert(tr("Couldn't delete the clinic."), [&] { m_store.deleteClinic(id); });
        !deleted)
        return deleted;
    // Removed only once the clinic is gone from the store, so a failed deletion keeps the logo.
    // The result is ignored, as a clinic need not have one.
    QFile::remove(LibraryLayout::clinicLogoPath(m_dataDirectory, id));
    setClinics(readClinics());
    // setActiveClinic reloads the patients itself; the other branch does it for those who have
    // just moved.
    if (m_activeClinicID == id)
        setActiveClinic(heirID);
    else
        reloadPatients();
    return Outcome::done();
}

Outcome AppModel::movePatients(const std::optional<QUuid>& fromClinicID, const QUuid& toClinicID)
{
    return writeOrAlert(tr("Couldn't move the clinic's patients."), [&] {
        // Patients in the trash move as well, so they don't keep the ID of a deleted clinic.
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
    // Decodes the logo instead of just looking for the file, so a URL is given only for a readable
    // image. It also proves that a clinic is active, which the dereference below needs.
    if (!clinicLogo())
        return {};
    return QUrl::fromLocalFile(LibraryLayout::clinicLogoPath(m_dataDirectory, *m_activeClinicID));
}

void AppModel::pickClinicLogo()
{
    if (!m_activeClinicID || !m_prompter || refuseChange())
        return;
    // The clinic's ID is captured now because the answer comes later, when another clinic may be
    // active.
    m_prompter->openFile(tr("Choose logo"),
                         {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                          QStringLiteral("*.heic"), QStringLiteral("*.heif"), QStringLiteral("*.tif"),
                          QStringLiteral("*.tiff"), QStringLiteral("*.webp"), QStringLiteral("*.bmp"),
                          QStringLiteral("*.gif")},
                         this, [this, clinicID = *m_activeClinicID](std::optional<QString> file) {
                             if (file)
                                 report(setClinicLogo(clinicID, *file));
                         });
}

Outcome AppModel::setClinicLogo(const QUuid& clinicID, const QString& file)
{
    const std::optional<QImage> image = ImageCodec::decode(file);
    // Whatever format was picked, the logo is stored as PNG, so the one path per clinic needs no
    // varying extension.
    const std::optional<QByteArray> png
        = image ? ImageCodec::encode(*image, ImageCodec::ImageFormat::png) : std::nullopt;
    // A file that is no image changes nothing, without a word in the window.
    if (!png)
        return report(Outcome::refused());
    // The previous logo, if any, stays when writing fails.
    const Outcome written = writeOrAlert(tr("Couldn't save the logo."), [&] {
        FileAccess::writeAtomically(LibraryLayout::clinicLogoPath(m_dataDirectory, clinicID), *png);
    });
    // A new logo replaces the file at the same path, so the signal is what tells views to read it
    // again.
    Q_EMIT clinicLogoChanged();
    return written;
}

Outcome AppModel::removeClinicLogo()
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    // With no active clinic or no logo file there is nothing to remove, and that counts as done.
    Outcome outcome = Outcome::done();
    if (m_activeClinicID) {
        QFile logo(LibraryLayout::clinicLogoPath(m_dataDirectory, *m_activeClinicID));
        if (logo.exists() && !logo.remove())
            outcome = report(Outcome::failed(tr("Couldn't remove the logo: %1").arg(logo.errorString())));
    }
    Q_EMIT clinicLogoChanged();
    return outcome;
}

} // namespace calipra
