#pragma once

#include "CalipraKit/BulkImport/BulkImportPlan.h"
#include "CalipraKit/BulkImport/DirectoryEntry.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace calipra::BulkImportPlanner {

// Lists the direct contents of one folder.
using ChildrenFunction = std::function<QList<DirectoryEntry>(const QString& folder)>;

// The accepted file extensions, lower case.
[[nodiscard]] const QSet<QString>& imageExtensions();

// The folder's direct contents in the order the file system gives them, without hidden
// entries. An unreadable or missing folder lists as empty.
[[nodiscard]] QList<DirectoryEntry> diskChildren(const QString& folder);

// One group per sub-folder of the root that holds accepted images (looking exactly one level
// down), in name order, then one group for the root's own loose images under the root's name.
// Names are ordered byte by byte, so "P10" comes before "P9" and "Z" before "a". Reads
// listings only.
[[nodiscard]] BulkImportPlan plan(const QString& root, const ChildrenFunction& children,
                                  const QSet<QString>& imageExtensions);

} // namespace calipra::BulkImportPlanner
