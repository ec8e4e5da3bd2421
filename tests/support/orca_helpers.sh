# What the smoke scripts that read Orca's words share, sourced after x_helpers.sh on a display with a
# window manager and a session bus of their own (the accessibility bus is x_helpers.sh's): Orca with its
# debug log, which holds every utterance (no speech is needed), written line by line.

# Orca refuses to start beside another Orca of the same user, wherever that one runs: in a process
# namespace of its own it sees none. As root, or in a user namespace of its own otherwise.
orca_namespace=(unshare --pid --fork --kill-child --mount-proc)
"${orca_namespace[@]}" true 2>/dev/null ||
  orca_namespace=(unshare --user --map-root-user --pid --fork --kill-child --mount-proc)
orca_pid=

# start_orca LOG [OPTION...]: Orca with the options, its debug log in LOG, until stop_orca. Orca writes
# its debug log through a buffer that it never flushes, except to a terminal, where every line goes at
# once: script gives it one, and copies what it writes there into LOG.
start_orca() {
  local log=$1
  shift
  command -v orca >/dev/null || fail "no orca (scripts/bootstrap installs it)"
  "${orca_namespace[@]}" true || fail "no process namespace for Orca (unshare)"
  script --quiet --flush --command "${orca_namespace[*]} orca $* --debug-file=/dev/tty" "$log" \
    </dev/null >/dev/null 2>&1 &
  orca_pid=$!
  local waited_log=$test_log
  test_log=$log
  wait_for grep -q 'ORCA: Startup complete' "$log" || fail "Orca did not start"
  test_log=$waited_log
}

# Ends a process and the processes below it, the lowest first, outright.
end_tree() {
  local child
  for child in $(ps -o pid= --ppid "$1"); do end_tree "$child"; done
  kill -s KILL "$1" 2>/dev/null || true
}

# Ends Orca outright, its log being written already: without a speech server it takes long to end on
# SIGTERM.
stop_orca() {
  [ -n "$orca_pid" ] || return 0
  end_tree "$orca_pid"
  wait "$orca_pid" 2>/dev/null || true
  orca_pid=
}

# Under AddressSanitizer only: while Orca reads the window, Qt Gui's accessibility bridge keeps an object
# of its own (allocated in libQt6Gui, which has no symbols here to name it by) to the end of the
# process. The program that Orca reads takes the suite's leak suppressions and one for what Qt Gui
# allocates; leaks elsewhere are still found.
suppress_qt_gui_leaks_for() {
  ldd "$1" | grep -q libasan || return 0
  local suite=${LSAN_OPTIONS:-}
  local file
  file=$(sed -n 's/^\(.*:\)\{0,1\}suppressions=\([^:]*\).*/\2/p' <<<"$suite")
  { [ -z "$file" ] || cat "$file"; echo 'leak:libQt6Gui.so'; } >"$work/lsan-orca.supp"
  if [ -n "$file" ]; then
    LSAN_OPTIONS=${suite/suppressions=$file/suppressions=$work/lsan-orca.supp}
  else
    LSAN_OPTIONS=${suite:+$suite:}suppressions=$work/lsan-orca.supp
  fi
  export LSAN_OPTIONS
}
