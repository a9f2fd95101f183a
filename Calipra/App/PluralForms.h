#pragma once

// English is the texts' own language, but "%n photo(s)" needs a catalogue to become "1 photo" or
// "3 photos". Every program that shows counted texts installs it once, after its application
// object exists and before any other language's catalogue, which then takes precedence.
namespace calipra::PluralForms {

void install();

} // namespace calipra::PluralForms
