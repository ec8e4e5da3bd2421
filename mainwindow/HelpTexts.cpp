/*
 * Keeps the help in two languages as hand-wrapped lines and derives two forms from them: the text
 * shown in the box, with its line breaks, and a flowing one for reading aloud, with a closing
 * sentence on the keys. Both are built once at start, the second from the first, so a change to
 * the pieces reaches both. ShowHelp picks the language and hands the two forms to the message box
 * together.
 */
#include "mainwindow/HelpTexts.h"

#include "mainwindow/LanguageTexts.h"
#include "platform/MessageBox.h"
#include "platform/qt/Application.h"

#include <QString>
#include <QStringList>

#include <numeric>
#include <span>
#include <string>
#include <utility>

namespace pendrava {

namespace {

// The help texts are kept as the pieces of their lines; the blanks at the line ends are part of them.
constexpr const char* EnglishHelpPieces[] = {
    "This program simulates the oscillation of a mass suspended on a spring and experiencing some frictional re-  \n",
    "sistance. It calculates and graphs the numerical solutions of a variety of Pendravas, the  \n",
    "most prominent of which is  m·d ²x/dt² + k·dx/dt + D·x = 0  describing the behaviour of an harmonic oscillator  \n",
    "characterized by linear dependencies of the friction force on the velocity v and of the restoring force of the  \n",
    "spring on the elongation x.  \n\n",
    "Besides this harmonic oscillator, the program can also simulate other physical models with the friction force  \n",
    "either having a constant value  F = µ·m·g  proportional to the oscillating mass (dynamic friction between the   \n",
    "mass m and the surface underneath) or being  F = k·v ²  proportional to the square of the velocity v (friction  \n",
    "in a fluid).  \n\n",
    "Concerning the dependence of the restoring force of the spring on the elongation x the program can model   \n",
    "the three power laws  F = D·x  (Hooke's law),  F = D·x ²  (no realistic physical model) and  F = D·x ³  (a mass  \n",
    "suspended between two strings in line).\n\n",
    "The mass m, the friction constant k or the constant of dynamic friction µ, the spring constant D, the total si-  \n",
    "mulation time tMax, the time interval dt, the initial elongation x0 and the initial velocity v0 can be typed into  \n",
    "their respective edit fields. Every key press will re-trigger a timer and after its delay time of one second has  \n",
    "elapsed the numerical solution will be calculated for this new set of parameters and the result of this simu-  \n",
    "lation will be displayed in graphical form.\n\n",
    "By means of a right mouse button click this graph can be copied to the clipboard both as a vector graphic  \n",
    "and as a bitmap graphic.\n\n",
    "When the graph has the focus, Left and Right move the read-out cursor one column (with Shift a tenth of the  \n",
    "time shown), Home and End to the ends, M, N and Z to the next maximum, minimum and zero crossing (with Shift  \n",
    "to the previous one); + and − zoom the time, 0 shows the whole curve, Ctrl with Left and Right pans it, Ctrl  \n",
    "with Up and Down zooms the values, and Space plays the motion.",
};

// Wrapped independently of the English text: the pieces need not match in number or content, for
// each array is joined as a whole. A single line feed ends a line and two end a paragraph;
// JoinHandWrappedLines relies on that. When rewrapping, a compound must not be broken at its own
// hyphen before a small letter, or the hyphen is lost when read aloud.
constexpr const char* GermanHelpPieces[] = {
    "Diese Programm simuliert die Schwingung einer Masse, die an einer Feder aufgehängt ist und die eine ge-  \n",
    "wisse Reibungskraft erfährt. Es berechnet die numerischen Lösungen einer Reihe von Schwingungs-Diffe-  \n",
    "renzialgleichungen, deren bekanntester Vertreter die DGL  m·d ²x/dt² + k·dx/dt + D·x = 0  eines harmoni-  \n",
    "schen Oszillators ist, der charakterisiert ist durch eine jeweils lineare Abhängigkeit der Reibungskraft von  \n",
    "der Geschwindigkeit v und der Rückholkraft der Feder von der Auslenkung x aus der Ruhelage.  \n\n",
    "Außer diesem harmonischen Oszillator kann das Programm auch das Verhalten anderer physikalischer Mo-  \n",
    "delle simulieren, bei denen die Reibungskraft entweder einen konstanten Wert  F = µ·m·g  proportional zur  \n",
    "schwingenden Masse hat (Gleitreibung zwischen der Masse m und der Unterlage) oder gemäß  F = k·v ²  \n",
    "proportional zum Quadrat der Geschwindigkeit v ist (Reibung in einem Fluid).  \n\n",
    "Bezüglich der Abhängigkeit der Federkraft von der Auslenkung x kann das Programm die folgenden drei  \n",
    "Potenzgesetze modellieren:  F = D·x  (Hookesche's Gesetz),  F = D·x ²  (kein realistisches physikalisches  \n",
    "Modell) und  F = D·x ³  (eine zwischen zwei in einer Linie liegenden Federn befestigte Masse, die in einer  \n",
    "dazu senkrechten Richtung ausgelenkt wird).\n\n",
    "Die Masse m, die Reibungskonstante k bzw. die Gleitreibungszahl µ, die Federkonstante D, die Gesamt-  \n",
    "zeit der Simulation tMax, der Zeitschritt dt, die Anfangsauslenkung x0 und die Anfangsgeschwindigkeit v0  \n",
    "können in ihre jeweiligen Edit-Felder eingegeben werden. Jeder Tastendruck bewirkt den Neustart eines  \n",
    "Timers, der nach Ablauf seiner eine Sekunde dauernden Wartezeit die Berechnung der numerischen Si-  \n",
    "mulation und die graphische Darstellung des Ergebnisses auslöst.\n\n",
    "Mit Hilfe eines Rechtsklicks kann diese Grafik in die Zwischenablage kopiert werden, und zwar sowohl als  \n",
    "Vektorgrafik als auch als Bitmap.\n\n",
    "Hat die Grafik den Fokus, bewegen Pfeil links und Pfeil rechts den Ablesestrich um eine Spalte (mit Umschalt  \n",
    "um ein Zehntel der gezeigten Zeit), Pos1 und Ende an die Enden, M, N und Z zum nächsten Maximum, Minimum  \n",
    "und Nulldurchgang (mit Umschalt zum vorigen); + und − zoomen die Zeit, 0 zeigt die ganze Kurve, Strg mit  \n",
    "Pfeil links und rechts verschiebt sie, Strg mit Pfeil hoch und runter zoomt die Werte, und die Leertaste  \n",
    "spielt die Bewegung ab.",
};

// Said after the help when it is read aloud.
constexpr const char* HelpKeys[2] = {
    "Ctrl+Ins copies the graph as well, and the menu key or Shift+F10 opens the context menu of the control "
    "that has the focus.",
    "Strg+Einfg kopiert die Grafik ebenfalls, und die Menütaste oder Umschalt+F10 öffnet das Kontextmenü des "
    "Elements, das den Fokus hat.",
};

// The text so far is moved into each concatenation, so its buffer can be reused instead of copied
// for every piece. No pieces give an empty string.
std::string Joined(std::span<const char* const> pieces)
{
    return std::accumulate(pieces.begin(), pieces.end(), std::string(),
                           [](std::string text, const char* piece) { return std::move(text) + piece; });
}

} // namespace

// Splits at the double line feeds first and at the single ones within each paragraph afterwards;
// the other way round the paragraph ends could not be told from line breaks. Each line is then
// added to the paragraph so far, and what joins them depends on the last two characters before the
// break and the first one after it.
std::string JoinHandWrappedLines(const std::string& text)
{
    // Decoded from UTF-8 because the tests below ask for letters and small letters: an umlaut is
    // two bytes in the string but one QChar here.
    const QString whole = QString::fromStdString(text);
    QStringList paragraphs;
    for (const QString& paragraph : whole.split(QStringLiteral("\n\n"))) {
        QString joined;
        for (QString line : paragraph.split(QLatin1Char('\n'))) {
            // Trimmed before the hyphen test: many pieces have blanks between the hyphen and the
            // line feed, and endsWith would miss the hyphen behind them.
            line = line.trimmed();
            // The first line is taken as it is, so that no paragraph starts with a blank.
            if (joined.isEmpty()) {
                joined = line;
                continue;
            }
            const bool brokenAtHyphen = joined.endsWith(QLatin1Char('-'));
            // A default QChar is neither letter, small letter nor blank. It stands in where there
            // is no neighbour, and a lone hyphen or an empty line then never counts as a broken
            // word.
            const QChar before = joined.size() > 1 ? joined.at(joined.size() - 2) : QChar();
            const QChar after = line.isEmpty() ? QChar() : line.front();
            // "Mo-" and "delle" become "Modelle": a letter before, a small letter after. "10-" and
            // "fold" keep the hyphen and get no blank, as 0 is not a letter. "x -" and "y" become
            // "x - y". Only the plain hyphen is tested, so the longer minus sign in the texts is
            // followed by a blank like any other character.
            if (brokenAtHyphen && before.isLetter() && after.isLower())
                joined.chop(1); // a word broken to fit the line
            else if (!brokenAtHyphen || before.isSpace())
                joined += QLatin1Char(' '); // a hyphen on its own is a dash or a minus
            joined += line;
        }
        paragraphs << joined;
    }
    return paragraphs.join(QStringLiteral("\n\n")).toStdString();
}

// The order of these definitions matters: within a file they are initialised from top to bottom,
// and the texts read aloud are made from HelpTexts. Static initialisers in other files cannot
// count on either being ready.
const std::string HelpTexts[2] = {Joined(EnglishHelpPieces), Joined(GermanHelpPieces)};
const std::string HelpTitles[2] = {"Help", "Hilfe"};
// The keys follow as a paragraph of their own, added after the joining, so their sentence is not
// rewrapped and does not appear in the box.
const std::string HelpTextsReadAloud[2] = {JoinHandWrappedLines(HelpTexts[0]) + "\n\n" + HelpKeys[0],
                                           JoinHandWrappedLines(HelpTexts[1]) + "\n\n" + HelpKeys[1]};

void ShowHelp()
{
    // Keeps the index within the two entries whatever the value: 0 and 1 stay, 2 would give 0.
    const int language = Language & 1;
    // The last argument is the text for assistive technology; the first keeps the line breaks made
    // for the box. Both take the same index, so what is heard and what is seen are in one
    // language.
    MessageBox(HelpTexts[language], " " + ApplicationTitle() + " - " + HelpTitles[language], MB_OK,
               HelpTextsReadAloud[language]);
}

} // namespace pendrava
