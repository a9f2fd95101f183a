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
        QJSEngine::setObjectOwnership(m_model.get(), QJSEngine::CppOwnership);
    }

    QJSValue evaluate(const QString& script)
    {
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
    evaluate("model.addPatient('A'); model.addPatient('B')");
    EXPECT_EQ(evaluate("model.patients.map(p => p.code).join()").toString(), "A,B");
    EXPECT_TRUE(
        evaluate("model.selectedPatient.displayName === null && model.selectedPatient.dateOfBirth === null").toBool());
    EXPECT_TRUE(evaluate("model.selectedPatient.createdAt instanceof Date").toBool());
    EXPECT_EQ(evaluate("model.selectedPatient.clinicID === model.activeClinicID").toBool(), true);
    EXPECT_EQ(evaluate("model.activeClinic.name").toString(), "My clinic");
    EXPECT_EQ(evaluate("model.series.stage + ' ' + model.series.photos.length").toString(), "T0 0");
    EXPECT_EQ(evaluate("model.displayStages.join()").toString(), "T0,T1,T2");
    EXPECT_EQ(evaluate("model.guideColors.map(c => c.name).join()").toString(),
              "Neutral,Teal,Blue,Green,Purple,Pink,Orange");
    EXPECT_TRUE(evaluate("model.bulkProgress === null && model.batchProgress === null").toBool());
}

TEST_F(ScriptAccess, OperationsTakeIdentifiersAsText)
{
    evaluate("['A', 'B', 'C', 'D'].forEach(code => model.addPatient(code))");
    evaluate("var ids = model.patients.map(p => p.id); model.clickPatient(ids[0]);"
             "model.shiftClickPatient(ids[2], ids)");
    EXPECT_EQ(evaluate("model.selectedPatientIDs.length").toInt(), 3);

    evaluate("model.assignGroup('Ortho', model.selectedPatientIDs)");
    EXPECT_EQ(evaluate("model.groupsList.join()").toString(), "Ortho");

    evaluate("model.updatePatient(ids[0], ' A1 ', 'Ann', 'notes', new Date(2010, 2, 12))");
    EXPECT_EQ(evaluate("model.selectedPatient.code + ' ' + model.selectedPatient.dateOfBirth.getFullYear()").toString(),
              "A1 2010");

    evaluate("model.stage = 'T2'");
    EXPECT_EQ(evaluate("model.series.stage").toString(), "T2");

    evaluate("model.selectedPatientID = ids[3]");
    EXPECT_EQ(m_model->selectedPatient()->code, "D");
    evaluate("model.deletePatient(ids[3])");
    EXPECT_EQ(evaluate("model.trashedCount").toInt(), 1);
    ASSERT_EQ(m_model->trashedPatients().size(), 1);
    EXPECT_EQ(m_model->trashedPatients().first().code, "D");

    evaluate("model.alert = 'x'; model.alert = ''");
    EXPECT_TRUE(m_model->alert().isEmpty());
}

} // namespace
} // namespace calipra::testing
