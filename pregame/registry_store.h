// Reading the settings variables from the registry and writing them back.
#pragma once

// What the reader hands on to the dialog after each key has been read in full.
class RegistryApplier {
public:
  virtual ~RegistryApplier() = default;
  virtual void ApplyControls() = 0;
  virtual void ApplyVideo() = 0;
  virtual void ApplySound() = 0;
};

// Reads the Control, Video and Aurivolant keys in turn and stops at the first value that is
// missing or larger than its variable: what was read keeps its new value, the rest keeps its
// default, and only the keys read in full are applied. Returns the number of values read.
int ReadRegistrySettings(RegistryApplier* applier);

// Writes all three keys, then clamps both volume variables to the sliders' top.
long WriteRegistrySettings();
