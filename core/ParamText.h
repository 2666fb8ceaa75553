// The value a user's text gives a parameter, as hosts pass such texts to every binding (VST2's
// effString2Parameter, VST3's getParamValueByString), so the rules are the same in each: a
// parameter with display texts takes only those (the value they stand for); any other reads a
// decimal number from the start of the text (after white space and an optional '+'), whatever
// the process locale, and no number at all reads as 0; the display's negation is undone.
#pragma once

class IParam;

// The real value (not clamped), or false for a text that gives none: an unknown display text,
// a number beyond the range of a double or one that is not finite, a null text.
bool ParamValueFromText(const IParam& param, const char* text, double* value);
