#include "CliLibrary.h"

#include "CalipraKit/tests/support/DicomTools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <ostream>

namespace {

// Words no export draws by chance, so that finding one means the patient's record leaked.
const QString kRareName = QStringLiteral("Quillfeather Zanzibarova");
const QString kRareNote = QStringLiteral("Vexbridgeling");
const QString kRareClinic = QStringLiteral("Harborwickton Orthodontics");
const QStringList kBirthDateSpellings{"20100312", "2010-03-12", "12 Mar 2010", "12.03.2010", "03/12/2010"};

struct ExportCase {
    const char* kind;
    // Written into a folder rather than one file.
    bool intoFolder;
};

void PrintTo(const ExportCase& exported, std::ostream* out)
{
    *out << exported.kind;
}

std::string caseName(const ::testing::TestParamInfo<ExportCase>& info)
{
    return QString::fromLatin1(info.param.kind).replace('-', '_').toStdString();
}

// What an independent reader finds in a file, as text, plus its raw bytes read as text.
QString readersText(const QString& file)
{
    QFile raw(file);
    QString text = raw.open(QIODevice::ReadOnly) ? QString::fromLatin1(raw.readAll()) : QString();
    // PDFs keep their metadata in UTF-16.
    text += QString::fromLatin1(QString(text).remove(QChar(0)).toLatin1());
    QProcess reader;
    reader.setProcessChannelMode(QProcess::MergedChannels);
    if (file.endsWith(".pdf"))
        reader.start("pdftotext", {file, "-"});
    else if (file.endsWith(".dcm"))
        reader.start("dcmdump", {"-M", file});
    else
        reader.start("exiftool", {"-a", "-G1", "-u", file});
    EXPECT_TRUE(reader.waitForFinished(60000)) << file.toStdString();
    return text + QString::fromUtf8(reader.readAll());
}

// The patient's record made as identifying as it can be: a name, a date of birth, notes and a
// branded clinic, and photos at two stages, one of them a face.
class IdentifyingLibrary : public CliLibrary {
protected:
    void SetUp() override
    {
        CliLibrary::SetUp();
        succeed({"patients", "add", "P1"});
        succeed({"patients", "edit", "P1", "--name", kRareName, "--notes", "Bruxism; see " + kRareNote, "--dob",
                 "2010-03-12"});
        succeed({"clinics", "rename", kRareClinic});
        for (const char* stage : {"T0", "T1"}) {
            succeed({"import", "P1", "/usr/lib/python3/dist-packages/skimage/data/astronaut.png", "--slot",
                     "frontalRest", "--stage", stage});
            succeed({"import", "P1", CALIPRA_REAL_PHOTO_DIR "/intraoral/patient1-buccalLeft.png", "--slot",
                     "buccalLeft", "--stage", stage});
        }
    }


    // Every file the export wrote.
    QStringList exportFiles(const ExportCase& exported, bool anonymise) const
    {
        const QString out = outsideFile(QStringLiteral("out-%1-%2").arg(exported.kind).arg(anonymise));
        QStringList arguments{"export", exported.kind};
        const QString kind = QString::fromLatin1(exported.kind);
        if (kind == "batch" || kind == "batch-all") {
            EXPECT_TRUE(QDir().mkpath(out));
            arguments << out;
            if (kind == "batch")
                arguments << "P1";
        } else {
            arguments << "P1";
            if (kind == "before-after")
                arguments << "T0"
                          << "T1";
            arguments << "-o"
                      << (exported.intoFolder ? out
                                              : out
                                                    + (kind == "abo"         ? ".jpg"
                                                       : kind == "sheet-png" ? ".png"
                                                                             : ".pdf"));
        }
        if (anonymise)
            arguments << "--anonymise";
        const CliResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 0) << arguments.join(' ').toStdString() << ": "
                                      << result.standardError.toStdString();

        QStringList files;
        if (!exported.intoFolder) {
            files.append(arguments.at(arguments.indexOf("-o") + 1));
            return files;
        }
        for (QDirIterator found(out, QDir::Files, QDirIterator::Subdirectories); found.hasNext();)
            files.append(found.next());
        EXPECT_FALSE(files.isEmpty()) << exported.kind;
        return files;
    }
};

class AnonymisedExports : public IdentifyingLibrary, public ::testing::WithParamInterface<ExportCase> { };

QStringList identifyingWordsIn(const QString& text)
{
    QStringList found;
    for (const QString& word :
         QStringList{"Quillfeather", "Zanzibarova", kRareNote, "Harborwickton"} + kBirthDateSpellings) {
        if (text.contains(word, Qt::CaseInsensitive))
            found.append(word);
    }
    return found;
}

// GIVEN a patient with a rare name, a date of birth, notes and a branded clinic WHEN each kind of
// export is made anonymised THEN no reader (nor a plain byte search) finds any of them in any file.
TEST_P(AnonymisedExports, TellNothingButTheCode)
{
    for (const QString& file : exportFiles(GetParam(), true))
        EXPECT_EQ(identifyingWordsIn(readersText(file)), QStringList()) << file.toStdString();
}

// The readers are shown to find the record where an export tells it: without anonymising, the
// report and the DICOM files name the patient.
TEST_F(IdentifyingLibrary, WithoutAnonymisingTheReportAndDicomNameThePatient)
{
    for (const ExportCase& exported : {ExportCase{"report", false}, ExportCase{"dicom", true}}) {
        QString everything;
        for (const QString& file : exportFiles(exported, false))
            everything += readersText(file);
        EXPECT_TRUE(everything.contains(kRareName)) << exported.kind;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AnonymisedExports,
                         ::testing::Values(ExportCase{"abo", false}, ExportCase{"sheet-png", false},
                                           ExportCase{"sheet-pdf", false}, ExportCase{"report", false},
                                           ExportCase{"slides", false}, ExportCase{"print-pdf", false},
                                           ExportCase{"before-after", false}, ExportCase{"dicom", true},
                                           ExportCase{"images", true}, ExportCase{"batch", true},
                                           ExportCase{"batch-all", true}),
                         caseName);

// An anonymised DICOM file says so, names the patient by the code and leaves out the date of
// birth; one that is not anonymised carries the name and the date of birth recorded, and both
// date the study by the stage.
TEST_F(IdentifyingLibrary, DicomIdentityFollowsTheConfidentialityProfile)
{
    for (const bool anonymise : {false, true}) {
        const QString folder = outsideFile(anonymise ? "anonymised" : "named");
        QStringList arguments{"export", "dicom", "P1", "-o", folder};
        if (anonymise)
            arguments << "--anonymise";
        succeed(arguments);
        const QString file = QDir(folder).filePath("P1_T0_01_frontalRest.dcm");
        EXPECT_EQ(calipra::test::DicomTools::validationErrors(file), QStringList()) << anonymise;
        const QString dump = calipra::test::DicomTools::dump(file);
        EXPECT_TRUE(dump.contains(anonymise ? "(0010,0010) PN [P1]" : "(0010,0010) PN [" + kRareName + "]"));
        EXPECT_TRUE(dump.contains("(0010,0020) LO [P1]"));
        EXPECT_EQ(dump.contains("(0010,0030) DA [20100312]"), !anonymise);
        EXPECT_EQ(dump.contains("(0012,0062) CS [YES]"), anonymise);
        EXPECT_EQ(dump.contains("(0008,0100) SH [113100]"), anonymise);
        EXPECT_FALSE(dump.contains("(0008,0020) DA (no value available)")) << dump.toStdString();
        EXPECT_FALSE(dump.contains("(0008,0030) TM (no value available)")) << dump.toStdString();
    }
}

} // namespace
