#!/usr/bin/env bash
# The launchers the editor starts from its "Bin" folder: each starts the tool
# the desktop has (GNOME's, KDE's, Xfce's or bare X's), without the document
# argument the editor hands over; when none is installed it tells the user
# which package to install in a message box on the desktop (zenity, kdialog,
# the editor's own notice window, xmessage, gxmessage, in that order), else
# through notify-send, always on standard error, and fails.
#   run_launchers.sh BIN_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
passed=0

# The launchers are copied so that a fake notice window can sit beside them.
bin=$work/bin
mkdir -p "$bin"
for f in magnify osk sysinfo missing-tool; do cp "$src/$f" "$bin/"; chmod +x "$bin/$f"; done

# fake DIR NAME [STATUS]: a program that adds how it was called to $work/ran
# (one line a call) and ends with STATUS.
fake() {
  mkdir -p "$1"
  printf '#!/bin/sh\nprintf "%%s|" "$0" "$@" >> "%s/ran"\necho >> "%s/ran"\nexit %s\n' \
    "$work" "$work" "${3:-0}" > "$1/$2"
  chmod +x "$1/$2"
}

# run PATH LAUNCHER [env...]: the launcher with the editor's document argument,
# started as the editor starts it (by its full path).
run() {
  local path=$1 launcher=$2
  shift 2
  rm -f "$work/ran"
  touch "$work/ran"
  env -i PATH="$path" "$@" "$bin/$launcher" "/home/u/Мои документы/a.rtf" 2>"$work/err"
}

# calls: how many programs were called (a message may span lines).
calls() { grep -c "^$work/" "$work/ran"; }
# called_only NAME: the one program called was NAME (from $work/p, the
# notice window from beside the launchers).
called_only() {
  local at=$work/p
  [ "$1" = notice ] && at=$bin
  [ "$(calls)" -eq 1 ] && grep -q "^$at/$1|" "$work/ran"
}

# The desktop's tools: each one alone is started, without arguments.
check_tools() {
  local launcher=$1
  shift
  for tool in "$@"; do
    rm -rf "$work/tool"
    fake "$work/tool" "$tool"
    run "$work/tool" "$launcher" || fail "$launcher: the installed $tool did not start"
    [ "$(cat "$work/ran")" = "$work/tool/$tool|" ] || fail "$launcher: $tool was called as '$(cat "$work/ran")'"
  done
}

# Without a tool: the message box of the best dialog program names the
# package, in Russian; a dialog program that cannot show itself passes on to
# the next; without a display the notice goes to notify-send; standard error
# always has it.
check_missing() {
  local launcher=$1 package=$2
  rm -rf "$work/p"
  mkdir -p "$work/p"
  rm -f "$bin/notice"
  local dialogs=(zenity kdialog notice xmessage gxmessage)
  for d in zenity kdialog xmessage gxmessage notify-send; do fake "$work/p" "$d"; done
  fake "$work/p" notice
  ln -s "$work/p/notice" "$bin/notice"
  for i in "${!dialogs[@]}"; do
    local d=${dialogs[$i]}
    if run "$work/p" "$launcher" DISPLAY=:9; then fail "$launcher: succeeded without a tool"; fi
    called_only "$d" || fail "$launcher: with ${dialogs[*]:$i} present, the calls were '$(cat "$work/ran")', not $d"
    grep -q "$package" "$work/ran" || fail "$launcher: $d's message '$(cat "$work/ran")' does not name $package"
    grep -q "sudo apt install $package" "$work/err" || fail "$launcher: standard error '$(cat "$work/err")' does not name $package"
    grep -q "не установлен" "$work/ran" || fail "$launcher: $d's message is not in Russian: '$(cat "$work/ran")'"
    # the next in line when this one is gone
    if [ "$d" = notice ]; then rm -f "$bin/notice"; else rm -f "$work/p/$d"; fi
  done
  # a dialog program that fails to show itself (no display to open)
  fake "$work/p" zenity 255
  fake "$work/p" xmessage
  run "$work/p" "$launcher" DISPLAY=:9 || true
  [ "$(calls)" -eq 2 ] && grep -q "^$work/p/xmessage|" "$work/ran" ||
    fail "$launcher: after a failing zenity the calls were '$(cat "$work/ran")'"
  # no display: no dialog program, the notification
  if run "$work/p" "$launcher"; then fail "$launcher: succeeded without a tool"; fi
  called_only notify-send && grep -q "$package" "$work/ran" ||
    fail "$launcher: without a display the calls were '$(cat "$work/ran")'"
  # nothing at all: standard error
  rm -rf "$work/none"
  mkdir -p "$work/none"
  if run "$work/none" "$launcher" DISPLAY=:9; then fail "$launcher: succeeded without a tool"; fi
  grep -q "$package" "$work/err" || fail "$launcher: standard error '$(cat "$work/err")' does not name $package"
}

check_gnome() {
  local launcher=$1 gnome_key=$2
  rm -rf "$work/gnome"
  fake "$work/gnome" gsettings
  run "$work/gnome" "$launcher" XDG_CURRENT_DESKTOP=ubuntu:GNOME || fail "$launcher: GNOME's own tool did not start"
  grep -qx "$work/gnome/gsettings|set|org.gnome.desktop.a11y.applications|$gnome_key|true|" "$work/ran" ||
    fail "$launcher: gsettings was called as '$(cat "$work/ran")'"
}

check_tools magnify kmag magnus xzoom xmag
check_missing magnify magnus
check_gnome magnify screen-magnifier-enabled
passed=$((passed + 1))
check_tools osk onboard maliit-keyboard florence matchbox-keyboard xvkbd
check_missing osk onboard
check_gnome osk screen-keyboard-enabled
passed=$((passed + 1))
check_tools sysinfo gnome-system-monitor plasma-systemmonitor ksysguard xfce4-taskmanager \
  mate-system-monitor lxtask qps hardinfo xload
check_missing sysinfo gnome-system-monitor
passed=$((passed + 1))

# Bare X's system view: top in an xterm.
rm -rf "$work/x"
fake "$work/x" xterm
fake "$work/x" top
run "$work/x" sysinfo || fail "sysinfo: xterm with top did not start"
grep -q "^$work/x/xterm|.*|-e|top|$" "$work/ran" || fail "sysinfo: xterm was called as '$(cat "$work/ran")'"
passed=$((passed + 1))
echo "launchers: $passed passed, 0 failed"
