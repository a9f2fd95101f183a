#pragma once

#include <QStringList>

// export abo|sheet-png|sheet-pdf|report|slides|print-pdf CODE OUT [--stage S] | images|dicom CODE DIR [--stage S]
// | before-after CODE STAGE_A STAGE_B OUT
int runExport(const QStringList& arguments);
