#pragma once
// The help box's texts and titles, indexed by Language: 0 English, 1 German (UTF-8). Built during
// static initialisation and never changed. A line break is one line feed, a paragraph ends with two,
// and neither text ends with a line feed.
#include <string>

namespace pendrava {

extern const std::string HelpTexts[2];
extern const std::string HelpTitles[2];

// The help texts as assistive technology reads them: the lines joined where the box breaks them by
// hand (JoinHandWrappedLines), and after them the keys that do what the help tells of the mouse.
extern const std::string HelpTextsReadAloud[2];

// A text wrapped by hand as the help texts are, as it reads aloud: within a paragraph every line
// break and the blanks around it become one blank, and a hyphen that breaks a word at a line's end
// goes (a letter before it, a small letter after it). Another hyphen at a line's end is a real one and
// stays: joined to the next line (a compound broken at its hyphen, "Standard-Einstellungen"), or, on
// its own after a blank (a dash or a minus), with a blank after it. The blanks at a paragraph's end go;
// paragraphs stay apart by an empty line.
std::string JoinHandWrappedLines(const std::string& text);

// The help box in the interface language, titled with the application's title; assistive technology
// reads it as HelpTextsReadAloud.
void ShowHelp();

} // namespace pendrava
