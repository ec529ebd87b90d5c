// The screen shown until the screen flow is in place: the name, and notes
// falling on seven lanes.
#pragma once

// Runs until Esc or the quit message.
void RunWaitingScreen();
