# Sourced by the checks that drive lumo on an X desktop of their own (scripts/windows-*-check.sh,
# tests/check_deb.sh): an X server (Xvfb) on a free display with the openbox window manager, which
# draws frames and closes windows as on a desktop.

# waitfor SECONDS COMMAND...: true when the command succeeds within the time.
waitfor() {
  local until=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $until ] || return 1
    sleep 0.5
  done
}

# start_desktop [Xvfb option ...]: DISPLAY names the new display; stop_desktop ends it.
start_desktop() {
  local number=$((50 + RANDOM % 400))
  while [ -e /tmp/.X11-unix/X$number ] || [ -e /tmp/.X$number-lock ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp "$@" >/dev/null 2>&1 &
  desktop_xvfb=$!
  export DISPLAY=:$number
  waitfor 10 xdpyinfo || { echo "Xvfb did not start on $DISPLAY" >&2; return 1; }
  openbox >/dev/null 2>&1 &
  desktop_wm=$!
  sleep 1
}

stop_desktop() {
  [ -n "${desktop_wm:-}" ] && kill "$desktop_wm" 2>/dev/null
  [ -n "${desktop_xvfb:-}" ] && kill "$desktop_xvfb" 2>/dev/null
  desktop_wm="" desktop_xvfb=""
}

# await_end PID: waits up to 30 seconds for the program to end; end_status is then its exit
# status, or "running" when it has not ended.
await_end() {
  end_status=running
  waitfor 30 bash -c "! kill -0 $1" || return 0
  end_status=0
  wait "$1" || end_status=$?
}
