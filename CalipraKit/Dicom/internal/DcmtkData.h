#pragma once

// DCMTK's configuration must come before any of its headers.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <QByteArray>
#include <QString>

// What the writer and reader share of DCMTK.
namespace calipra::Dicom::Dcmtk {

// DCMTK looks up each attribute's type in a dictionary read from disk on first use; without it
// no attribute can be written or read.
[[nodiscard]] bool dictionaryLoaded();

[[nodiscard]] inline QString text(DcmItem& item, const DcmTagKey& tag)
{
    OFString value;
    return item.findAndGetOFStringArray(tag, value).good() ? QString::fromUtf8(value.c_str()) : QString();
}

} // namespace calipra::Dicom::Dcmtk
