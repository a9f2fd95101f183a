#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace calipra {

// One stage page of a patient report: its title and its case record, rendered when the page is
// drawn so that only one record is held at a time; none when it cannot be rendered.
struct ReportStage {
    QString title;
    std::function<std::optional<QImage>()> record;
};

} // namespace calipra
