# Shared by the installation checks (sourced): starting an installed launcher and watching the game it starts.

fail() { echo "FAIL: $*" >&2; exit 1; }

game_pid=
# stop_game: stops the game started last, if it still runs (the checks call it on their way out).
stop_game() {
  if [ -n "$game_pid" ]; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
  fi
}

# start_game HOME LAUNCHER [OPTIONS...]: starts the launcher with HOME as the home folder, no XDG_DATA_HOME,
# offscreen, in the current folder; sets $game_pid (the launcher becomes the game, so it is the game's).
start_game() {
  _home=$1
  shift
  HOME="$_home" XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen "$@" >"$_home/game.out" 2>&1 &
  game_pid=$!
}

# expect_running_in FOLDER: the game enters FOLDER within 30 seconds and is still running there 2 seconds
# later; then it is stopped.
expect_running_in() {
  _want=$(readlink -m -- "$1")
  _tries=0
  while [ "$(readlink -m "/proc/$game_pid/cwd" 2>/dev/null || true)" != "$_want" ]; do
    kill -0 "$game_pid" 2>/dev/null || { cat "$_home/game.out" >&2; fail "the game stopped (wanted it in $_want)"; }
    _tries=$((_tries + 1))
    [ "$_tries" -lt 300 ] || fail "the game did not enter $_want"
    sleep 0.1
  done
  sleep 2
  kill -0 "$game_pid" 2>/dev/null || { cat "$_home/game.out" >&2; fail "the game stopped in $_want"; }
  [ "$(readlink -f "/proc/$game_pid/cwd")" = "$_want" ] || fail "the game left $_want"
  stop_game
}

# expect_pictures_link FOLDER PICTURES: FOLDER/pictures is a link to the installed PICTURES.
expect_pictures_link() {
  [ -L "$1/pictures" ] || fail "no picture link in $1"
  [ "$(readlink -f "$1/pictures")" = "$(readlink -f "$2")" ] || fail "the picture link in $1 points elsewhere"
}

# expect_man_page_clean FILE.gz: the manual page renders without a single warning.
expect_man_page_clean() {
  _warnings=$(zcat "$1" | groff -ww -z -man -Tutf8 2>&1) || fail "groff failed on $1"
  [ -z "$_warnings" ] || fail "the manual page has warnings: $_warnings"
}
