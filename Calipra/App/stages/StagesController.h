#pragma once

#include "Calipra/App/Outcome.h"
#include "CalipraKit/Records/Series.h"

#include <QObject>
#include <QStringList>

namespace calipra {

class LibrarySession;
class PatientsController;

// The treatment stages of the patient on show: which one is shown, and adding, renaming and deleting
// them. QML reads stages as their labels.
class StagesController : public QObject {
    Q_OBJECT

    Q_PROPERTY(QString stage READ qmlStage WRITE qmlSetStage NOTIFY stageChanged)
    Q_PROPERTY(QStringList displayStages READ qmlDisplayStages NOTIFY displayStagesChanged)

public:
    StagesController(LibrarySession& session, PatientsController& patients, QObject* parent = nullptr);

    // The defaults and the stages of the selected patient's series, in display order.
    [[nodiscard]] QList<SeriesStage> availableStages() const;
    // Every series of the selected patient, by stage label in plain string order.
    [[nodiscard]] QList<Series> allSeries() const;

    Q_INVOKABLE [[nodiscard]] Outcome addStage();
    Q_INVOKABLE [[nodiscard]] Outcome renameStage(const QString& stage, const QString& newName);
    // Deletes the stage's series and its photo files, then shows the stage before it (the one
    // after, for the first), never jumping back to the start of a long treatment.
    Q_INVOKABLE [[nodiscard]] Outcome deleteStage(const QString& stage);
    // How many photos the selected patient's series at the stage holds, sorted or not.
    [[nodiscard]] Q_INVOKABLE int photoCount(const QString& stage) const;

Q_SIGNALS:
    void stageChanged();
    void displayStagesChanged();

private:
    [[nodiscard]] QString qmlStage() const;
    void qmlSetStage(const QString& stage);
    [[nodiscard]] QStringList qmlDisplayStages() const;

    LibrarySession& m_session;
    PatientsController& m_patients;
};

} // namespace calipra
