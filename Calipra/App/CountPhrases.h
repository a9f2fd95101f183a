#pragma once

#include <QString>

// Counted nouns in messages ("1 photo", "3 photos"), in the plural form the language's rules give
// for the count. English forms come from the plural catalogue `PluralForms::install` loads.
namespace calipra::CountPhrases {

[[nodiscard]] QString photos(int count);
[[nodiscard]] QString patients(int count);
[[nodiscard]] QString aboRecords(int count);
[[nodiscard]] QString sheets(int count);

} // namespace calipra::CountPhrases
