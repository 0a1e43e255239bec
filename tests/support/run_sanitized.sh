#!/bin/sh
# Runs one test program of the sanitized build (its command line follows) and passes its result on.
#
# At exit the leak checker stops every thread of the process from a tracer thread of its own; on a
# heavily loaded machine that tracer has been seen to crash after every test had passed. That one
# failure, and only that, runs the program once more, saying so: the process failed, every test it
# ran passed, GoogleTest reported no failure, no sanitizer reported a fault, and the leak checker's
# last words are its tracer's crash. Any other failure fails at once.
out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT

"$@" >"$out" 2>&1
rc=$?
cat "$out"
[ "$rc" -eq 0 ] && exit 0

tracer_crash_only() {
  grep -Eq '^\[  PASSED  \] [0-9]+ tests?\.$' "$out" &&
    ! grep -q '^\[  FAILED  \]' "$out" &&
    grep -q 'Tracer caught signal' "$out" &&
    grep -q 'LeakSanitizer has encountered a fatal error' "$out" &&
    ! grep -Eq 'ERROR: (Address|Leak|UndefinedBehavior)Sanitizer:|runtime error:' "$out"
}

if tracer_crash_only; then
  echo "run_sanitized: every test passed and only the leak checker's tracer crashed at exit" \
    "(exit code $rc): running the program once more"
  # exec replaces this shell, so the EXIT trap would never remove the file.
  rm -f "$out"
  exec "$@"
fi
exit "$rc"
