/*
 * Checks the plain functions that turn a list of patients into what the sidebar shows, without a
 * model or a GUI. They form a chain: the search filters the patients, the rest are gathered into
 * sections by group, and the sections are flattened into an order of ids or into rows. A last
 * function picks the patients that an action on one row applies to. Input and output are plain
 * values, so each test builds its own patients and compares whole lists.
 */
#include "Calipra/Views/sidebar/PatientListing.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

// Each call makes a new id, so tests that compare ids have to keep the list they built. An empty
// group means ungrouped, and without a name the patient is known by its code.
Patient patient(const QString& code, const QString& group = {}, std::optional<QString> name = std::nullopt)
{
    Patient p;
    p.id = QUuid::createUuid();
    p.code = code;
    p.displayName = std::move(name);
    p.group = group;
    return p;
}

// Reduces patients to their codes in the order given, so a comparison checks order as well as
// content.
QStringList codes(const QList<Patient>& patients)
{
    QStringList result;
    for (const Patient& p : patients)
        result.append(p.code);
    return result;
}

struct SearchCase {
    const char* search;
    QStringList expected;
};

class PatientSearch : public testing::TestWithParam<SearchCase> { };

// A search that is blank after trimming keeps all patients. Otherwise the text may match anywhere
// in the code or the name: "se-3" finds CASE-3, and "nn" finds ab-7 through its name Anna.
INSTANTIATE_TEST_SUITE_P(Cases, PatientSearch,
                         testing::Values(SearchCase{"", {"CASE-1", "ab-7", "CASE-3"}},
                                         SearchCase{"   ", {"CASE-1", "ab-7", "CASE-3"}},
                                         SearchCase{" \t", {"CASE-1", "ab-7", "CASE-3"}},
                                         SearchCase{"case", {"CASE-1", "CASE-3"}}, SearchCase{"  se-3\t", {"CASE-3"}},
                                         SearchCase{"ANNA", {"ab-7"}}, SearchCase{"nn", {"ab-7"}}, SearchCase{"zz", {}},
                                         // Only spaces and tabs are trimmed, so a line break stays in the text.
                                         SearchCase{"case\n", {}}));

TEST_P(PatientSearch, MatchesCodeOrNameAnywhereIgnoringCase)
{
    const QList<Patient> patients{patient(QStringLiteral("CASE-1")),
                                  patient(QStringLiteral("ab-7"), {}, QStringLiteral("Anna")),
                                  patient(QStringLiteral("CASE-3"))};
    EXPECT_EQ(codes(PatientListing::filtered(patients, QString::fromUtf8(GetParam().search))), GetParam().expected);
}

TEST(PatientSections, GroupsSortedByLowerCasedNameWithUngroupedLast)
{
    // The mixed case is deliberate: by plain character codes Zeta would come before beta, as
    // capitals sort first. Lower-cased, the order is alpha, beta, zeta.
    const QList<Patient> patients{patient(QStringLiteral("P1")),
                                  patient(QStringLiteral("P2"), QStringLiteral("beta")),
                                  patient(QStringLiteral("P3"), QStringLiteral("Alpha")),
                                  patient(QStringLiteral("P4"), QStringLiteral("beta")),
                                  patient(QStringLiteral("P5")),
                                  patient(QStringLiteral("P6"), QStringLiteral("Zeta"))};
    const QList<PatientSection> sections = PatientListing::sections(patients);
    ASSERT_EQ(sections.size(), 4);
    EXPECT_EQ(sections[0].name, QStringLiteral("Alpha"));
    EXPECT_EQ(sections[1].name, QStringLiteral("beta"));
    // Within a section the patients keep their input order, here P2 before P4 although P3 stands
    // between them.
    EXPECT_EQ(codes(sections[1].patients), (QStringList{"P2", "P4"}));
    EXPECT_EQ(sections[2].name, QStringLiteral("Zeta"));
    EXPECT_EQ(sections[3].name, QString());
    EXPECT_EQ(codes(sections[3].patients), (QStringList{"P1", "P5"}));

    // The sections are joined from top to bottom: P3, then P2 and P4, then P6, then the ungrouped
    // P1 and P5.
    const QList<QUuid> order = PatientListing::visibleOrder(sections);
    const QList<QUuid> expected{patients[2].id, patients[1].id, patients[3].id,
                                patients[5].id, patients[0].id, patients[4].id};
    EXPECT_EQ(order, expected);
}

