#pragma once
// The signals `orvo play` answers, turned into flags the frame loop reads (a handler does nothing else).
//
// SIGINT, SIGTERM and SIGHUP (the terminal closed) ask the loop to stop, so that the terminal is always
// restored. SIGTSTP (Ctrl-Z) asks it to suspend: the loop tells the game the application goes to the
// background, gives the terminal back, then stops the process as SIGTSTP would (SuspendSelf); when the
// shell continues it (fg), SuspendSelf returns and the loop takes the terminal again and tells the game
// it came back. A SIGCONT that no suspension of ours preceded (the process was stopped from outside)
// only asks for a redraw.
namespace orvo::app::Signals {

// Installs the handlers; Restore puts back what was there before. One installation at a time.
void Install();
void Restore();

bool StopRequested();
// The signal that asked to stop; 0 when none did.
int StopSignal();
// A suspension was asked for since the last call.
bool TakeSuspendRequest();
// The process was continued since the last call.
bool TakeContinued();
// Stops the process as SIGTSTP's default action does; returns when it is continued.
void SuspendSelf();

}  // namespace orvo::app::Signals
