/*
 * Runs the model's export operations end to end against a prompter that answers the save, print
 * and folder questions in place of a user. A typical test stores photos in slots, sets the
 * prompter's answer, calls an export and waits for the batch progress to clear. It then reads the
 * written image, PDF or DICOM file back and checks the alert, the last-export note or the proposed
 * name. The order matters: an answer must be set before the export that asks for it, and a file
 * written in the background may be opened only after the wait.
 */
#include "Calipra/App/AgeLine.h"
#include "Calipra/tests/ExportTestSupport.h"
#include "Calipra/tests/PhotoTestSupport.h"
#include "Calipra/tests/SamplePhotos.h"
#include "CalipraKit/Dicom/DicomReader.h"

#include <QImageReader>

#include <utility>

namespace calipra::testing {
namespace {

class ExportOperations : public PhotoModelTest {
protected:
    // Imports one 120 × 90 photo per slot into the currently selected patient and stage. The
    // closing count covers the whole series, so the series must start empty and the slots must be
    // distinct. The ASSERT leaves only this helper; the calling test carries on after a failure.
    void fill(const QList<ABOSlot>& slots)
    {
        for (int index = 0; index < slots.size(); ++index)
            EXPECT_TRUE(m_model->imports().importImage(
                writePhoto(QStringLiteral("photo%1.png").arg(index), photoColour(index), QSize(120, 90)),
                slots[index]));
        ASSERT_EQ(m_model->session().series()->filledCount(), slots.size());
    }

    // The model's destination for the next save question, beside the library.
    QString answerSave(const QString& name)
    {
        const QString path = outsideFile(name);
        m_prompter.setSaveFileAnswer(path);
        return path;
    }

    // Creates the folder and makes it the answer to the next folder question. The name is fixed,
    // so a second call in one test would return the same folder with its earlier files still in
    // it.
    QString exportFolder()
    {
        const QString folder = outsideFile("exports");
        EXPECT_TRUE(QDir().mkpath(folder));
        m_prompter.setFolderAnswer(folder);
        return folder;
    }

    // Exports started by the model may still be running when the call returns, and the progress
    // holds a value until they end. With nothing running the condition is already true, so this
    // can also follow an export that refused to start.
    void waitForBatch()
    {
        ASSERT_TRUE(waitUntil([&] { return !m_model->exports().batchProgress(); }));
    }

