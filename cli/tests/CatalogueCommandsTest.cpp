/*
 * Checks the commands that print the built-in slots and templates, and the general handling of
 * usage, help and version. The catalogue tests compare the JSON with fixed names, counts and
 * positions, so a change to the built-in lists has to be repeated here.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

TEST(CliCatalogue, SlotsPrintsTheCatalogueInOrder)
{
    const CliResult result = runCli({"slots"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QJsonArray slots = parseJson(result.standardOutput).array();
    // The count is asserted fatally because the checks below index into the array.
    ASSERT_EQ(slots.size(), 12);
    const QJsonObject first = slots.first().toObject();
    EXPECT_EQ(first["rawValue"].toString(), "frontalRest");
    EXPECT_EQ(first["displayName"].toString(), "Frontal (rest)");
    EXPECT_EQ(first["region"].toString(), "extraoral");
    EXPECT_DOUBLE_EQ(first["aspectRatio"].toDouble(), 0.8);
    // Position 8 is the ninth slot; it stands for those that are flipped vertically by default and
    // use a 4:3 frame.
    const QJsonObject occlusal = slots.at(8).toObject();
    EXPECT_EQ(occlusal["rawValue"].toString(), "occlusalUpper");
    EXPECT_TRUE(occlusal["defaultFlippedVertically"].toBool());
    EXPECT_DOUBLE_EQ(occlusal["aspectRatio"].toDouble(), 4.0 / 3.0);
    const QJsonObject ceph = slots.last().toObject();
    EXPECT_EQ(ceph["displayName"].toString(), "Cephalometric");
    EXPECT_EQ(ceph["region"].toString(), "radiograph");
}

TEST(CliCatalogue, TemplatesPrintsBothBuiltInTemplates)
{
    const CliResult result = runCli({"templates"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QJsonArray templates = parseJson(result.standardOutput).array();
    ASSERT_EQ(templates.size(), 2);
    EXPECT_EQ(templates[0].toObject()["name"].toString(), "ABO (8 photos)");
    // The name speaks of 8 photos, but the template lists 12 slots, as many as the whole
    // catalogue.
    EXPECT_EQ(templates[0].toObject()["slots"].toArray().size(), 12);
    const QJsonArray bos = templates[1].toObject()["slots"].toArray();
    ASSERT_EQ(bos.size(), 10);
    EXPECT_EQ(bos[4].toObject()["id"].toString(), "eo_three_quarter");
    EXPECT_EQ(bos[4].toObject()["name"].toString(), "3/4 (smiling)");
}

TEST(CliUsage, UnknownCommandsAndStrayArgumentsExitWithTwo)
{
    // The three cases are no command at all, an unknown one, and an extra argument to a command
    // that takes none.
    for (const QStringList& arguments : {QStringList{}, QStringList{"frobnicate"}, QStringList{"slots", "extra"}}) {
        const CliResult result = runCli(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.standardError.contains("usage:")) << arguments.join(' ').toStdString();
    }
}

TEST(CliUsage, HelpAndVersionSucceed)
{
    const CliResult help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.standardOutput.contains("templates"));
    const CliResult version = runCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Only the prefix is compared, so the test holds when the version number changes.
    EXPECT_TRUE(version.standardOutput.startsWith("calipra-cli "));
}

} // namespace
