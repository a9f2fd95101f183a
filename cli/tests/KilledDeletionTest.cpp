#include "CliLibrary.h"

#include "CalipraKit/Records/Uuid.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <random>
#include <unistd.h>

namespace {

const QString kPhotos = QStringLiteral("/work/shared/photos/intraoral/");
constexpr int kPhotosPerStage = 400;
const QStringList kExtraStages{"T1", "T2", "T3"};

// A purge or a stage delete killed (SIGKILL) at random moments: whenever it dies, the next
// command that writes, or `check --repair`, leaves no file of what was deleted and loses no other
// photo. The library is made once, with many photos per stage so that a kill often lands while
// the files go, and copied afresh for every run.
class KilledDeletion : public CliLibrary {
protected:
    void SetUp() override
    {
        CliLibrary::SetUp();
        if (!QFileInfo::exists(kPhotos))
            GTEST_SKIP() << "the shared photos are not here";
        // P1 is purged from the trash, a stage of P3 is deleted, P2 stands by.
        for (const QString& code : {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}) {
            succeed({"patients", "add", code});
            succeed({"import", code, kPhotos + "patient1-buccalRight.png", "--slot", "buccalRight"});
        }
        for (const QString& stage : kExtraStages) {
            addStageWithPhotos("P1", stage);
            addStageWithPhotos("P3", stage);
        }
        succeed({"patients", "trash", "P1"});
        ASSERT_EQ(run({"check"}).exitCode, 0) << "the made library is consistent";
        ASSERT_TRUE(copyFolder(dataDirectory(), pristine()));
    }

    [[nodiscard]] QString pristine() const { return outsideFile("pristine"); }
    [[nodiscard]] QString photoFolder() const { return dataDirectory() + "/Library"; }

    // A series of the patient at the stage, holding many unsorted photos: hard links of the
    // patient's one imported file, each under a name of its own.
    void addStageWithPhotos(const QString& code, const QString& stage) const
    {
        const QString patientID = query("SELECT id FROM patients WHERE code = '" + code + "'");
        const QString json
            = query("SELECT photosJSON FROM series WHERE stage = 'T0' AND patientID = '" + patientID + "'");
        const QJsonObject model = parseJson(json.toUtf8()).array().first().toObject();
        const QString source = photoFolder() + "/" + model["fileRef"].toString();
        QJsonArray photos;
        for (int index = 0; index < kPhotosPerStage; ++index) {
            QJsonObject photo = model;
            photo.remove("slot");
            photo["id"] = calipra::uuidText(QUuid::createUuid());
            photo["fileRef"] = calipra::uuidText(QUuid::createUuid()) + ".png";
            ASSERT_EQ(::link(QFile::encodeName(source).constData(),
                             QFile::encodeName(photoFolder() + "/" + photo["fileRef"].toString()).constData()),
                      0);
            photos.append(photo);
        }
        static_cast<void>(query(QStringLiteral("INSERT INTO series (id, patientID, stage, date, notes, photosJSON) "
                                               "VALUES ('%1', '%2', '%3', 0, '', '%4')")
                                    .arg(calipra::uuidText(QUuid::createUuid()), patientID, stage,
                                         QString::fromUtf8(QJsonDocument(photos).toJson(QJsonDocument::Compact)))));
    }

    static bool copyFolder(const QString& from, const QString& to)
    {
        QDir(to).removeRecursively();
        return runProgram("cp", {"-a", from, to}).exitCode == 0;
    }

    // The files the records of one patient, or of one of its stages, name.
    [[nodiscard]] QSet<QString> filesOf(const QString& code, const QString& stage = {}) const
    {
        QSet<QString> files;
        const QString rows
            = query("SELECT photosJSON FROM series JOIN patients ON patients.id = series.patientID "
                    "WHERE patients.code = '"
                    + code + "'" + (stage.isEmpty() ? QString() : " AND series.stage = '" + stage + "'"));
        for (const QString& list : rows.split('\n', Qt::SkipEmptyParts)) {
            for (const QJsonValue& photo : parseJson(list.toUtf8()).array())
                files.insert(photo.toObject()["fileRef"].toString());
        }
        return files;
    }