TEST(PatientSections, NamesDifferingInCaseStaySeparateAndEmptyInputHasNoSections)
{
    // Both names are equal once lower-cased, so they tie in the sort but must not be merged. The
    // test leaves open which of them comes first.
    const QList<PatientSection> sections
        = PatientListing::sections({patient(QStringLiteral("P1"), QStringLiteral("Ortho")),
                                    patient(QStringLiteral("P2"), QStringLiteral("ortho"))});
    ASSERT_EQ(sections.size(), 2);
    EXPECT_NE(sections[0].name, sections[1].name);
    EXPECT_TRUE(PatientListing::sections({}).isEmpty());
}

TEST(PatientSections, GroupsWithoutMatchingPatientsDisappear)
{
    const QList<Patient> patients{patient(QStringLiteral("A-1"), QStringLiteral("Kids")),
                                  patient(QStringLiteral("B-1"), QStringLiteral("Adults"))};
    // The search keeps A-1 alone. Adults loses its only patient, and no empty section is left for
    // it.
    const QList<PatientSection> sections
        = PatientListing::sections(PatientListing::filtered(patients, QStringLiteral("a-")));
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0].name, QStringLiteral("Kids"));
}

TEST(PatientRows, TitledByNameElseCodeWithACollapsedGroupDownToOneHiddenRow)
{
    const QList<Patient> patients{
        patient(QStringLiteral("P1")), patient(QStringLiteral("P2"), QStringLiteral("Kids"), QStringLiteral("Anna")),
        patient(QStringLiteral("P3"), QStringLiteral("Kids")), patient(QStringLiteral("P4"), QStringLiteral("Adults"))};
    const QList<PatientSection> sections = PatientListing::sections(patients);

    // No group is collapsed, so each patient has a row. P2 is titled Anna, its name, and the
    // others by their codes.
    const QList<PatientListRow> expanded = PatientListing::rows(sections, {});
    const QList<PatientListRow> expectedExpanded{
        {patients[3].id, QStringLiteral("P4"), QStringLiteral("Adults"), false},
        {patients[1].id, QStringLiteral("Anna"), QStringLiteral("Kids"), false},
        {patients[2].id, QStringLiteral("P3"), QStringLiteral("Kids"), false},
        {patients[0].id, QStringLiteral("P1"), QString(), false}};
    EXPECT_EQ(expanded, expectedExpanded);

    // Kids shrinks to its first patient, P2, with the hidden flag set, and P3 has no row. "Gone"
    // matches no section and changes nothing.
    const QList<PatientListRow> collapsed
        = PatientListing::rows(sections, {QStringLiteral("Kids"), QStringLiteral("Gone")});
    const QList<PatientListRow> expectedCollapsed{
        {patients[3].id, QStringLiteral("P4"), QStringLiteral("Adults"), false},
        {patients[1].id, QStringLiteral("Anna"), QStringLiteral("Kids"), true},
        {patients[0].id, QStringLiteral("P1"), QString(), false}};
    EXPECT_EQ(collapsed, expectedCollapsed);
}

TEST(PatientTargets, RowInTheMultiSelectionTargetsAllOthersOnlyItself)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QUuid c = QUuid::createUuid();
    // The clicked row a is part of the selection, so both a and b are targeted. With c outside it,
    // the selection is ignored.
    EXPECT_EQ(PatientListing::targetIDs(a, {a, b}), (QSet<QUuid>{a, b}));
    EXPECT_EQ(PatientListing::targetIDs(c, {a, b}), (QSet<QUuid>{c}));
    EXPECT_EQ(PatientListing::targetIDs(c, {}), (QSet<QUuid>{c}));
}

} // namespace
} // namespace calipra
