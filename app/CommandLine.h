#pragma once
// The program as a command: with options on its command line Pendrava computes one run without a
// window (on Qt's offscreen platform, so no display is needed), writes the graph as SVG or PNG, the
// samples as CSV and a summary, as asked, and ends. The parameters go through the same intake as the
// window's fields and the pictures are drawn by the same renderer on the same canvases.
namespace pendrava {

// What a run of the command ends with.
enum CommandLineExitCode : int {
    ExitSuccess = 0,
    ExitWriteFailed = 1,   // an output could not be written, or another failure (never a refusal)
    ExitBadUsage = 2,      // an unknown option, a missing or bad value
    ExitLocaleRefused = 3, // the locale gate refused, its message on standard error
};

// Whether the arguments ask for the window: none at all, or only the toolkit's own options for it, as
// a session manager restarts the program with (-session ID) or a user picks a style (-style NAME).
// Any other argument is the command line's, unknown ones included.
bool OpensTheWindow(int argc, const char* const* argv);

// Runs the command for the program's arguments and returns its exit code. Must be called before any
// application object exists; it makes its own, on the offscreen platform. Messages go to standard
// error, never into a box.
int RunCommandLine(int argc, char** argv);

} // namespace pendrava
