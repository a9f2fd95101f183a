/*
 * Damages the stored text of a four-photo list in ten ways and checks that salvage returns exactly
 * the records that are still complete, in their stored order. Each case turns the intact bytes, or
 * the separate records they are joined from, into damaged bytes. The test body first proves that
 * those two forms agree and that the normal decoder refuses the damage, and only then compares the
 * salvaged records with the expected ones.
 */
#include "CalipraKit/Records/PhotoListSalvage.h"

#include "CalipraKit/Records/PhotoListJson.h"

#include "CaseName.h"
#include "RecordFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace calipra {
namespace {

// Four records with annotations (braces and brackets inside), the stored text, and the photos
// each kind of damage should leave readable, by their index.
struct Damage {
    std::string name;
    std::function<QByteArray(const QByteArray& stored, const QList<QByteArray>& elements)> damage;
    QList<int> readable;
};

QList<PhotoRecord> fourPhotos()
{
    QList<PhotoRecord> photos{testing::photoRecord(ABOSlot::frontalRest), testing::photoRecord(ABOSlot::buccalLeft),
                              testing::photoRecord(std::nullopt), testing::photoRecord(ABOSlot::ceph)};
    photos[1].annotations = {AnnotationStroke{"#FF0000", 2.5, {{0.1, 0.2}, {0.3, 0.4}}}};
    // An unbalanced brace and bracket plus escaped quotes inside a string: a scan that counts
    // brackets without tracking strings and escapes would misjudge where this record ends.
    photos[2].fileRef = "odd name {with] \"quotes\".jpg";
    return photos;
}

class SalvagingADamagedList : public ::testing::TestWithParam<Damage> { };

TEST_P(SalvagingADamagedList, KeepsEveryCompleteRecordThatDecodesAndNothingMade)
{
    const QList<PhotoRecord> photos = fourPhotos();
    QList<QByteArray> elements;
    for (const PhotoRecord& photo : photos) {
        const QByteArray one = PhotoListJson::encode({photo});
        // A list of one encodes as the record between two brackets; dropping the first and last
        // byte leaves the bare record.
        elements.append(one.mid(1, one.size() - 2));
    }
    const QByteArray stored = PhotoListJson::encode(photos);
    ASSERT_EQ(stored, '[' + elements.join(',') + ']');
    const QByteArray damaged = GetParam().damage(stored, elements);
    // A replacement that matched nothing would return an intact list, and fails here instead of
    // passing as damage.
    ASSERT_FALSE(PhotoListJson::decode(damaged)) << "the case must damage the list";

    QList<PhotoRecord> expected;
    for (const int index : GetParam().readable)
        expected.append(photos[index]);
    EXPECT_EQ(PhotoListSalvage::readableRecords(damaged), expected);
}

// The list is taken by value, so the caller's elements stay intact.
QByteArray replaced(QList<QByteArray> elements, int index, const QByteArray& with)
{
    elements[index] = with;
    return '[' + elements.join(',') + ']';
}

// In CutInsideAnAnnotation the sum counts the opening bracket, record 0, the comma and half of
// record 1, so only record 0 stays whole. NoArrayAtAll loses just the opening bracket, yet expects
// nothing back.
INSTANTIATE_TEST_SUITE_P(
    DamageKinds, SalvagingADamagedList,
    ::testing::Values(
        Damage{"FiveBytesCutOffTheEnd", [](const QByteArray& s, const auto&) { return s.chopped(5); }, {0, 1, 2}},
        Damage{"ClosingBracketCutOff", [](const QByteArray& s, const auto&) { return s.chopped(1); }, {0, 1, 2, 3}},
        Damage{"CutInsideTheFirstRecord", [](const QByteArray& s, const auto&) { return s.left(20); }, {}},
        Damage{"CutInsideAnAnnotation",
               [](const QByteArray& s, const auto& e) { return s.left(1 + e[0].size() + 1 + e[1].size() / 2); },
               {0}},
        Damage{"ARecordMissingAKey",
               [](const QByteArray&, const auto& e) {
                   QByteArray broken = e[1];
                   return replaced(e, 1, broken.replace("\"fileRef\"", "\"fileRaf\""));
               },
               {0, 2, 3}},
        Damage{"ARecordWithAnUnknownSlot",
               [](const QByteArray&, const auto& e) {
                   QByteArray broken = e[3];
                   return replaced(e, 3, broken.replace("\"ceph\"", "\"nose\""));
               },
               {0, 1, 2}},
        // Past an overwritten quote, strings and structure are told apart again only where the
        // quotes happen to pair up anew: what decodes there is a record as stored, none made up.
        Damage{"AQuoteOverwritten",
               [](const QByteArray&, const auto& e) {
                   QByteArray broken = e[1];
                   // In compact JSON byte 1 is the first key's opening quote, so searching from 2
                   // hits its closing one.
                   broken[broken.indexOf('"', 2)] = 'x';
                   return replaced(e, 1, broken);
               },
               {0, 3}},
        Damage{"ZerosOverAnId",
               [](const QByteArray&, const auto& e) {
                   QByteArray broken = e[1];
                   // The 6 skips "id":" itself, so the zeros cover the first eight characters of
                   // the value and the length stays the same.
                   return replaced(e, 1, broken.replace(broken.indexOf("\"id\":\"") + 6, 8, QByteArray(8, '\0')));
               },
               {0, 2, 3}},
        Damage{"NoArrayAtAll", [](const QByteArray& s, const auto&) { return s.mid(1); }, {}},
        Damage{"TextAfterTheArray", [](const QByteArray& s, const auto&) { return s + "garbage"; }, {0, 1, 2, 3}}),
    CaseName{});

} // namespace
} // namespace calipra
