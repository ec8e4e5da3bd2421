#pragma once
// The features beside the window, each attached in one call where the window is made: it makes
// itself a child of the window, adds its entries to the context menu and connects itself to what the
// window reports. A new feature gets a function here and its line in AttachFeatures, which the window's
// constructor calls once.
namespace pendrava {

class TFormMain;
class MeasurementsPanel;
class KeptCurveEntries;
class Announcer;
class MotionPlayback;
class GraphViewChoice;
class ReadoutCursor;
class GraphZoom;
class CurveSound;

// The measurements panel below "Restore defaults"; its suggested time step goes into the Δt field
// as if typed.
MeasurementsPanel& AttachMeasurementsPanel(TFormMain& form);

// The context menu's entries for kept curves; the runs they keep are drawn in every picture of the
// graph.
KeptCurveEntries& AttachKeptCurves(TFormMain& form);

// Each calculation's result, once it has settled, and each repair told to assistive technology as it
// happens, without taking the focus. After the measurements panel: the result waits for the estimate
// that the panel asks for.
Announcer& AttachAnnouncer(TFormMain& form);

// "Play" and the playback's speeds in the context menu, Space on the graph: the motion played back on
// the graph, its start and stop told through the announcer. After the announcer.
MotionPlayback& AttachPlayback(TFormMain& form);

// The read-out cursor over the graph (the pointer, the keys while the graph has the focus) and its jumps'
// submenu; the read-out is the graph's accessible value and is told through the announcer once it
// rests. After the playback, before the views.
ReadoutCursor& AttachReadoutCursor(TFormMain& form);

// The context menu's choice of the graph's view (x(t), v(t), v(x), E(t)), in a section of its own after
// the other entries (after the playback's), with Ctrl+1 to Ctrl+4; every picture of the graph shows the
// view chosen.
GraphViewChoice& AttachGraphViews(TFormMain& form);

// Zoom and pan on the graph and the menu's "Whole curve": every picture of the graph and its description
// show the part chosen. After the views: it wraps what they report as shown.
GraphZoom& AttachGraphZoom(TFormMain& form);

// "Play as sound" directly after the playback's speeds: the curve shown heard as a tone, its start and
// stop told through the announcer.
CurveSound& AttachCurveSound(TFormMain& form);

// Every feature above, in the order their notes ask for.
void AttachFeatures(TFormMain& form);

} // namespace pendrava
