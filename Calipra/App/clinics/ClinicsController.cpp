/*
 * Keeps the list of clinics in step with the library store and manages one logo file per clinic.
 * The active clinic's ID lives in the session; this class holds only the list and looks that ID up
 * in it, so a change to either can change which clinic is active. Adding, renaming and deleting
 * first ask the session whether changes are allowed, then write through writeOrAlert and read the
 * list back from the store. Deleting also needs the clinic's patients moved to another one
 * beforehand.
 */
#include "Calipra/App/clinics/ClinicsController.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/App/QmlValues.h"
#include "Calipra/App/ReplaceValue.h"
#include "Calipra/App/patients/PatientsController.h"
#include "Calipra/App/session/LibrarySession.h"
#include "Calipra/App/settings/SettingsController.h"
#include "Calipra/App/values/RecordValues.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QFile>

#include <algorithm>

namespace calipra {

ClinicsController::ClinicsController(LibrarySession& session, SettingsController& settings,
                                     PatientsController& patients, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_settings(settings)
    , m_patients(patients)
{
    // The active clinic's name and logo both follow from its ID, so a change of the ID in the
    // session has to announce all of them.
    connect(&m_session, &LibrarySession::activeClinicIDChanged, this, [this] {
        Q_EMIT activeClinicIDChanged();
        Q_EMIT activeClinicChanged();
        Q_EMIT clinicLogoChanged();
    });
}

void ClinicsController::setUp()
{
    setClinics(readClinics());
    // A library on view only shows what it holds; one that could not be read may hold clinics.
    if (m_clinics.isEmpty() && !m_session.readOnly() && m_session.readFailure().isEmpty())
        createFirstClinic();
    // A stored ID counts only while its clinic is still in the list: with clinics A and B and a
    // stored C, A becomes active. The ID goes straight to the session rather than through
    // setActiveClinic, so falling back to the first clinic leaves the stored preference as it was.
    const std::optional<QUuid> storedID = m_settings.preferences().activeClinicID();
    const bool storedExists = storedID && std::any_of(m_clinics.cbegin(), m_clinics.cend(), [&](const Clinic& clinic) {
                                  return clinic.id == *storedID;
                              });
    if (storedExists)
        m_session.setActiveClinicID(storedID);
    else
        m_session.setActiveClinicID(m_clinics.isEmpty() ? std::nullopt : std::optional(m_clinics.first().id));
}

void ClinicsController::reload()
{
    setClinics(readClinics());
    // The lookup runs against the list just read, so an ID whose clinic has vanished finds
    // nothing. With no clinics at all the active ID is cleared.
    if (!activeClinic())
        m_session.setActiveClinicID(m_clinics.isEmpty() ? std::nullopt : std::optional(m_clinics.first().id));
}

// The first clinic adopts every patient and the old single logo.
void ClinicsController::createFirstClinic()
{
    const QString legacyName = m_settings.preferences().legacyClinicName();
    const Clinic clinic{QUuid::createUuid(), legacyName.isEmpty() ? tr("My clinic") : legacyName, Timestamp::now()};
    setClinics({clinic});
    if (!m_session.writeOrAlert(tr("Couldn't save."), [&] { m_session.store().saveClinic(clinic); }))
        return;
    // No clinic as the source matches the patients that have none yet. This comes after the clinic
    // is saved, so that no patient points to a clinic the store lacks.
    movePatients(std::nullopt, clinic.id);
    // Without an old logo the rename does nothing, and the clinic simply starts without one.
    QFile::rename(LibraryLayout::legacyClinicLogoPath(m_session.dataDirectory()),
                  LibraryLayout::clinicLogoPath(m_session.dataDirectory(), clinic.id));
}

QList<Clinic> ClinicsController::readClinics() const
{
    return m_session.readOrReport([&] { return m_session.store().allClinics(); });
}

void ClinicsController::setClinics(const QList<Clinic>& clinics)
{
    // A rename changes the active clinic without changing its ID, so a changed list announces the
    // active clinic as well. Reading back an equal list sends no signal.
    if (!replaceValue(m_clinics, clinics))
        return;
    Q_EMIT clinicsChanged();
    Q_EMIT activeClinicChanged();
}

std::optional<Clinic> ClinicsController::activeClinic() const
{
    // The session's ID is optional; when it is unset it equals no clinic's ID, and the result is
    // empty.
    const auto found = std::find_if(m_clinics.cbegin(), m_clinics.cend(),
                                    [&](const Clinic& clinic) { return clinic.id == m_session.activeClinicID(); });
    return found != m_clinics.cend() ? std::optional(*found) : std::nullopt;
}

QString ClinicsController::clinicName() const
{
    const std::optional<Clinic> clinic = activeClinic();
    return clinic ? clinic->name : QString();
}

void ClinicsController::setClinicName(const QString& name)
{
    // A property's setter has nobody to hand the outcome to; its message is shown already.
    static_cast<void>(renameActiveClinic(name));
}

Outcome ClinicsController::addClinic(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Outcome::refused();
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    const Clinic clinic{QUuid::createUuid(), trimmed, Timestamp::now()};
    if (const Outcome saved
        = m_session.writeOrAlert(tr("Couldn't add the clinic."), [&] { m_session.store().saveClinic(clinic); });
        !saved)
        return saved;
    setClinics(readClinics());
    // The list has to hold the new clinic before it becomes active, because listeners to the ID's
    // change look the clinic up in that list.
    setActiveClinic(clinic.id);
    return Outcome::done();
}

Outcome ClinicsController::renameActiveClinic(const QString& name)
{
    std::optional<Clinic> clinic = activeClinic();
    const QString trimmed = name.trimmed();
    if (!clinic || trimmed.isEmpty())
        return Outcome::refused();
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    // Only a copy is renamed here. The list is read back whether or not the save worked, so it
    // shows the name the store really holds.
    clinic->name = trimmed;
    const Outcome saved
        = m_session.writeOrAlert(tr("Couldn't save changes."), [&] { m_session.store().saveClinic(*clinic); });
    setClinics(readClinics());
    return saved;
}

void ClinicsController::setActiveClinic(const QUuid& id)
{
    m_session.setActiveClinicID(id);
    // Remembers the choice for the next setUp. The selection is dropped before the patients are
    // read again, as it was made under the clinic being left.
    m_settings.preferences().storeActiveClinicID(id);
    m_patients.forgetSelection();
    m_patients.reload();
}

Outcome ClinicsController::deleteClinic(const QUuid& id)
{
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    if (m_clinics.size() <= 1)
        return m_session.report(Outcome::refused(tr("You can't delete your only clinic.")));
    // The check above leaves at least two clinics, so one with another ID is found and needs no
    // test against the end. It is the first in list order: of A, B and C, deleting A makes B the
    // heir, and deleting B makes A the heir.
    const auto heir
        = std::find_if(m_clinics.cbegin(), m_clinics.cend(), [&](const Clinic& clinic) { return clinic.id != id; });
    const QUuid heirID = heir->id;
    // A clinic whose patients could not all move stays, so that none of them is left without one.
    if (const Outcome moved = movePatients(id, heirID); !moved)
        return moved;
    if (const Outcome deleted
        = m_session.writeOrAlert(tr("Couldn't delete the clinic."), [&] { m_session.store().deleteClinic(id); });
        !deleted)
        return deleted;
    // The logo goes only after the store has dropped the clinic, so a failed deletion keeps it.
    QFile::remove(LibraryLayout::clinicLogoPath(m_session.dataDirectory(), id));
    setClinics(readClinics());
    // setActiveClinic reloads the patients itself. Otherwise they are reloaded here, as the active
    // clinic may be the heir that just received more of them.
    if (m_session.activeClinicID() == id)
        setActiveClinic(heirID);
    else
        m_patients.reload();
    return Outcome::done();
}

Outcome ClinicsController::movePatients(const std::optional<QUuid>& fromClinicID, const QUuid& toClinicID)
{
    LibraryStore& store = m_session.store();
    return m_session.writeOrAlert(tr("Couldn't move the clinic's patients."), [&] {
        // Trashed patients move too, so that one brought back later does not name a deleted
        // clinic.
        for (Patient patient : store.allPatients() + store.trashedPatients()) {
            if (patient.clinicID != fromClinicID)
                continue;
            patient.clinicID = toClinicID;
            store.save(patient);
        }
    });
}

std::optional<QImage> ClinicsController::clinicLogo() const
{
    const std::optional<QUuid>& clinicID = m_session.activeClinicID();
    if (!clinicID)
        return std::nullopt;
    return ImageCodec::decode(LibraryLayout::clinicLogoPath(m_session.dataDirectory(), *clinicID));
}

QUrl ClinicsController::clinicLogoUrl() const
{
    // The file is decoded, not just looked for, so one that is missing or unreadable gives an
    // empty URL. A decoded logo also means there is an active clinic, which the dereference below
    // relies on.
    if (!clinicLogo())
        return {};
    return QUrl::fromLocalFile(LibraryLayout::clinicLogoPath(m_session.dataDirectory(), *m_session.activeClinicID()));
}

void ClinicsController::pickClinicLogo()
{
    // The ID is taken before the question and handed to the callback, so the logo goes to the
    // clinic that was active when the user asked, even if another is active by the time a file is
    // chosen.
    const std::optional<QUuid> clinicID = m_session.activeClinicID();
    Prompter* prompter = m_session.prompter();
    if (!clinicID || !prompter || m_session.refuseChange())
        return;
    prompter->openFile(tr("Choose logo"),
                       {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                        QStringLiteral("*.heic"), QStringLiteral("*.heif"), QStringLiteral("*.tif"),
                        QStringLiteral("*.tiff"), QStringLiteral("*.webp"), QStringLiteral("*.bmp"),
                        QStringLiteral("*.gif")},
                       this, [this, clinicID = *clinicID](std::optional<QString> file) {
                           if (file)
                               m_session.report(setClinicLogo(clinicID, *file));
                       });
}

Outcome ClinicsController::setClinicLogo(const QUuid& clinicID, const QString& file)
{
    const std::optional<QImage> image = ImageCodec::decode(file);
    // Whatever format was picked, the logo is stored as PNG. Decoding and encoding both finish
    // before the file is touched.
    const std::optional<QByteArray> png
        = image ? ImageCodec::encode(*image, ImageCodec::ImageFormat::png) : std::nullopt;
    // A file that is no image changes nothing, without a word in the window.
    if (!png)
        return m_session.report(Outcome::refused());
    // The previous logo, if any, stays when writing fails.
    const Outcome written = m_session.writeOrAlert(tr("Couldn't save the logo."), [&] {
        FileAccess::writeAtomically(LibraryLayout::clinicLogoPath(m_session.dataDirectory(), clinicID), *png);
    });
    Q_EMIT clinicLogoChanged();
    return written;
}

Outcome ClinicsController::removeClinicLogo()
{
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    Outcome outcome = Outcome::done();
    if (const std::optional<QUuid>& clinicID = m_session.activeClinicID()) {
        QFile logo(LibraryLayout::clinicLogoPath(m_session.dataDirectory(), *clinicID));
        // A logo that does not exist counts as removed. The QFile object is kept so that its error
        // text is at hand when removal fails.
        if (logo.exists() && !logo.remove())
            outcome = m_session.report(Outcome::failed(tr("Couldn't remove the logo: %1").arg(logo.errorString())));
    }
    Q_EMIT clinicLogoChanged();
    return outcome;
}

QString ClinicsController::qmlActiveClinicID() const
{
    return QmlValues::idText(m_session.activeClinicID());
}

QVariant ClinicsController::qmlActiveClinic() const
{
    return ClinicValue::variant(activeClinic());
}

} // namespace calipra
