/*
 * Lists the photos of a series, edits a single photo and writes thumbnails. Each command first
 * pulls its options out with takeOption, so that the words left can be checked by position, and
 * then opens a ModelSession and selects the series by patient code and stage. The slot lookup
 * reads the series that this selection leaves on show, so it has to come afterwards. An edit goes
 * to editSlot for a photo in a slot and to editUnsorted for one in the Unsorted tray.
 */
#include "commands/PhotoCommands.h"

#include "CliOptions.h"
#include "CliOutput.h"
#include "ModelSession.h"

#include "Calipra/App/RecordVariants.h"
#include "Calipra/App/WriteFailure.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Records/PhotoListJson.h"
#include "CalipraKit/Records/Uuid.h"

#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace calipra;

namespace {

constexpr int kDefaultThumbnailSize = 512;

int photoUsage()
{
    return usageError("photo");
}

// Prints the message itself, so a caller only has to return a failure when it gets none.
std::optional<ABOSlot> slotNamed(const QString& name)
{
    const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(name);
    if (!slot)
        failure(QStringLiteral("no slot named '%1' (see calipra-cli slots)").arg(name));
    return slot;
}

// The photo in the slot of the series on show; none after a message.
std::optional<PhotoRecord> photoInSlot(ModelSession& session, ABOSlot slot)
{
    // Dereferences the series without a check, so selectSeries must have succeeded before this is
    // called.
    const std::optional<PhotoRecord> photo = session.model().session().series()->photo(slot);
    if (!photo)
        failure(QStringLiteral("there is no photo in %1").arg(rawValue(slot)));
    return photo;
}

// Finite numbers only: "nan" and "inf" read as numbers but are none.
std::optional<QList<double>> numbers(const QStringList& texts)
{
    // One bad text voids the whole list, but no texts at all give an empty list, not none;
    // `recrop` relies on that difference.
    QList<double> values;
    for (const QString& text : texts) {
        bool ok = false;
        values.append(text.toDouble(&ok));
        if (!ok || !std::isfinite(values.last()))
            return std::nullopt;
    }
    return values;
}

// None for fractions, for stray text and for numbers outside the range of int, so `1.5` does not
// read as 1.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// One action on the slot's photo; ExitUsage when the action does not read.
int editSlot(AppModel& model, ABOSlot slot, const QStringList& action)
{
    const QString verb = action.value(0);
    // Read once for crop and recrop. For `move` or `annotate` the words are not numbers, but those
    // branches never look at the result.
    const std::optional<QList<double>> values = numbers(action.mid(1));
    // Each branch tests the verb together with the word count, so a known verb with extra words,
    // such as `flip 2`, falls through to the usage message.
    if (verb == QLatin1String("remove") && action.size() == 1)
        return ModelSession::finish(model.photos().removePhoto(slot));
    if (verb == QLatin1String("flip") && action.size() == 1)
        return ModelSession::finish(model.photos().flipPhoto(slot));
    if (verb == QLatin1String("flip-vertical") && action.size() == 1)
        return ModelSession::finish(model.photos().flipVertical(slot));
    if (verb == QLatin1String("anonymise") && action.size() == 1)
        return ModelSession::finish(model.photos().anonymise(slot),
                                    QStringLiteral("could not anonymise the photo in %1").arg(rawValue(slot)));
    if (verb == QLatin1String("move") && action.size() == 2) {
        const std::optional<ABOSlot> target = slotNamed(action[1]);
        // Refused before the controller is called; for an unknown target slotNamed has already
        // printed the message.
        if (target && *target == slot)
            return failure(QStringLiteral("the photo is in %1 already").arg(rawValue(slot)));
        return target ? ModelSession::finish(model.photos().movePhoto(slot, *target)) : ExitFailure;
    }
    // The number is tested in the condition, so `rotate 1.5` falls through to the usage message
    // instead of being rounded.
    if (verb == QLatin1String("rotate") && action.size() == 2 && wholeNumber(action[1]))
        return ModelSession::finish(model.photos().rotatePhoto(slot, *wholeNumber(action[1])));
    // Five words are the verb and four numbers, so all four indexes exist once the values have
    // been read.
    if (verb == QLatin1String("crop") && action.size() == 5 && values)
        return ModelSession::finish(
            model.photos().setCrop(slot, CropRect{(*values)[0], (*values)[1], (*values)[2], (*values)[3]}));
    // `recrop` alone has an empty list and passes nullopt; `recrop 1.5` passes 1.5.
    if (verb == QLatin1String("recrop") && action.size() <= 2 && values)
        return ModelSession::finish(
            model.photos().recrop(slot, values->isEmpty() ? std::nullopt : std::optional(values->first())));
    if (verb == QLatin1String("annotate") && action.size() == 2) {
        const QJsonDocument json = QJsonDocument::fromJson(action[1].toUtf8());
        // Text that is not JSON gives a null document, for which isArray is false, so bad syntax
        // and a wrong shape end in the same message.
        const std::optional<QList<AnnotationStroke>> strokes
            = json.isArray() ? PhotoListJson::decodeAnnotations(json.array()) : std::nullopt;
        if (!strokes)
            return failure(QStringLiteral("the strokes are not a JSON array of {colorHex, width, points}"));
        return ModelSession::finish(model.photos().setAnnotations(slot, *strokes));
    }
    return photoUsage();
}

int editUnsorted(ModelSession& session, const QString& idText, const QStringList& action)
{
    const QUuid id = QUuid::fromString(idText);
    const QList<PhotoRecord> tray = session.model().photos().unsortedPhotos();
    // Limits the actions to photos in the tray. Without this check `remove` would hand over
    // whatever id was typed, even that of a photo in a slot.
    if (std::none_of(tray.cbegin(), tray.cend(), [&](const PhotoRecord& photo) { return photo.id == id; }))
        return failure(QStringLiteral("no photo '%1' in the Unsorted tray").arg(idText));
    if (action == QStringList{QStringLiteral("remove")})
        return ModelSession::finish(session.model().photos().removePhoto(id));
    if (action.size() == 2 && action[0] == QLatin1String("assign")) {
        const std::optional<ABOSlot> slot = slotNamed(action[1]);
        return slot ? ModelSession::finish(session.model().photos().assignUnsorted(id, *slot)) : ExitFailure;
    }
    return photoUsage();
}

} // namespace

