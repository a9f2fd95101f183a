#include "Calipra/App/PluralForms.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fonts, painting on images and printing need an application object for the whole run.
class GuiApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "calipra_app_tests";
        static char* argv[] = {name, nullptr};
        m_application = std::make_unique<QApplication>(argc, argv);
        calipra::PluralForms::install();
    }

    void TearDown() override { m_application.reset(); }

private:
    std::unique_ptr<QApplication> m_application;
};

[[maybe_unused]] const ::testing::Environment* const registered
    = ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

} // namespace
