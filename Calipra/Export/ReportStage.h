#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace calipra {

// One stage page of a patient report: its title and the rendered case record, if any.
struct ReportStage {
    QString title;
    std::optional<QImage> record;
};

} // namespace calipra
