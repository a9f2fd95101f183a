#pragma once

#include "Calipra/App/ExportKind.h"

#include <QList>
#include <QStringView>

// Every kind of export, in the Export menu's order. Adding a kind means a row here and its
// renderer; the model, the menu and the command line all read this table.
namespace calipra::ExportKinds {

[[nodiscard]] const QList<ExportKind>& all();
// The kind of that command-line name; none for an unknown name.
[[nodiscard]] const ExportKind* named(QStringView name);
// The kind of that name, for the exports' own operations, which only ask for names in the table.
[[nodiscard]] const ExportKind& get(QStringView name);

} // namespace calipra::ExportKinds
