/*
 * Runs JavaScript against a live AppModel and checks what comes back, either as a script value or
 * by reading the C++ model directly. SetUp starts the model and publishes it to the engine as the
 * global "model"; the tests then go through evaluate. The engine lasts for the whole test, so
 * changes to the model and script variables made in one call are seen by the next, and the order
 * of the calls matters.
 */
#include "Calipra/tests/ModelFixture.h"

#include <QJSEngine>

namespace calipra::testing {
namespace {

// The views reach the model from JavaScript: identifiers as text, records as objects.
class ScriptAccess : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_model = startModel();
        m_engine.globalObject().setProperty("model", m_engine.newQObject(m_model.get()));
        // newQObject would otherwise let the engine's garbage collector own this parentless object
        // and delete what m_model also deletes.
        QJSEngine::setObjectOwnership(m_model.get(), QJSEngine::CppOwnership);
    }

    QJSValue evaluate(const QString& script)
    {
        // A script that throws yields an error value, not a C++ exception. The failure is recorded
        // with the script's message and the test goes on.
        const QJSValue result = m_engine.evaluate(script);
        EXPECT_FALSE(result.isError()) << result.toString().toStdString();
        return result;
    }

    std::unique_ptr<AppModel> m_model;
    // Declared after the model, so that it goes first and never sees a deleted model.
    QJSEngine m_engine;
};

TEST_F(ScriptAccess, RecordsReadAsObjectsWithTheirFieldNames)
{
    evaluate("model.patients.addPatient('A'); model.patients.addPatient('B')");
    EXPECT_EQ(evaluate("model.patients.listed.map(p => p.code).join()").toString(), "A,B");
    EXPECT_TRUE(evaluate("model.patients.selectedPatient.displayName === null && "
                         "model.patients.selectedPatient.dateOfBirth === null")
                    .toBool());
    EXPECT_TRUE(evaluate("model.patients.selectedPatient.createdAt instanceof Date").toBool());
    EXPECT_EQ(evaluate("model.patients.selectedPatient.clinicID === model.clinics.activeClinicID").toBool(), true);
    EXPECT_EQ(evaluate("model.clinics.activeClinic.name").toString(), "My clinic");
    EXPECT_EQ(evaluate("model.photos.series.stage + ' ' + model.photos.series.photos.length").toString(), "T0 0");
    EXPECT_EQ(evaluate("model.stages.displayStages.join()").toString(), "T0,T1,T2");
    EXPECT_EQ(evaluate("model.settings.guideColors.map(c => c.name).join()").toString(),
              "Neutral,Teal,Blue,Green,Purple,Pink,Orange");
    EXPECT_TRUE(evaluate("model.imports.bulkProgress === null && model.exports.batchProgress === null").toBool());
}

TEST_F(ScriptAccess, OperationsTakeIdentifiersAsText)
{
    evaluate("['A', 'B', 'C', 'D'].forEach(code => model.patients.addPatient(code))");
    // The global ids outlives this call and is used down to the deletion below. Clicking A and
    // then shift-clicking C takes the range between them in the given order: A, B and C, so 3.
    evaluate("var ids = model.patients.listed.map(p => p.id); model.patients.clickPatient(ids[0]);"
             "model.patients.shiftClickPatient(ids[2], ids)");
    EXPECT_EQ(evaluate("model.patients.selectedPatientIDs.length").toInt(), 3);

    evaluate("model.patients.assignGroup('Ortho', model.patients.selectedPatientIDs)");
    EXPECT_EQ(evaluate("model.patients.groupsList.join()").toString(), "Ortho");

    // The code arrives trimmed. JavaScript counts months from 0, so this date is 12 March 2010.
    evaluate("model.patients.updatePatient(ids[0], ' A1 ', 'Ann', 'notes', new Date(2010, 2, 12))");
    EXPECT_EQ(
        evaluate("model.patients.selectedPatient.code + ' ' + model.patients.selectedPatient.dateOfBirth.getFullYear()")
            .toString(),
        "A1 2010");

    evaluate("model.stages.stage = 'T2'");
    EXPECT_EQ(evaluate("model.photos.series.stage").toString(), "T2");

    // D was outside the range selected above; its text identifier has to be turned back into the
    // right record.
    evaluate("model.patients.selectedPatientID = ids[3]");
    EXPECT_EQ(m_model->patients().selectedPatient()->code, "D");
    evaluate("model.patients.deletePatient(ids[3])");
    EXPECT_EQ(evaluate("model.trash.count").toInt(), 1);
    ASSERT_EQ(m_model->trash().trashedPatients().size(), 1);
    EXPECT_EQ(m_model->trash().trashedPatients().first().code, "D");

    evaluate("model.alert = 'x'; model.alert = ''");
    EXPECT_TRUE(m_model->alert().isEmpty());
}

} // namespace
} // namespace calipra::testing
