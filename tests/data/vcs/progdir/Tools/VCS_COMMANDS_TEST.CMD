# Echoes each argument on a line of its own and fails, as a tool whose action went wrong.
for argument in "$@"; do
    printf '%s\n' "$argument"
done
exit 1
