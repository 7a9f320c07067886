# "one" with CR LF, an empty line, "two" unfinished through 300 ms of silence, then " more".
printf 'one\r\n\ntwo'
sleep 0.3
printf ' more\n'
