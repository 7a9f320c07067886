#!/bin/sh
# Runs "mtdrv --base <address> ARGS..." against a fake translation service of its own:
# starts "mtdrv serve" in the background, stops it afterwards and exits with the run's code.
# The requests the service answered follow the run's own errors on stderr, as "served: ...".
# Usage: MtdrvServed.sh MTDRV WORK-FOLDER [--next REPLY] ARGS...
mtdrv=$1
work=$2
shift 2
next=
if [ "$1" = --next ]; then
    next="--next $2"
    shift 2
fi
mkdir -p "$work" || exit 1
portfile="$work/port.$$"
served="$work/served.$$"
rm -f "$portfile"
# shellcheck disable=SC2086 # $next is empty or two words
"$mtdrv" serve --port-file "$portfile" $next >"$served" &
server=$!
tries=0
while [ ! -s "$portfile" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
        kill "$server" 2>/dev/null
        echo "mtdrv serve wrote no port" >&2
        exit 1
    fi
    sleep 0.1
done
"$mtdrv" --base "http://127.0.0.1:$(cat "$portfile")" "$@"
code=$?
kill "$server"
wait "$server"
sed -n '2,$s/^/served: /p' "$served" >&2
rm -f "$portfile" "$served"
exit "$code"
