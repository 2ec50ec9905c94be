// Numbers as the workbook's XML holds them: whole numbers below 10^15 as
// integers, every other value as C's "%.16G" writes it (upper-case exponent).
#pragma once

// Each writes at out (room for 24 bytes) and returns the end.
char* KroPutXmlInteger(char* out, long long value);
char* KroPutXmlNumber(char* out, double value);
