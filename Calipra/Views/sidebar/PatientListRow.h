#pragma once

#include <QString>
#include <QUuid>

namespace calipra {

// What one row of the sidebar's patient list shows of its patient, apart from the selection and
// the progress it looks up when drawn.
struct PatientListRow {
    QUuid id;
    QString title;
    // The group's name, "" for the patients in no group: the list's section.
    QString group;
    // The stand-in for the patients of a collapsed group, drawn as nothing.
    bool hidden = false;
    // What typing in the list matches besides the title.
    QString code;

    bool operator==(const PatientListRow&) const = default;
};

} // namespace calipra