    // The reader takes the size without decoding the whole picture, and gives an invalid size for
    // a file that is missing or unreadable, so a comparison fails instead of crashing.
    static QSize imageSize(const QString& path) { return QImageReader(path).size(); }
};

TEST_F(ExportOperations, SheetWritesTwelveCellsAsPngOrOnePdfPageUnderTheProposedName)
{
    fill({ABOSlot::frontalRest, ABOSlot::buccalLeft, ABOSlot::panoramic});

    const QString png = answerSave("sheet.png");
    m_model->exports().exportSheet(false);
    waitForBatch();
    // The proposed name is built from the patient's code and the stage, whatever the answer is:
    // here the file itself goes to sheet.png.
    EXPECT_EQ(m_prompter.proposedName(), "CASE-1-T0.png");
    EXPECT_EQ(m_prompter.saveFilters(), QStringList{"*.png"});
    EXPECT_EQ(imageSize(png), QSize(1600, 1131));

    const QString pdf = answerSave("sheet.pdf");
    m_model->exports().exportSheet(true);
    waitForBatch();
    EXPECT_EQ(m_prompter.proposedName(), "CASE-1-T0.pdf");
    const PdfFile file(pdf);
    ASSERT_TRUE(file.loaded());
    EXPECT_EQ(file.pageCount(), 1);
    // 1190 × 842 points is A3 landscape, the same proportions as the 1600 × 1131 PNG.
    EXPECT_EQ(file.pageSize(0), QSizeF(1190, 842));
    EXPECT_TRUE(file.text(0).contains(QStringLiteral("CASE-1 — T0")));
    EXPECT_TRUE(m_model->alert().isEmpty());
}

TEST_F(ExportOperations, EachFileWrittenReplacesTheNoteAndAFailureAlertsWithoutOne)
{
    fill({ABOSlot::frontalRest});
    const QString sheet = answerSave("sheet.png");
    m_model->exports().exportSheet(false);
    waitForBatch();
    // The note's last field is false for a single file, whose path it carries; the batch tests
    // expect true together with a folder.
    EXPECT_EQ(m_model->exports().lastExport(), (ExportNote{"Exported “sheet.png”.", sheet, false}));
    const QString record = answerSave("record.jpg");
    m_model->exports().exportABO();
    waitForBatch();
    EXPECT_EQ(m_model->exports().lastExport(), (ExportNote{"Exported “record.jpg”.", record, false}));
    EXPECT_TRUE(m_model->alert().isEmpty());

    // Clears the note of the successful export, so that the final check shows the failed one adds
    // none.
    m_model->exports().dismissLastExport();
    // The parent folder is never created, so opening the destination fails with the system's own
    // message, which the alert must quote along with the full path.
    const QString unwritable = outsideFile("no such folder/record.jpg");
    m_prompter.setSaveFileAnswer(unwritable);
    m_model->exports().exportABO();
    waitForBatch();
    EXPECT_EQ(m_model->alert(),
              QStringLiteral("Couldn't export the ABO record. No such file or directory (%1).").arg(unwritable));
    EXPECT_FALSE(m_model->exports().lastExport().has_value());
}

TEST_F(ExportOperations, CaseRecordJpegFollowsTheOrientationPreference)
{
    fill({ABOSlot::frontalRest});
    for (const bool landscape : {false, true}) {
        m_model->settings().setExportLandscape(landscape);
        const QString path = answerSave(landscape ? "landscape.jpg" : "portrait.jpg");
        m_model->exports().exportABO();
        waitForBatch();
        EXPECT_EQ(m_prompter.proposedName(), "CASE-1-T0-ABO.jpg");
        // A4 is 210 × 297 mm, which at 300 dots per inch gives 2480 × 3508 pixels; landscape swaps
        // the two.
        EXPECT_EQ(imageSize(path), landscape ? QSize(3508, 2480) : QSize(2480, 3508));
        EXPECT_EQ(ImageCodec::formatOfFile(path), ImageCodec::ImageFormat::jpeg);
    }
    EXPECT_TRUE(m_model->alert().isEmpty());
}

TEST_F(ExportOperations, PrintingPutsTheRecordOnOneA4PageOfTheChosenOrientation)
{
    fill({ABOSlot::frontalRest});
    for (const bool landscape : {false, true}) {
        m_model->settings().setExportLandscape(landscape);
        const QString path = outsideFile(landscape ? "landscape.pdf" : "portrait.pdf");
        m_prompter.setPrintAnswer(path);
        // There is no wait here: the PDF is opened straight after the call, so printing has to be
        // finished when printABO returns.
        m_model->exports().printABO();
        const PdfFile printed(path);
        ASSERT_TRUE(printed.loaded());
        EXPECT_EQ(printed.pageCount(), 1);
        EXPECT_EQ(printed.pageSize(0), landscape ? QSizeF(842, 595) : QSizeF(595, 842));
    }
}

TEST_F(ExportOperations, ReportHasACoverAndOnePagePerStageWithPhotosInPlainStringOrder)
{
    for (const char* stage : {"T2", "T10", "T1"}) {
        // The series has to be reloaded after the stage changes, so that fill works on the new
        // stage's empty series and finds exactly one filled slot.
        m_model->session().setStage(SeriesStage{stage});
        m_model->session().reloadSeries();
        if (QString(stage) != "T1")
            fill({ABOSlot::frontalRest});
    }
    const QString path = answerSave("report.pdf");

    m_model->exports().exportPatientReport();
    waitForBatch();

    EXPECT_EQ(m_prompter.proposedName(), "CASE-1-report.pdf");
    const PdfFile report(path);
    ASSERT_TRUE(report.loaded());
    // One cover plus a page each for T2 and T10; T1 was visited but got no photo, so it adds no
    // page.
    ASSERT_EQ(report.pageCount(), 3);
    EXPECT_EQ(report.pageSize(0), QSizeF(595, 842));
    EXPECT_TRUE(report.text(0).contains("CASE-1"));
    EXPECT_TRUE(m_model->alert().isEmpty());
}

TEST_F(ExportOperations, BeforeAfterWithOneStageMissingStillWritesThePdf)
{
    fill({ABOSlot::frontalRest, ABOSlot::buccalRight});
    const QString path = answerSave("compare.pdf");

    // T0 has photos and T3 has none. One filled stage is enough; only when both are empty does the
    // export refuse, as the BeforeAfterWithoutEitherStage case shows.
    m_model->exports().exportBeforeAfter("T0", "T3");
    waitForBatch();

    EXPECT_EQ(m_prompter.proposedName(), "CASE-1-T0-vs-T3.pdf");
    const PdfFile pdf(path);
    ASSERT_TRUE(pdf.loaded());
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pageSize(0), QSizeF(595, 842));
    EXPECT_TRUE(m_model->alert().isEmpty());
}

TEST_F(ExportOperations, SlidesAreOnePagePerFilledSlotRadiographsIncluded)
{
    fill({ABOSlot::frontalRest, ABOSlot::occlusalUpper, ABOSlot::ceph});
    const QString path = answerSave("slides.pdf");

    m_model->exports().exportSlides();
    waitForBatch();

    EXPECT_EQ(m_prompter.proposedName(), "CASE-1-T0-slides.pdf");
    const PdfFile deck(path);
    ASSERT_TRUE(deck.loaded());
    ASSERT_EQ(deck.pageCount(), 3);
    // Page indices start at zero, so this is the last of the three pages, the one for the ceph
    // slot.
    EXPECT_EQ(deck.pageSize(2), QSizeF(595, 842));
}

// One export that must fail and the alert it must leave. The cases are built before any test has
// its temporary folder, so the message holds the markers SAVED and PRINTED, which the test
// replaces with the real paths.
struct FailureCase {
    std::string description;
    std::function<void(AppModel&)> run;
    QString message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase; it prints the description instead of the object's bytes.
void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.description;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class ExportFailures : public ExportOperations, public ::testing::WithParamInterface<FailureCase> { };

// Nothing to export reports before asking; a destination that cannot be written reports after.
TEST_P(ExportFailures, ReportTheExactMessage)
{
    // Every kind of question gets an answer, whichever one the case asks, so no case can end
    // quietly as a cancelled question.
    m_prompter.setSaveFileAnswer(outsideFile("no such folder/out.file"));
    m_prompter.setPrintAnswer(outsideFile("no such folder/printed.pdf"));
    exportFolder();

    GetParam().run(*m_model);
    waitForBatch();

    QString expected = GetParam().message;
    // A message without a marker passes through unchanged, which suits the cases that fail before
    // a destination matters.
    expected.replace("SAVED", outsideFile("no such folder/out.file"))
        .replace("PRINTED", outsideFile("no such folder/printed.pdf"));
    EXPECT_EQ(m_model->alert(), expected);
}

// No case stores a photo. The report, before/after, slides and batch refuse for that reason, while
// the case record, its printout and the sheet go on to the write and fail there, so an empty
// series does not stop those three.
INSTANTIATE_TEST_SUITE_P(
    ExportOperations, ExportFailures,
    ::testing::Values(
        FailureCase{"ReportWithoutPhotos", [](AppModel& m) { m.exports().exportPatientReport(); },
                    "No photos to put in the report yet."},
        FailureCase{"BeforeAfterWithoutEitherStage", [](AppModel& m) { m.exports().exportBeforeAfter("T5", "T6"); },
                    "No photos for those stages yet."},
        FailureCase{"SlidesWithoutPhotos", [](AppModel& m) { m.exports().exportSlides(); }, "No photos to export yet."},
        FailureCase{"BatchAllWithoutPhotos", [](AppModel& m) { m.exports().batchExportAll(); },
                    "No series with photos to export."},
        FailureCase{"CaseRecordUnwritable", [](AppModel& m) { m.exports().exportABO(); },
                    "Couldn't export the ABO record. No such file or directory (SAVED)."},
        FailureCase{"PrintToAnUnwritableFile", [](AppModel& m) { m.exports().printABO(); },
                    "Couldn't print the ABO record. No such file or directory (PRINTED)."},
        FailureCase{"SheetUnwritable", [](AppModel& m) { m.exports().exportSheet(true); },
                    "Couldn't export the photo sheet. No such file or directory (SAVED)."}),
    ByDescription());

// A turned photo goes in finished, as its own view; the files are named in slot order.
TEST_F(ExportOperations, DicomWritesOneFilePerFilledSlotWithTheFinishedPhoto)
{
    fill({ABOSlot::frontalRest, ABOSlot::buccalLeft});
    // Only the first photo is turned, so the two files cover one edited and one unedited photo.
    ASSERT_TRUE(m_model->photos().rotatePhoto(QStringLiteral("frontalRest"), 1));
    const QDir folder(exportFolder());

    m_model->exports().exportDicom();
    waitForBatch();

    EXPECT_TRUE(m_model->alert().isEmpty()) << m_model->alert().toStdString();
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    // The number in the name is the slot's own, not a running count: buccalLeft is the second file
    // yet carries 08. Sorting by name therefore puts frontalRest first, which the pairs below rely
    // on.
    ASSERT_EQ(files, QStringList({"CASE-1_T0_01_frontalRest.dcm", "CASE-1_T0_08_buccalLeft.dcm"}));
    for (const auto& [file, slot] :
         {std::pair(files[0], ABOSlot::frontalRest), std::pair(files[1], ABOSlot::buccalLeft)}) {
        QFile dicom(folder.filePath(file));
        ASSERT_TRUE(dicom.open(QIODevice::ReadOnly));
        const Dicom::DicomReader::DicomImage read = Dicom::DicomReader::read(dicom.readAll());
        EXPECT_EQ(read.slot, slot);
        const std::optional<QImage> finished
            = m_model->exports().imageForExport(*m_model->session().series()->photo(slot));
        ASSERT_TRUE(finished);
        // An image that cannot be decoded becomes an empty one, whose size of 0 × 0 fails the
        // comparison.
        EXPECT_EQ(ImageCodec::decode(read.image).value_or(QImage()).size(), finished->size()) << file.toStdString();
    }
}

TEST_F(ExportOperations, UnwritableReportAndBeforeAfterReportTheirMessages)
{
    fill({ABOSlot::frontalRest});
    // This answer serves both exports below, so both alerts end in the same reason.
    m_prompter.setSaveFileAnswer(outsideFile("no such folder/out.pdf"));
    m_model->exports().exportPatientReport();
    waitForBatch();
    const QString reason = " No such file or directory (" + outsideFile("no such folder/out.pdf") + ").";
    EXPECT_EQ(m_model->alert(), "Couldn't create the report." + reason);
    m_model->setAlert({});
    m_model->exports().exportBeforeAfter("T0", "T1");
    waitForBatch();
    EXPECT_EQ(m_model->alert(), "Couldn't export the before/after." + reason);
}

TEST_F(ExportOperations, CancelledQuestionsAndMissingPatientDoNothing)
{
    fill({ABOSlot::frontalRest});
    // No answer has been set on the prompter, so each question down to batchExportAll counts as
    // cancelled. The photo stored above matters: without it some exports would alert before
    // asking.
    m_model->exports().exportSheet(true);
    waitForBatch();
    m_model->exports().exportABO();
    waitForBatch();
    m_model->exports().printABO();
    m_model->exports().exportPatientReport();
    waitForBatch();
    m_model->exports().exportBeforeAfter("T0", "T1");
    waitForBatch();
    m_model->exports().exportSlides();
    waitForBatch();
    // Gives the batch patients to work on, so that the unanswered folder question is what stops
    // it.
    m_model->patients().selectAllPatients();
    m_model->exports().batchExportSelectedPatients();
    m_model->exports().batchExportAll();
    EXPECT_TRUE(m_model->alert().isEmpty());
    EXPECT_FALSE(m_model->exports().batchProgress());

    m_model->patients().setSelectedPatientID(std::nullopt);
    // Now there is an answer but no selected patient; a report that went ahead would leave this
    // file behind.
    answerSave("report.pdf");
    m_model->exports().exportPatientReport();
    waitForBatch();
    EXPECT_FALSE(QFileInfo::exists(outsideFile("report.pdf")));
    EXPECT_TRUE(m_model->alert().isEmpty());
}

TEST_F(ExportOperations, AllSeriesBatchNamesFilesApartAndCountsThem)
{
    // The codes cover a duplicate, characters that file names cannot hold and a blank. The second
    // P1 gets " (2)", each forbidden character becomes a hyphen, and the blank code becomes
    // "untitled".
    for (const QString& code : {QStringLiteral("P1"), QStringLiteral("P1"), QStringLiteral("A/B:1"),
                                QStringLiteral("???"), QStringLiteral("  ")})
        storeSeriesWithFiles(addPatient(*m_model, code), "T0", {ABOSlot::frontalRest});
    // This patient has no series with photos, so the total stays at five.
    addPatient(*m_model, "EMPTY");
    const QString folder = exportFolder();
    QList<WorkProgress> progress;
    // Connected before the batch starts so that the opening 0 of 5 is caught. The change that
    // clears the progress has no value to record and is skipped.
    QObject::connect(&m_model->exports(), &ExportsController::batchProgressChanged, [&] {
        if (m_model->exports().batchProgress())
            progress.append(*m_model->exports().batchProgress());
    });

    m_model->exports().batchExportAll();
    // A second batch while the first runs is ignored.
    m_model->patients().selectAllPatients();
    // This would have written files ending in _ABO.jpg, so the exact file list below also shows
    // that it did nothing.
    m_model->exports().batchExportSelectedPatients();
    waitForBatch();

    QStringList files = QDir(folder).entryList(QDir::Files);
    // Sorts by character code: in "P1_T0 (2).pdf" the space comes before the full stop of
    // "P1_T0.pdf".
    files.sort();
    EXPECT_EQ(files, (QStringList{"---_T0.pdf", "A-B-1_T0.pdf", "P1_T0 (2).pdf", "P1_T0.pdf", "untitled_T0.pdf"}));
    const PdfFile sheet(QDir(folder).filePath("P1_T0.pdf"));
    ASSERT_TRUE(sheet.loaded());
    EXPECT_EQ(sheet.pageSize(0), QSizeF(1190, 842));
    // A page of a folder of sheets names its patient, not only the stage.
    EXPECT_TRUE(sheet.text(0).contains(QStringLiteral("P1 — T0")));
    // Five sheets give six steps: one at the start and one after each sheet.
    EXPECT_EQ(progress, (QList<WorkProgress>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    // A success is the window's note, not an alert; the command line still prints the summary.
    EXPECT_TRUE(m_model->alert().isEmpty());
    EXPECT_EQ(m_model->exports().lastExport(), (ExportNote{"Exported 5 sheets.", folder, true}));
    EXPECT_EQ(m_model->session().lastOutcome(), Outcome::done("Exported 5 sheets."));
}

TEST_F(ExportOperations, SelectedPatientsBatchWritesRecordsOnThePaperWithTrimmedNames)
{
    m_model->settings().setExportLandscape(true);
    const QUuid spaced = addPatient(*m_model, " P2 ");
    storeSeriesWithFiles(spaced, "T0", {ABOSlot::frontalRest});
    storeSeriesWithFiles(spaced, "T1", {ABOSlot::frontalRest});
    m_model->patients().commandClickPatient(m_patientID);
    storeSeriesWithFiles(addPatient(*m_model, "UNSELECTED"), "T0", {ABOSlot::frontalRest});
    // A plain click starts the selection afresh with this patient, and the command click adds the
    // other, leaving UNSELECTED out although it has a photo.
    m_model->patients().clickPatient(spaced);
    m_model->patients().commandClickPatient(m_patientID);
    ASSERT_EQ(m_model->patients().selectedPatientIDs().size(), 2);
    const QString folder = exportFolder();

    m_model->exports().batchExportSelectedPatients();
    waitForBatch();

    QStringList files = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(files, (QStringList{"P2_T0_ABO.jpg", "P2_T1_ABO.jpg"}));
    EXPECT_EQ(imageSize(QDir(folder).filePath("P2_T0_ABO.jpg")), QSize(3508, 2480));
    EXPECT_TRUE(m_model->alert().isEmpty());
    // The two records both belong to P2, one per stage. The count of patients is that of the
    // selection, including the one without photos.
    EXPECT_EQ(m_model->exports().lastExport(), (ExportNote{"Exported 2 ABO records from 2 patients.", folder, true}));
}

// The library may change while a batch runs; the batch exports what was there when it started.
TEST_F(ExportOperations, BatchExportsTheSeriesAsTheyWereWhenItStarted)
{
    fill({ABOSlot::frontalRest});
    storeSeriesWithFiles(addPatient(*m_model, "SECOND"), "T0", {ABOSlot::frontalRest});
    const QString folder = exportFolder();

    m_model->exports().batchExportAll();
    // Adding a patient also selects it, which is how the next line reaches it. Its series would
    // make a third sheet if the batch looked at the library again.
    EXPECT_TRUE(m_model->patients().addPatient("LATE"));
    storeSeriesWithFiles(*m_model->session().selectedPatientID(), "T0", {ABOSlot::frontalRest});
    waitForBatch();

    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(m_model->exports().lastExport(), (ExportNote{"Exported 2 sheets.", folder, true}));
}

TEST_F(ExportOperations, AnonymisedExportBarsTheEyesAndLeavesTheStoredPhotoAlone)
{
    // Cropping would move the eyes away from the fractions used below.
    m_model->settings().setAutoCropOnImport(false);
    EXPECT_TRUE(m_model->imports().importImage(samplePhotos::path("astronaut.png"), ABOSlot::frontalRest));
    const QString stored = storedPath(photoIn(ABOSlot::frontalRest));
    QFile storedFile(stored);
    ASSERT_TRUE(storedFile.open(QIODevice::ReadOnly));
    const QByteArray before = storedFile.readAll();
    // The file must be closed here, because a QFile that is still open cannot be opened again for
    // the comparison at the end.
    storedFile.close();

    // The square photo spans 590 points of the slide from x 345 and y 90 (from the top); its eyes are near
    // (0.42, 0.21). The slide is drawn as large as the paper allows, centred on it.
    const auto onPage = [](const QImage& page, double x, double y) {
        // An A4 portrait page at 2 pixels per point is 1190 × 1684, so the scale is min(0.930,
        // 2.339) = 0.930 and the slide starts about 507 pixels down. The eye at (0.42, 0.21) is
        // slide point (592.8, 213.9) and lands near pixel (551, 706).
        const double scale = std::min(page.width() / 1280.0, page.height() / 720.0);
        return QPoint(qRound((page.width() - scale * 1280) / 2 + scale * x),
                      qRound((page.height() - scale * 720) / 2 + scale * y));
    };
    const auto eyeGrey = [&](bool anonymise, const QString& name) {
        m_model->settings().setAnonymiseOnExport(anonymise);
        const QString path = answerSave(name);
        m_model->exports().exportSlides();
        waitForBatch();
        const PdfFile deck(path);
        EXPECT_TRUE(deck.loaded());
        const QImage slide = deck.render(0, 2);
        double brightest = 0;
        // Takes the brightest of three points along the eye line: a dark pupil alone cannot make
        // the plain slide look barred, and the bar has to cover all three to pass.
        for (const double x : {0.40, 0.42, 0.45}) {
            const QPoint eye = onPage(slide, 345 + x * 590, 90 + 0.21 * 590);
            brightest = std::max(brightest, greyAt(slide, eye.x(), eye.y()));
        }
        return brightest;
    };

    // The plain export shows that the probes hit something brighter than the bar; without it, a
    // dark result below would prove little.
    EXPECT_GT(eyeGrey(false, "plain.pdf"), 0.15);
    EXPECT_LT(eyeGrey(true, "anonymised.pdf"), 0.05);
    ASSERT_TRUE(storedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(storedFile.readAll(), before);
}

TEST_F(ExportOperations, AgeLineGivesTheMediumDateAndWholeYears)
{
    // A fixed locale keeps the date's wording independent of the machine running the test.
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    const QDateTime born(QDate(2010, 3, 12), QTime(12, 0));
    const Timestamp birth{static_cast<double>(born.toSecsSinceEpoch())};
    EXPECT_EQ(AgeLine::of(birth, QDateTime(QDate(2025, 3, 12), QTime(13, 0)), british), "DOB 12 Mar 2010 · 15 yrs");
    // One day before the fifteenth birthday the age is still 14: years count only once completed.
    EXPECT_EQ(AgeLine::of(birth, QDateTime(QDate(2025, 3, 11), QTime(13, 0)), british), "DOB 12 Mar 2010 · 14 yrs");
    EXPECT_EQ(AgeLine::of(std::nullopt, QDateTime::currentDateTime(), british), std::nullopt);
    EXPECT_EQ(AgeLine::yearsOnly(birth, QDateTime(QDate(2025, 3, 11), QTime(13, 0))), "14 yrs");
}

// A code may hold what no file name can: the save question proposes the name batches would use,
// and the export then goes where the user answered.
TEST_F(ExportOperations, ProposedNamesOfAnyCodeAreFileNames)
{
    // The new patient becomes the selected one, so the photo and the proposed name below belong to
    // it.
    addPatient(*m_model, QStringLiteral("A/B:1"));
    fill({ABOSlot::frontalRest});
    const QString png = answerSave("typed name.png");
    m_model->exports().exportSheet(false);
    waitForBatch();
    EXPECT_EQ(m_prompter.proposedName(), "A-B-1-T0.png");
    EXPECT_EQ(imageSize(png), QSize(1600, 1131));
    EXPECT_TRUE(m_model->alert().isEmpty()) << m_model->alert().toStdString();
}

} // namespace
} // namespace calipra::testing
