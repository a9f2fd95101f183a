#pragma once

#include "Calipra/App/AppModel.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace calipra {

// What the detail header says about the selected patient and the series on screen: the title,
// the subtitle, the progress of the series' photographic slots, and whether the stage on
// screen is one of the predefined ones.
class PatientSummary : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The display name, else the code; empty without a selected patient.
    Q_PROPERTY(QString title READ title NOTIFY patientChanged)
    // The age and the notes; empty when the patient has neither.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY patientChanged)
    Q_PROPERTY(bool hasSeries READ hasSeries NOTIFY seriesChanged)
    // Filled photographic slots of the series; radiographs never count.
    Q_PROPERTY(int filledPhotos READ filledPhotos NOTIFY seriesChanged)
    Q_PROPERTY(int photosToGo READ photosToGo NOTIFY seriesChanged)
    Q_PROPERTY(bool complete READ complete NOTIFY seriesChanged)
    Q_PROPERTY(int photoSlotCount READ photoSlotCount CONSTANT)
    // T0, T1 and T2 cannot be deleted.
    Q_PROPERTY(bool stagePredefined READ stagePredefined NOTIFY stageChanged)

public:
    explicit PatientSummary(QObject* parent = nullptr);

    [[nodiscard]] AppModel* model() const { return m_model; }
    void setModel(AppModel* model);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool hasSeries() const;
    [[nodiscard]] int filledPhotos() const;
    [[nodiscard]] int photosToGo() const;
    [[nodiscard]] bool complete() const;
    [[nodiscard]] static int photoSlotCount();
    [[nodiscard]] bool stagePredefined() const;

Q_SIGNALS:
    void modelChanged();
    void patientChanged();
    void seriesChanged();
    void stageChanged();

private:
    QPointer<AppModel> m_model;
};

} // namespace calipra
