# Helpers of the test scripts that drive the program on an X server; sourced, not run.
# Before sourcing, a script sets test_name (the start of its messages) and, if it has one, test_log
# (the program's output, whose end a failure shows).

# Waits until a command succeeds, up to about twenty seconds (the sanitizer build starts slowly).
wait_for() {
  for _ in $(seq 1 200); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Says what went wrong, with the end of the program's output, and ends the script.
fail() {
  echo "$test_name: $*" >&2
  if [ -n "${test_log:-}" ] && [ -s "$test_log" ]; then tail -n 40 "$test_log" >&2; fi
  exit 1
}

# Whether the process has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# Whether the process's main window is on the screen.
shown() {
  local win
  win=$(xdotool search --pid "$1" --name '^ Pendrava$' | head -n 1)
  [ -n "$win" ] && xwininfo -id "$win" | grep -q 'Map State: IsViewable'
}

# Ends the script's background jobs and waits for them: the program saves its settings as it ends on
# SIGTERM, so it must be gone before its folder is removed. One that hangs is killed outright.
end_jobs() {
  local pid
  for pid in $(jobs -p); do
    kill "$pid" 2>/dev/null || true
    wait_for ended "$pid" || kill -s KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# The session's accessibility bus beside the session bus, which the toolkit and a screen reader find
# through it; the registry starts on it when first asked. Its log goes to $work/bus.log.
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
  a11y_bus() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress; }
  wait_for a11y_bus || fail "no accessibility bus"
}