int runSeries(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString stage = SeriesStage::t0().rawValue;
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    // With both options taken out, only the patient code may be left.
    if (!takeOption(rest, QStringLiteral("--stage"), stage) || rest.size() != 1)
        return usageError("series");
    ModelSession session(ModelSession::Use::read, rest[0]);
    if (!session.selectSeries(rest[0], stage))
        return ExitFailure;
    const Series& series = *session.model().session().series();
    // Checked ahead of both output forms, so neither prints a list from a series marked as
    // damaged.
    if (series.photoListDamaged)
        return failure(WriteFailure::damagedPhotoList());
    if (json) {
        printJson(QJsonObject::fromVariantMap(RecordVariants::series(series)));
        return ExitOk;
    }
    for (const PhotoRecord& photo : series.photos) {
        std::printf("%s\t%s\t%s\n", qPrintable(photo.slot ? rawValue(*photo.slot) : QStringLiteral("unsorted")),
                    qPrintable(uuidText(photo.id)), qPrintable(photo.fileRef));
    }
    return ExitOk;
}

int runPhoto(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString stage = SeriesStage::t0().rawValue;
    QString unsortedID;
    if (!takeOption(rest, QStringLiteral("--stage"), stage)
        || !takeOption(rest, QStringLiteral("--unsorted"), unsortedID))
        return photoUsage();
    // Three words are the code, the slot and a verb. With --unsorted the id stands in for the
    // slot, so two are enough; an empty id counts as not given.
    if (rest.size() < (unsortedID.isEmpty() ? 3 : 2))
        return photoUsage();
    ModelSession session(ModelSession::Use::change, rest[0]);
    if (!session.selectSeries(rest[0], stage))
        return ExitFailure;
    if (!unsortedID.isEmpty())
        return editUnsorted(session, unsortedID, rest.mid(1));
    const std::optional<ABOSlot> slot = slotNamed(rest[1]);
    // Comes before the action is read, so for an empty slot even a misspelt action gets the
    // message about the missing photo.
    if (!slot || !photoInSlot(session, *slot))
        return ExitFailure;
    return editSlot(session.model(), *slot, rest.mid(2));
}

int runThumbnail(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString stage = SeriesStage::t0().rawValue;
    // Held as text so that the default goes through the same parse and range check as a given
    // --max.
    QString maxText = QString::number(kDefaultThumbnailSize);
    bool sizeRead = false;
    if (!takeOption(rest, QStringLiteral("--stage"), stage) || !takeOption(rest, QStringLiteral("--max"), maxText)
        || rest.size() != 3)
        return usageError("thumbnail");
    const int maxPixel = maxText.toInt(&sizeRead);
    if (!sizeRead || maxPixel < 1)
        return failure(QStringLiteral("--max takes a number of pixels"));
    ModelSession session(ModelSession::Use::read, rest[0]);
    if (!session.selectSeries(rest[0], stage))
        return ExitFailure;
    const std::optional<ABOSlot> slot = slotNamed(rest[1]);
    const std::optional<PhotoRecord> photo = slot ? photoInSlot(session, *slot) : std::nullopt;
    if (!photo)
        return ExitFailure;
    const std::optional<QImage> thumbnail = session.model().images().thumbnail(*photo, maxPixel);
    if (!thumbnail)
        return failure(QStringLiteral("cannot read the photo in %1").arg(rest[1]));
    // The suffix of the output file picks the format: `a.JPG` and `a.jpeg` give JPEG, any other
    // name gives PNG.
    const QString suffix = QFileInfo(rest[2]).suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    const std::optional<QByteArray> bytes
        = ImageCodec::encode(*thumbnail, jpeg ? ImageCodec::ImageFormat::jpeg : ImageCodec::ImageFormat::png);
    // Encoding comes first, so when it fails the output path is not touched.
    if (!bytes || !ImageCodec::writeFileAtomically(rest[2], *bytes))
        return failure(QStringLiteral("cannot write %1").arg(rest[2]));
    return ExitOk;
}