    [[nodiscard]] QSet<QString> filesInFolder() const
    {
        const QStringList names = QDir(photoFolder()).entryList(QDir::Files | QDir::Hidden);
        return QSet<QString>(names.cbegin(), names.cend());
    }
};

struct Deletion {
    const char* name;
    QStringList command;
    QString code;
    // The stage that goes; the whole patient when empty.
    QString stage;
};

TEST_F(KilledDeletion, NoFileOfWhatWasDeletedOutlivesTheNextStart)
{
    const QList<Deletion> deletions{
        {"purge", {"patients", "purge", "P1"}, "P1", {}},
        {"stage delete", {"stages", "delete", "P3", "T2"}, "P3", "T2"},
    };
    constexpr int kRounds = 24;
    std::mt19937 random(20270104);
    int midDeletion = 0;
    for (const Deletion& deletion : deletions) {
        ASSERT_TRUE(copyFolder(pristine(), dataDirectory()));
        const QSet<QString> deleted = filesOf(deletion.code, deletion.stage);
        const QSet<QString> kept = filesInFolder() - deleted;
        ASSERT_EQ(deleted.size(), deletion.stage.isEmpty() ? 1 + 3 * kPhotosPerStage : kPhotosPerStage);
        // Kills fall over the latter part of a whole run, where the records and files go.
        const qint64 whole = runKilledAfter(deletion.command, 60000).milliseconds;
        std::uniform_int_distribution<int> delay(static_cast<int>(whole * 4 / 10), static_cast<int>(whole));
        for (int round = 0; round < kRounds; ++round) {
            ASSERT_TRUE(copyFolder(pristine(), dataDirectory()));
            runKilledAfter(deletion.command, delay(random));
            midDeletion += !(filesInFolder() & deleted).isEmpty() && filesOf(deletion.code, deletion.stage).isEmpty();

            // Every other round the next writer is an ordinary command, else the repair.
            const bool repair = round % 2 == 1;
            const std::string context = std::string(deletion.name) + ", round " + std::to_string(round)
                                        + (repair ? ", then check --repair" : ", then patients add");
            if (repair)
                EXPECT_EQ(run({"check", "--repair"}).exitCode, 0) << context;
            else
                succeed({"patients", "add", QStringLiteral("Q%1").arg(round)});
            const QSet<QString> now = filesInFolder();
            if (filesOf(deletion.code, deletion.stage).isEmpty()) {
                EXPECT_TRUE((now & deleted).isEmpty()) << context << ": " << (now & deleted).size() << " files left";
            } else {
                EXPECT_EQ(now & deleted, deleted) << context << ": a deletion that did not happen took files";
            }
            EXPECT_EQ(now & kept, kept) << context << ": another photo is gone";
            const CliResult check = run({"check"});
            EXPECT_EQ(check.exitCode, 0) << context << "\n" << check.standardOutput.toStdString();
        }
    }
    EXPECT_GE(midDeletion, 1) << "no kill landed after the records went and before the files had";
}

TEST_F(KilledDeletion, RepairDeletesOnlyTheFilesOfDeletionsAndMovesOtherOrphans)
{
    // A purge whose files were never deleted, as a kill leaves it, beside a stray file.
    ASSERT_TRUE(copyFolder(pristine(), dataDirectory()));
    const QSet<QString> purged = filesOf("P1");
    const QString patientID = query("SELECT id FROM patients WHERE code = 'P1'");
    static_cast<void>(query("INSERT INTO deletedPhotoFiles (fileRef) SELECT json_extract(photo.value, '$.fileRef') "
                            "FROM series, json_each(series.photosJSON) AS photo WHERE series.patientID = '"
                            + patientID + "'; DELETE FROM series WHERE patientID = '" + patientID
                            + "'; DELETE FROM patients WHERE id = '" + patientID + "'"));
    QFile stray(photoFolder() + "/stray.png");
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("not a photo of a deleted patient");
    stray.close();

    const CliResult check = run({"check"});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.standardOutput.contains("file of a deleted patient or stage: ")) << check.standardOutput.data();
    EXPECT_TRUE(check.standardOutput.contains("orphan: stray.png")) << check.standardOutput.data();

    const CliResult repair = run({"check", "--repair"});
    EXPECT_EQ(repair.exitCode, 0) << repair.standardOutput.data();
    EXPECT_TRUE((filesInFolder() & purged).isEmpty());
    EXPECT_TRUE(repair.standardOutput.contains("moved orphan: stray.png")) << repair.standardOutput.data();
    EXPECT_EQ(filesInFolder(), filesOf("P2") + filesOf("P3")) << "the other patients' photos stay";
    EXPECT_EQ(query("SELECT count(*) FROM deletedPhotoFiles"), "0");
}

} // namespace
