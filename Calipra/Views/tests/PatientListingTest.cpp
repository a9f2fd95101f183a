/*
 * Checks the listing rules on plain lists of patients, without an application or a window.
 * Patients are first narrowed by the search, then split into group sections, and the sections are
 * flattened into the rows the sidebar shows. The keyboard tests work on such rows directly and the
 * last test on bare ids. Since ids are random, the expected values are either codes or ids taken
 * from the same list the test passed in.
 */
#include "Calipra/Views/sidebar/PatientListing.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

// Each call creates a new random id, so calling this twice with the same code gives two different
// patients.
Patient patient(const QString& code, const QString& group = {}, std::optional<QString> name = std::nullopt)
{
    Patient p;
    p.id = QUuid::createUuid();
    p.code = code;
    p.displayName = std::move(name);
    p.group = group;
    return p;
}

// Reduces patients to their codes in the order given, so a comparison checks both who is there and
// in what order.
QStringList codes(const QList<Patient>& patients)
{
    QStringList result;
    for (const Patient& p : patients)
        result.append(p.code);
    return result;
}

// One search text, read as UTF-8, and the codes it should leave, in the order of the full list.
struct SearchCase {
    const char* search;
    QStringList expected;
};

class PatientSearch : public testing::TestWithParam<SearchCase> { };

// Blank searches keep everybody. Otherwise the text is trimmed and may match in the middle: "
// se-3\t" becomes "se-3" and finds CASE-3, while "nn" finds ab-7 by its name Anna.
INSTANTIATE_TEST_SUITE_P(Cases, PatientSearch,
                         testing::Values(SearchCase{"", {"CASE-1", "ab-7", "CASE-3"}},
                                         SearchCase{"   ", {"CASE-1", "ab-7", "CASE-3"}},
                                         SearchCase{" \t", {"CASE-1", "ab-7", "CASE-3"}},
                                         SearchCase{"case", {"CASE-1", "CASE-3"}}, SearchCase{"  se-3\t", {"CASE-3"}},
                                         SearchCase{"ANNA", {"ab-7"}}, SearchCase{"nn", {"ab-7"}}, SearchCase{"zz", {}},
                                         // Notes are searched as well, anywhere in their lines.
                                         SearchCase{"class ii", {"CASE-3"}}, SearchCase{"BRACES", {"CASE-3"}},
                                         // Only spaces and tabs are trimmed, so a line break stays in the text.
                                         SearchCase{"case\n", {}}));

TEST_P(PatientSearch, MatchesCodeNameOrNotesAnywhereIgnoringCase)
{
    QList<Patient> patients{patient(QStringLiteral("CASE-1")),
                            patient(QStringLiteral("ab-7"), {}, QStringLiteral("Anna")),
                            patient(QStringLiteral("CASE-3"))};
    // Two lines, so that "BRACES" matches in the first and "class ii" in the second.
    patients[2].notes = QStringLiteral("Braces since May\nClass II, div. 1");
    EXPECT_EQ(codes(PatientListing::filtered(patients, QString::fromUtf8(GetParam().search))), GetParam().expected);
}

TEST(PatientSections, GroupsSortedByLowerCasedNameWithUngroupedLast)
{
    const QList<Patient> patients{patient(QStringLiteral("P1")),
                                  patient(QStringLiteral("P2"), QStringLiteral("beta")),
                                  patient(QStringLiteral("P3"), QStringLiteral("Alpha")),
                                  patient(QStringLiteral("P4"), QStringLiteral("beta")),
                                  patient(QStringLiteral("P5")),
                                  patient(QStringLiteral("P6"), QStringLiteral("Zeta"))};
    // A sort that minds case would put "Zeta" before "beta". The patients without a group have an
    // empty name, which would sort first, so they must be moved to the end on purpose.
    const QList<PatientSection> sections = PatientListing::sections(patients);
    ASSERT_EQ(sections.size(), 4);
    EXPECT_EQ(sections[0].name, QStringLiteral("Alpha"));
    EXPECT_EQ(sections[1].name, QStringLiteral("beta"));
    // Within a section the patients keep the order of the input.
    EXPECT_EQ(codes(sections[1].patients), (QStringList{"P2", "P4"}));
    EXPECT_EQ(sections[2].name, QStringLiteral("Zeta"));
    EXPECT_EQ(sections[3].name, QString());
    EXPECT_EQ(codes(sections[3].patients), (QStringList{"P1", "P5"}));

    // The sections laid end to end: P3 from Alpha, P2 and P4 from beta, P6 from Zeta, then P1 and
    // P5.
    const QList<QUuid> order = PatientListing::visibleOrder(sections);
    const QList<QUuid> expected{patients[2].id, patients[1].id, patients[3].id,
                                patients[5].id, patients[0].id, patients[4].id};
    EXPECT_EQ(order, expected);
}

TEST(PatientSections, NamesDifferingInCaseStaySeparateAndEmptyInputHasNoSections)
{
    const QList<PatientSection> sections
        = PatientListing::sections({patient(QStringLiteral("P1"), QStringLiteral("Ortho")),
                                    patient(QStringLiteral("P2"), QStringLiteral("ortho"))});
    ASSERT_EQ(sections.size(), 2);
    // Both names are the same once lower-cased, so the test leaves their order open and only asks
    // that they are not merged.
    EXPECT_NE(sections[0].name, sections[1].name);
    EXPECT_TRUE(PatientListing::sections({}).isEmpty());
}

