/*
 * Ties each registry value name to the settings variable that holds it, grouped by key. The reader
 * and the writer both walk these tables through RegistryKeys, so a new setting needs just one row.
 * The variables are reached through untyped pointers, which leaves the kind to decide how many
 * bytes are copied.
 */
#include "pregame/registry_fields.h"

#include "base/registry_settings.h"

namespace {

using enum RegistryValueKind;

// Row order is the writing order and the last number the reading order. A Binding row moves one
// byte, so it must point at a single KEY_BINDINGS element.
const RegistryValueField kControlValues[] = {
    {"KEY_UP", Binding, &KEY_BINDINGS[0], 0},       {"KEY_DOWN", Binding, &KEY_BINDINGS[1], 1},
    {"KEY_LEFT", Binding, &KEY_BINDINGS[2], 2},     {"KEY_RIGHT", Binding, &KEY_BINDINGS[3], 3},
    {"KEY_EQUIP", Binding, &KEY_BINDINGS[4], 4},    {"KEY_NEXTW", Binding, &KEY_BINDINGS[5], 5},
    {"KEY_PREVW", Binding, &KEY_BINDINGS[6], 6},    {"KEY_TALK", Binding, &KEY_BINDINGS[7], 7},
    {"KEY_TAUNT1", Binding, &KEY_BINDINGS[8], 8},   {"KEY_TAUNT2", Binding, &KEY_BINDINGS[9], 9},
    {"KEY_TAUNT3", Binding, &KEY_BINDINGS[10], 10}, {"KEY_TAUNT4", Binding, &KEY_BINDINGS[11], 11},
    {"KEY_SCORES", Binding, &KEY_BINDINGS[12], 12}, {"MOUSE_DINPUT", Dword, &MOUSE_DINPUT, 14},
    {"MOUSE_SPEED", Dword, &MOUSE_SPEED, 13},
};

// A Dword row copies four bytes, so its variable must be that wide.
const RegistryValueField kVideoValues[] = {
    {"WIDTH", Dword, &WIDTH, 0},
    {"HEIGHT", Dword, &HEIGHT, 1},
    {"BPP", Dword, &BPP, 2},
    {"REFRESH", Dword, &REFRESH, 3},
    {"DEVICE", Dword, &DEVICE, 4},
    {"DITHERLEVEL", Dword, &DITHERLEVEL, 5},
    {"FILTERMETHOD", Dword, &FILTERMETHOD, 6},
    {"WINDOWED", Dword, &WINDOWED, 7},
    {"GAMMA", Dword, &GAMMA, 8},
    {"ANTIALIAS", Dword, &ANTIALIAS, 9},
    {"ASPECT", Dword, &ASPECT, 10},
};

const RegistryValueField kSoundValues[] = {
    {"BALANCE", Dword, &BALANCE, 0},
    {"MUSICVOL", Dword, &MUSICVOL, 1},
    {"SFXVOL", Dword, &SFXVOL, 2},
    {"DISABLESFX", Dword, &DISABLESFX, 3},
    {"DISABLEMUSIC", Dword, &DISABLEMUSIC, 4},
    {"REVERSESTEREO", Dword, &REVERSESTEREO, 5},
    {"CHANNELS", Dword, &CHANNELS, 6},
    {"SDEVICE", Dword, &SDEVICE, 7},
};

// ReadRegistrySettings picks these entries by position, 0 for controls, 1 for video and 2 for
// sound, so their order must not change.
const RegistryKeyFields kKeys[] = {
    {"Software\\Hexarm\\Control", kControlValues},
    {"Software\\Hexarm\\Video", kVideoValues},
    {"Software\\Hexarm\\Aurivolant", kSoundValues},
};

}  // namespace

std::span<const RegistryKeyFields> RegistryKeys() { return kKeys; }
