#pragma once
// The help box's texts and titles, indexed by Language: 0 English, 1 German (UTF-8). Built during
// static initialisation and never changed. A line break is one line feed, a paragraph ends with two,
// and neither text ends with a line feed.
#include <string>

namespace pendrava {

extern const std::string HelpTexts[2];
extern const std::string HelpTitles[2];

// The help box in the interface language, titled with the application's title.
void ShowHelp();

} // namespace pendrava
