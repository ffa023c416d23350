// A typed key sequence, followed by polling the keyboard.
#pragma once

// Polls for the next key of the upper-cased sequence; 1 once its last key is down. A null
// sequence resets the progress.
int MatchKeySequence(const char* sequence);
