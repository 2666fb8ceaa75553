// How a value typed as text is read, the same for a host's text (effString2Parameter) and for
// the editor's value entry: optional white space, an optional sign, a decimal number in the C
// locale's notation whatever the process locale ("-12.5", "3e2", ".5"), then optionally the
// parameter's unit as it shows it ("25.5 ms"), and optional white space. Anything else, a
// number beyond a double's range, or one that is not finite is refused: a text without a number
// never reads as 0.
#pragma once

// True with *value set when the whole text is such a number; unit may be null or empty (then
// no unit is accepted). *value is untouched when refused.
bool ReadNumberText(const char* text, const char* unit, double* value);
