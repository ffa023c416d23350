#!/bin/bash
# Writes a complete settings registry: default set 1 bound, the game in a window, and sound
# effects off (1) or on (0), so the settings dialog reads every value.
#   write_registry.sh <registry.ini> <DISABLESFX 0|1>
set -eu
d() { printf '%s=dword:%08X\n' "$1" "$2"; }
b() { printf '%s=type3:\\x%02X\n' "$1" "$2"; }
{
  echo '[Software\x5CHexarm\x5CControl]'
  b KEY_UP 17; b KEY_DOWN 31; b KEY_LEFT 30; b KEY_RIGHT 32; b KEY_EQUIP 18; b KEY_NEXTW 42
  b KEY_PREVW 29; b KEY_TALK 20; b KEY_TAUNT1 59; b KEY_TAUNT2 60; b KEY_TAUNT3 61; b KEY_TAUNT4 62
  b KEY_SCORES 15; d MOUSE_DINPUT 0; d MOUSE_SPEED 2
  echo '[Software\x5CHexarm\x5CVideo]'
  d WIDTH 640; d HEIGHT 480; d BPP 32; d REFRESH 0; d DEVICE 0; d DITHERLEVEL 0; d FILTERMETHOD 0
  d WINDOWED 0; d GAMMA 100; d ANTIALIAS 0; d ASPECT 0
  echo '[Software\x5CHexarm\x5CAurivolant]'
  d BALANCE 0; d MUSICVOL 2500; d SFXVOL 2500; d DISABLESFX "$2"; d DISABLEMUSIC 1; d REVERSESTEREO 0
  d CHANNELS 45; d SDEVICE 0
} >"$1"
