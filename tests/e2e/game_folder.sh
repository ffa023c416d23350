# Sourced by the end-to-end runners: a game folder of links into the content folder, without
# its log and settings file, so that a run's own start fresh.
#   link_game_folder <content folder> <game folder>
link_game_folder() {
  local entry
  mkdir -p "$2"
  for entry in "$1"/*; do
    case $(basename "$entry") in
      VELDRAKON_Log.txt | Setting.cfg) ;;
      *) ln -s "$entry" "$2/" ;;
    esac
  done
}
