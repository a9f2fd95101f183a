#include "CalipraKit/Records/Timestamp.h"

#include <QDateTime>

namespace calipra {

Timestamp Timestamp::now()
{
    return Timestamp{static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0};
}

} // namespace calipra
