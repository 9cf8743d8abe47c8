// OIDL's C declarations as SOM IDL takes them: `int` made `long`, and a method's parameter
// text as IDL parameters with their directions. Each mapping also says whether the notebook's
// text comes back from the IDL form by the reverse rules (`long` stays `long`, an `in`
// parameter has no mark, `out` and `inout` are marked OUT and INOUT, `in va_list ap` is
// "..."), so that the writer can keep the notebook's own text beside it where it does not.
#pragma once

#include <string>
#include <string_view>

// The word `int` of a C type as `long`; after `short` or `long` it goes (`unsigned short
// int` is `unsigned short`). True when the text changed.
bool AppendIdlType(std::string& out, std::string_view declaration);

// The parameters of an OIDL prototype (the text between its parentheses) as an IDL
// parameter list: a direction for each (`in` unless marked OUT or INOUT), `...` as
// `in va_list ap`, an empty text or `void` as no parameter. True when the reverse rules give
// the text back exactly.
bool AppendIdlParameters(std::string& out, std::string_view parameters);

// The text without blanks, tabs and line ends at either end.
std::string_view Trimmed(std::string_view text);
