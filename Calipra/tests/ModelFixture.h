#pragma once

#include "Calipra/App/AppModel.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/ScriptedPrompter.h"
#include "Calipra/App/SettingsFile.h"
#include "CalipraKit/Store/LibraryStore.h"
#include "CalipraKit/tests/RecordFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace calipra::testing {

// Every case gets its own data folder and settings file, so nothing touches the user's.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    [[nodiscard]] QString dataDirectory() const { return m_root.filePath(QStringLiteral("Calipra")); }
    [[nodiscard]] QString settingsFile() const { return m_root.filePath(QStringLiteral("settings.json")); }
    // A file beside the library, for files the user picks.
    [[nodiscard]] QString outsideFile(const QString& name) const { return m_root.filePath(name); }

    [[nodiscard]] std::unique_ptr<AppModel> startModel()
    {
        return std::make_unique<AppModel>(dataDirectory(), settingsFile(), &m_prompter);
    }

    // A second connection to the model's database, for arranging and checking rows.
    [[nodiscard]] LibraryStore openStore() const
    {
        QDir().mkpath(dataDirectory());
        return LibraryStore(LibraryLayout::databasePath(dataDirectory()));
    }

    // Runs SQL on the database file with sqlite3, as another tool would, and returns what it printed.
    QString runSqlite(const QString& sql) const
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {"-batch", "-noheader", LibraryLayout::databasePath(dataDirectory()), sql});
        EXPECT_TRUE(sqlite.waitForFinished(30000));
        EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }

    [[nodiscard]] std::unique_ptr<QSettings> openSettings() const { return SettingsFile::open(settingsFile()); }

    // A series of the patient holding a photo file in each of the slots, saved in the store.
    Series storeSeriesWithFiles(const QUuid& patientID, const QString& stage, const QList<ABOSlot>& filled) const
    {
        Series series{QUuid::createUuid(), patientID, SeriesStage{stage}, Timestamp::now(), QString(), {}};
        for (const ABOSlot slot : filled) {
            series.assign(photoRecord(slot));
            QFile file(QDir(LibraryLayout::photoDirectory(dataDirectory())).filePath(series.photos.last().fileRef));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("photo") == 5);
        }
        openStore().save(series);
        return series;
    }

    [[nodiscard]] bool photoFileExists(const PhotoRecord& photo) const
    {
        return QFileInfo::exists(QDir(LibraryLayout::photoDirectory(dataDirectory())).filePath(photo.fileRef));
    }

    ScriptedPrompter m_prompter;

private:
    QTemporaryDir m_root;
};

// Names the cases of a parameterised test after their `description`.
struct ByDescription {
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& testCase) const
    {
        return testCase.param.description;
    }
};

// Adds a patient through the model and returns its id (the model selects the new patient).
inline QUuid addPatient(AppModel& model, const QString& code)
{
    EXPECT_TRUE(model.patients().addPatient(code));
    return model.session().selectedPatientID().value_or(QUuid());
}

inline QStringList codes(const QList<Patient>& patients)
{
    QStringList result;
    for (const Patient& patient : patients)
        result.append(patient.code);
    return result;
}

inline QStringList labels(const QList<SeriesStage>& stages)
{
    QStringList result;
    for (const SeriesStage& stage : stages)
        result.append(stage.rawValue);
    return result;
}

inline std::optional<Series> seriesAt(const LibraryStore& store, const QUuid& patientID, const QString& stage)
{
    const QList<Series> all = store.series(patientID);
    const auto found
        = std::find_if(all.cbegin(), all.cend(), [&](const Series& series) { return series.stage.rawValue == stage; });
    return found != all.cend() ? std::optional(*found) : std::nullopt;
}

} // namespace calipra::testing
