# A prompt without a line end, then a wait for the answer, which is echoed.
printf 'Password:'
read -r answer
printf 'got %s\n' "$answer"
