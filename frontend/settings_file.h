// "Setting.cfg" in the current folder: read whole when the menu is built, written whole when a
// screen that changes it is left. Neither call reports anything.
#pragma once
#include "frontend/settings_record.h"

constexpr char kSettingsFileName[] = "Setting.cfg";

// Reads up to a record's bytes from the file (a short file leaves the rest of the record as it
// was); without a file writes the defaults and creates nothing.
void LoadSettingsFile(SettingsRecord* record);
// Replaces the file through a temporary file, so a full disk or a crash keeps the old settings.
// Only when no temporary file can be made is the file written in place, made writable first
// when it cannot be opened.
void SaveSettingsFile(SettingsRecord* record);