TEST(PatientSections, GroupsWithoutMatchingPatientsDisappear)
{
    const QList<Patient> patients{patient(QStringLiteral("A-1"), QStringLiteral("Kids")),
                                  patient(QStringLiteral("B-1"), QStringLiteral("Adults"))};
    // Sections are made from the filtered list, so Adults has nobody left to form one.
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

    const QList<PatientListRow> expanded = PatientListing::rows(sections, {});
    // Each row holds the id, the title, the group, whether it is hidden, and the code. P2 is
    // titled "Anna" but keeps its code, which the keyboard search needs as well.
    const QList<PatientListRow> expectedExpanded{
        {patients[3].id, QStringLiteral("P4"), QStringLiteral("Adults"), false, QStringLiteral("P4")},
        {patients[1].id, QStringLiteral("Anna"), QStringLiteral("Kids"), false, QStringLiteral("P2")},
        {patients[2].id, QStringLiteral("P3"), QStringLiteral("Kids"), false, QStringLiteral("P3")},
        {patients[0].id, QStringLiteral("P1"), QString(), false, QStringLiteral("P1")}};
    EXPECT_EQ(expanded, expectedExpanded);

    // Kids shrinks to its first patient, P2, now marked hidden, and P3 drops out. "Gone" matches
    // no section and changes nothing.
    const QList<PatientListRow> collapsed
        = PatientListing::rows(sections, {QStringLiteral("Kids"), QStringLiteral("Gone")});
    const QList<PatientListRow> expectedCollapsed{
        {patients[3].id, QStringLiteral("P4"), QStringLiteral("Adults"), false, QStringLiteral("P4")},
        {patients[1].id, QStringLiteral("Anna"), QStringLiteral("Kids"), true, QStringLiteral("P2")},
        {patients[0].id, QStringLiteral("P1"), QString(), false, QStringLiteral("P1")}};
    EXPECT_EQ(collapsed, expectedCollapsed);
}

// GIVEN rows A, B (the hidden stand-in of a collapsed group), C and D, where D is titled by its
// name "Bea".
class PatientKeys : public testing::Test {
protected:
    // Turns the letters used in the tests into the random ids of the rows, by code and not by
    // title. No value when no row has the code.
    [[nodiscard]] std::optional<QUuid> id(char code) const
    {
        for (const PatientListRow& row : m_rows) {
            if (row.code == QChar::fromLatin1(code))
                return row.id;
        }
        return std::nullopt;
    }

    QList<PatientListRow> m_rows{
        {QUuid::createUuid(), QStringLiteral("A"), {}, false, QStringLiteral("A")},
        {QUuid::createUuid(), QStringLiteral("B"), QStringLiteral("Kids"), true, QStringLiteral("B")},
        {QUuid::createUuid(), QStringLiteral("C"), {}, false, QStringLiteral("C")},
        {QUuid::createUuid(), QStringLiteral("Bea"), {}, false, QStringLiteral("D")}};
};

TEST_F(PatientKeys, StepsRunOverShownRowsAndStopAtTheEnds)
{
    // An empty "from" stands for no selected patient.
    struct Case {
        std::optional<char> from;
        int steps;
        char expected;
    };
    // Only A, C and D are shown. From C, 100 steps down stop at D, and from D, 100 steps up stop
    // at A. With no starting row, a step down gives the first shown row and a step up the last.
    const Case cases[]{
        {'A', 1, 'C'},
        {'C', -1, 'A'},
        {'C', 1, 'D'},
        {'D', 1, 'D'},
        {'A', -1, 'A'},
        {'C', 100, 'D'},
        {'D', -100, 'A'},
        {std::nullopt, 1, 'A'},
        {std::nullopt, -1, 'D'},
        // The hidden row is not shown, so it is as good as no selection.
        {'B', 1, 'A'},
        {'B', -1, 'D'},
    };
    for (const Case& c : cases) {
        const std::optional<QUuid> from = c.from ? id(*c.from) : std::nullopt;
        EXPECT_EQ(PatientListing::stepped(m_rows, from, c.steps), id(c.expected))
            << (c.from ? *c.from : '-') << " by " << c.steps;
    }
    // Without rows there is nothing to land on, even when a starting patient is given.
    EXPECT_EQ(PatientListing::stepped({}, id('A'), 1), std::nullopt);
}

TEST_F(PatientKeys, TypingFindsTheFirstShownCodeOrTitleWithThePrefix)
{
    // "b" skips the hidden B and finds D by its title; "d" finds it by its code.
    EXPECT_EQ(PatientListing::startingWith(m_rows, QStringLiteral("b")), id('D'));
    // Case is ignored here as in the search, but the text has to be at the start.
    EXPECT_EQ(PatientListing::startingWith(m_rows, QStringLiteral("BE")), id('D'));
    EXPECT_EQ(PatientListing::startingWith(m_rows, QStringLiteral("d")), id('D'));
    EXPECT_EQ(PatientListing::startingWith(m_rows, QStringLiteral("c")), id('C'));
    // The whole prefix has to match, so the C that "c" found is not good enough for "ca".
    EXPECT_EQ(PatientListing::startingWith(m_rows, QStringLiteral("ca")), std::nullopt);
    // Each text starts with the empty one, so without a rule of its own this would pick the first
    // shown row, A.
    EXPECT_EQ(PatientListing::startingWith(m_rows, QString()), std::nullopt);
}

TEST(PatientTargets, RowInTheMultiSelectionTargetsAllOthersOnlyItself)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QUuid c = QUuid::createUuid();
    // An action on a row of the multi-selection applies to all of it; an action on a row outside
    // leaves the selection out and applies to that row alone, as with c below.
    EXPECT_EQ(PatientListing::targetIDs(a, {a, b}), (QSet<QUuid>{a, b}));
    EXPECT_EQ(PatientListing::targetIDs(c, {a, b}), (QSet<QUuid>{c}));
    EXPECT_EQ(PatientListing::targetIDs(c, {}), (QSet<QUuid>{c}));
}

} // namespace
} // namespace calipra
