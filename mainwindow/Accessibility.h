#pragma once
// What the window offers to keyboard users and to assistive technology (screen readers, voice
// control) beside the window as it is drawn: a tab stop on every control, the arrow keys within a law
// group, a visible focus, names a listener understands in the window's language, the graph told in
// words, and repairs of the parameters told in words as well as by the beep.
//
// The accessible tree of the window: the window (a frame named by its title) holds the seven fields,
// the two law groups with their three radio buttons each, the restore button, the measurements panel
// while it shows, and the graph. Each node's interface lives beside the others in a file of its own
// (FormAccessible, ParameterEditAccessible, LawGroupAccessible, LawButtonAccessible, PanelAccessible,
// GraphAccessible); the factory here gives each control the interface of its kind, whichever window
// holds it. What happens without a focus change (a repair, a result) is told by the Announcer.
#include "graph/qt/GraphWords.h"
#include "simulation/Intake.h"
#include "simulation/RunMeasures.h"
#include "simulation/RunRecord.h"

#include <QString>

class QWidget;

#include <cstdint>

namespace pendrava {

class TFormMain;

// Makes Qt ask for the window's interfaces first: from then on a control of one of their kinds gets
// its kind's interface, in this window or any other. Once per process; later calls do nothing.
void InstallAccessibleInterfaces();

// Drops the interfaces that Qt made for root and the controls in it (and their button groups) where
// the control is of one of the window's kinds, so that the next question gets the kind's interface.
// Qt keeps an interface once made, and makes one as soon as a control's text changes, so a control
// that became of its kind after that (a law button put into its group) keeps Qt's until then.
void RenewAccessibleInterfaces(QWidget& root);

// Installs the accessible interfaces, drops those Qt made for the window's controls before, and
// follows the window's reports: the graph's description, the names and the repairs. Called once the
// controls exist and their tab chain is set up.
void SetUpAccessibility(TFormMain& form);

// Names every control in the window's language, the fields by meaning, symbol and current unit.
// Called after the language is applied and whenever a law changes a symbol or a unit.
void NameControlsForListeners(TFormMain& form);

// Names the graph after the view it shows, in the window's language.
void NameGraph(TFormMain& form);

// Describes the view of the run that the graph shows. Called after every calculation and whenever
// another view is shown.
void DescribeGraph(TFormMain& form, const RunRecord& run);

// What a repair of the field did and why: its meaning, its new text and unit, and the reason.
QString RepairDescription(TFormMain& form, ParameterField field);

// Tells assistive technology that the intake repaired a field (the field's description says what it
// was set to and why); the description goes back to the hint once the user types into the field.
void TellRepair(TFormMain& form, ParameterField field);

} // namespace pendrava
