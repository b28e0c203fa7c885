#!/usr/bin/env bash
# The launchers the editor starts from its "Bin" folder: each starts the tool
# the desktop has, without the document argument the editor hands over, and
# when none is installed it tells the user which package to install (through
# notify-send, else on standard error) and fails.
#   run_launchers.sh BIN_DIR
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
passed=0

# fake DIR NAME: a program that records how it was called in $work/ran.
fake() {
  mkdir -p "$1"
  printf '#!/bin/sh\nprintf "%%s|" "$0" "$@" > "%s/ran"\n' "$work" > "$1/$2"
  chmod +x "$1/$2"
}

# run PATH LAUNCHER [env...]: the launcher with the editor's document argument.
run() {
  local path=$1 launcher=$2
  shift 2
  rm -f "$work/ran"
  env -i PATH="$path" "$@" /bin/sh "$bin/$launcher" "/home/u/Мои документы/a.rtf" 2>"$work/err"
}

check() {
  local launcher=$1 tool=$2 package=$3 gnome_key=$4
  rm -rf "$work/tool" "$work/notify" "$work/gnome" "$work/none"
  mkdir -p "$work/none"

  fake "$work/tool" "$tool"
  run "$work/tool" "$launcher" || fail "$launcher: the installed $tool did not start"
  [ "$(cat "$work/ran")" = "$work/tool/$tool|" ] || fail "$launcher: $tool was called as '$(cat "$work/ran")'"

  fake "$work/notify" notify-send
  if run "$work/notify" "$launcher"; then fail "$launcher: succeeded without a tool"; fi
  grep -q "$package" "$work/ran" || fail "$launcher: the notice '$(cat "$work/ran")' does not name $package"

  if run "$work/none" "$launcher"; then fail "$launcher: succeeded without a tool"; fi
  grep -q "$package" "$work/err" || fail "$launcher: standard error '$(cat "$work/err")' does not name $package"

  if [ -n "$gnome_key" ]; then
    fake "$work/gnome" gsettings
    run "$work/gnome" "$launcher" XDG_CURRENT_DESKTOP=ubuntu:GNOME || fail "$launcher: GNOME's own tool did not start"
    [ "$(cat "$work/ran")" = "$work/gnome/gsettings|set|org.gnome.desktop.a11y.applications|$gnome_key|true|" ] ||
      fail "$launcher: gsettings was called as '$(cat "$work/ran")'"
  fi
  passed=$((passed + 1))
}

check magnify kmag kmag screen-magnifier-enabled
check osk onboard onboard screen-keyboard-enabled
check sysinfo gnome-system-monitor gnome-system-monitor ""
echo "launchers: $passed passed, 0 failed"
