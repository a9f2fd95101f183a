#include "CalipraKit/Dicom/internal/DcmtkData.h"

#include <dcmtk/oflog/oflog.h>

namespace calipra::Dicom::Dcmtk {

bool dictionaryLoaded()
{
    static const bool loaded = [] {
        // DCMTK's warnings would go to the terminal; failures come back as conditions instead.
        OFLog::configure(OFLogger::FATAL_LOG_LEVEL);
        return dcmDataDict.isDictionaryLoaded();
    }();
    return loaded;
}

} // namespace calipra::Dicom::Dcmtk
