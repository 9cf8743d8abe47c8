// A rename that a person asks for: the General page's title field, the title editor of a
// folder view. Unlike wpSetTitle for a program, a refusal says why in a message box.
#pragma once

#include <string>

class WPObject;

// The object takes the title (wpSetTitle); when it refuses, a message box titled "Rename"
// gives the reason. FALSE when refused.
bool WpsRenameAsked(WPObject* object, const std::string& title);
// Why the object cannot take the title, in the words of that message: it may not be renamed
// at all, no name can hold the title ("A name cannot contain the character '*'."), another
// object of its folder has it, or else the disk refused.
std::string WpsRenameRefusal(WPObject* object, const std::string& title);
