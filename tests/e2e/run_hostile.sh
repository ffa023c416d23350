#!/bin/bash
# Runs the real hexarm headless on one hostile case: a game folder and a settings folder made
# here, in which a FIFO, a symlink loop, a device, a huge file, a folder or a folder without
# permission stands where a file or folder should be. The run must end by itself, without a
# signal, with the status and the log lines the case names.
#   run_hostile.sh <hexarm> <content folder> <script> <case>
set -u
source "$(dirname "$0")/log_checks.sh"
hexarm=$1
content=$2
script=$3
name=$4

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
game=$work/game
cfg=$work/config
mkdir -p "$game" "$cfg"
for entry in "$content"/*; do
  [ "$(basename "$entry")" = VELDRAKON_Log.txt ] || ln -s "$entry" "$game/$(basename "$entry")"
done

# A folder of links to the content's files, so that single files can be swapped.
own_folder() {
  rm "$game/$1"
  mkdir "$game/$1"
  for f in "$content/$1"/*; do ln -s "$f" "$game/$1/$(basename "$f")"; done
}
sfx_off() { "$(dirname "$0")/write_registry.sh" "$cfg/registry.ini" 1; }
not_text() { printf 'DISABLESFX\0\1\2\n' >"$cfg/registry.ini"; }
# A RIFF WAVE header for 16-bit mono PCM whose data chunk claims 1.5 GB, then a sparse body.
huge_wav() {
  printf 'RIFF\x24\x2F\x68\x59WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xAC\x00\x00\x02\x00\x10\x00data\x00\x2F\x68\x59' >"$1"
  truncate -s 1500000044 "$1"
}
dead_pid() {
  (:) &
  local pid=$!
  wait "$pid"
  echo "$pid"
}

status_wanted=0
unprivileged=0
checks=()
after=()
config=$cfg
case $name in
  registry_symlink_loop)
    ln -s registry.ini "$cfg/registry.ini"
    checks=(+"Too many levels of symbolic links" +"moved it to $cfg/registry.ini.bad and started with defaults") ;;
  registry_fifo)
    mkfifo "$cfg/registry.ini"
    checks=(+"is not a regular file" +"moved it to $cfg/registry.ini.bad") ;;
  registry_dev_zero)
    ln -s /dev/zero "$cfg/registry.ini"
    checks=(+"is not a regular file" +"moved it to $cfg/registry.ini.bad") ;;
  registry_folder)
    mkdir "$cfg/registry.ini"
    checks=(+"is not a regular file" +"moved it to $cfg/registry.ini.bad") ;;
  registry_huge)
    sfx_off
    truncate -s 64M "$cfg/registry.ini"
    checks=(+"is larger than the" +"moved it to $cfg/registry.ini.bad") ;;
  registry_not_text)
    not_text
    checks=(+"it is not text" +"moved it to $cfg/registry.ini.bad")
    after=("$cfg/registry.ini.bad") ;;
  registry_earlier_backup_kept)
    printf 'earlier' >"$cfg/registry.ini.bad"
    mkdir "$cfg/registry.ini.bad.1"
    not_text
    checks=(+"moved it to $cfg/registry.ini.bad.2")
    after=("$cfg/registry.ini.bad.2" "$cfg/registry.ini.bad.1") ;;
  registry_unreadable_line)
    sfx_off
    printf 'this line has no equals sign\n' >>"$cfg/registry.ini"
    # The values that read (sound effects off among them) are kept: no sound is cached.
    checks=(+"line $(wc -l <"$cfg/registry.ini") cannot be read; dropped it" -"moved it" -"Cacheing sounds:" +"Initializing VELDRAKON...") ;;
  registry_stale_temporaries)
    sfx_off
    stale=$cfg/registry.ini.tmp.$(dead_pid)
    live=$cfg/registry.ini.tmp.$$
    printf 'half' >"$stale"
    printf 'half' >"$live"
    checks=(+"Initializing VELDRAKON...")
    after=(!"$stale" "$live") ;;
  config_folder_without_permission)
    not_text
    unprivileged=1
    chmod 000 "$cfg"
    checks=(+"cannot be reached (Permission denied); started with defaults" -"moved it") ;;
  config_folder_read_only)
    not_text
    unprivileged=1
    chmod 555 "$cfg"
    checks=(+"nor moved aside (Permission denied); started with defaults" -"moved it to") ;;
  config_folder_is_a_file)
    config=$work/config-file
    printf 'x' >"$config"
    checks=(+"is not a folder; started with defaults" +"Initializing VELDRAKON...") ;;
  maps_missing)
    sfx_off
    rm "$game/maps"
    status_wanted=1
    checks=(+"No maps found in Map directory" -"Initializing DirectInput...") ;;
  maps_folder_is_a_file)
    sfx_off
    rm "$game/maps"
    printf 'x' >"$game/maps"
    status_wanted=1
    checks=(+"No maps found in Map directory" -"Initializing DirectInput...") ;;
  maps_all_hostile)
    sfx_off
    rm "$game/maps"
    mkdir "$game/maps"
    mkfifo "$game/maps/fifo.hxm"
    ln -s loop.hxm "$game/maps/loop.hxm"
    ln -s /dev/zero "$game/maps/zero.hxm"
    mkdir "$game/maps/folder.hxm"
    : >"$game/maps/empty.hxm"
    status_wanted=1
    checks=(+"No maps found in Map directory" -"Initializing DirectInput...") ;;
  maps_hostile_beside_real)
    sfx_off
    own_folder maps
    mkfifo "$game/maps/fifo.hxm"
    ln -s loop.hxm "$game/maps/loop.hxm"
    ln -s /dev/zero "$game/maps/zero.hxm"
    checks=(-"No maps found" +"Initializing VELDRAKON...") ;;
  sound_fifo)
    own_folder sounds
    rm "$game/sounds/Bolt_fire2.wav"
    mkfifo "$game/sounds/Bolt_fire2.wav"
    # Which cached sounds reach the log before the quit varies from run to run; what counts is
    # that the quit does not wait for a sound that never comes.
    checks=(+"Cacheing sounds:") ;;
  sound_huge)
    own_folder sounds
    rm "$game/sounds/Bolt_fire2.wav"
    huge_wav "$game/sounds/Bolt_fire2.wav"
    # Once the cache has logged the sound, the line that it was skipped came before it.
    checks=(+"Cacheing sounds:" "?sounds//Bolt_fire2.wav|Skipped the sound sounds//Bolt_fire2.wav: its 1500000044 bytes") ;;
  sounds_folder_is_a_file)
    rm "$game/sounds"
    printf 'x' >"$game/sounds"
    checks=(+"Cacheing sounds:") ;;
  *)
    echo "no case $name"
    exit 2 ;;
esac

run=()
if [ "$unprivileged" = 1 ] && [ "$(id -u)" = 0 ]; then
  # Root passes every permission check; the case needs a user that has none of that.
  chmod 755 "$work"
  chown -R 65534:65534 "$game"
  chown 65534:65534 "$cfg" "$cfg"/* 2>/dev/null
  run=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

log=$work/log
(
  cd "$game" || exit 99
  export HEXARM_CONFIG_DIR=$config HEXARM_INPUT_SCRIPT=$script HEXARM_VIRTUAL_CLOCK=16
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  # Bounded in real time as well: a hang fails the case rather than the whole suite.
  exec timeout -s KILL 40 "${run[@]}" "$hexarm" >/dev/null 2>"$log"
)
status=$?
failed=0
if [ "$status" -gt 128 ] || [ "$status" = 124 ]; then
  echo "hexarm did not end by itself (status $status)"
  failed=1
elif [ "$status_wanted" = 0 ] && [ "$status" != 0 ]; then
  echo "hexarm exited with $status, expected 0"
  failed=1
elif [ "$status_wanted" != 0 ] && [ "$status" = 0 ]; then
  echo "hexarm exited with 0, expected a failure status"
  failed=1
fi
check_log "$log" "${checks[@]}" || failed=1
for path in "${after[@]}"; do
  case $path in
    !*) [ ! -e "${path:1}" ] || { echo "left behind: ${path:1}"; failed=1; } ;;
    *) [ -e "$path" ] || [ -L "$path" ] || { echo "missing afterwards: $path"; failed=1; } ;;
  esac
done
if [ "$name" = registry_earlier_backup_kept ] && [ "$(cat "$cfg/registry.ini.bad")" != earlier ]; then
  echo "the earlier backup was overwritten"
  failed=1
fi
if [ "$failed" -ne 0 ]; then
  echo "---- log ----"
  cat "$log"
fi
exit $failed
