#pragma once

#include "Calipra/App/Outcome.h"
#include "CalipraKit/Records/Clinic.h"

#include <QImage>
#include <QObject>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <optional>

namespace calipra {

class LibrarySession;
class PatientsController;
class SettingsController;

// The practice's clinics: which one is active, their names and logos. Every patient belongs to one.
class ClinicsController : public QObject {
    Q_OBJECT

    Q_PROPERTY(QString activeClinicID READ qmlActiveClinicID NOTIFY activeClinicIDChanged)
    Q_PROPERTY(QVariant activeClinic READ qmlActiveClinic NOTIFY activeClinicChanged)
    Q_PROPERTY(QString clinicName READ clinicName WRITE setClinicName NOTIFY activeClinicChanged)
    // The active clinic's logo file, or an empty URL when it has none. The file is rewritten in
    // place, so an image showing it must not cache.
    Q_PROPERTY(QUrl clinicLogoUrl READ clinicLogoUrl NOTIFY clinicLogoChanged)

public:
    ClinicsController(LibrarySession& session, SettingsController& settings, PatientsController& patients,
                      QObject* parent = nullptr);

    // Reads the clinics and makes the one active that was last time, else the first. A library from
    // before clinics existed gets its first clinic here.
    void setUp();
    // Reads the clinics again, as another process may have changed them; an active clinic that is
    // gone gives way to the first.
    void reload();

    [[nodiscard]] const QList<Clinic>& clinics() const { return m_clinics; }
    [[nodiscard]] std::optional<Clinic> activeClinic() const;
    [[nodiscard]] QString clinicName() const;
    // Renames the active clinic, as renameActiveClinic does.
    void setClinicName(const QString& name);
    [[nodiscard]] std::optional<QImage> clinicLogo() const;
    [[nodiscard]] QUrl clinicLogoUrl() const;

    Q_INVOKABLE [[nodiscard]] Outcome addClinic(const QString& name);
    Q_INVOKABLE [[nodiscard]] Outcome renameActiveClinic(const QString& name);
    Q_INVOKABLE [[nodiscard]] Outcome deleteClinic(const QUuid& id);
    Q_INVOKABLE void setActiveClinic(const QUuid& id);
    Q_INVOKABLE void pickClinicLogo();
    Q_INVOKABLE [[nodiscard]] Outcome removeClinicLogo();

Q_SIGNALS:
    void clinicsChanged();
    void activeClinicIDChanged();
    void activeClinicChanged();
    // The active clinic changed or its logo file was written or removed.
    void clinicLogoChanged();

private:
    void createFirstClinic();
    void setClinics(const QList<Clinic>& clinics);
    [[nodiscard]] QList<Clinic> readClinics() const;
    // Writes the image file as the clinic's logo; a file that does not read changes nothing.
    Outcome setClinicLogo(const QUuid& clinicID, const QString& file);
    // Moves every patient of one clinic, live or trashed, to another.
    Outcome movePatients(const std::optional<QUuid>& fromClinicID, const QUuid& toClinicID);
    [[nodiscard]] QString qmlActiveClinicID() const;
    [[nodiscard]] QVariant qmlActiveClinic() const;

    LibrarySession& m_session;
    SettingsController& m_settings;
    PatientsController& m_patients;
    QList<Clinic> m_clinics;
};

} // namespace calipra
